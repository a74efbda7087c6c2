#pragma once
// The try-fill's reload of the target page, so that every record starts on a fresh form.
namespace ffill {

class FFill;

// The page limit of the embedded reload, in seconds.
constexpr double kTryReloadWaitSeconds = 10.0;
// The longest search for a new external window when the bound one is gone.
constexpr double kTryExternalReadySeconds = 20.0;

// Loads CmbUrls's address again and waits for the page: its load (at most
// kTryReloadWaitSeconds, stopped when it has not loaded by then) and the requests and timers it
// set going on load (at most kPageStartLimitSeconds, PageStart.h). In the embedded browser (ChIE unticked)
// PageBrowser loads it; with ChIE ticked the bound external window does, or, when that window is
// gone, a new window of the external browser, which is then bound while the program's windows
// it replaced are closed. No failure is reported.
void reloadTargetPage(FFill& w);

} // namespace ffill
