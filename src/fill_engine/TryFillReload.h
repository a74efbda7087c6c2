#pragma once
// The try-fill's reload of the target page, so that every record starts on a fresh form.
namespace ffill {

class FFill;

// The page limit of the embedded reload, in seconds.
constexpr double kTryReloadWaitSeconds = 10.0;
// How long the reload waits, after the load, for what the page set going on load.
constexpr double kTryStartSettleSeconds = 5.0;
// The external reload: the pause after the browser was asked for a new window, and the limit
// of the wait for the window found.
constexpr double kTryExternalStartSeconds = 3.0;
constexpr double kTryExternalReadySeconds = 20.0;

// Loads CmbUrls's address again: in the embedded browser (ChIE unticked) PageBrowser navigates
// there and is waited for at most kTryReloadWaitSeconds (stopped when it has not loaded by
// then), and for the requests and timers it set going on load at most kTryStartSettleSeconds;
// with ChIE ticked a new window of the external browser shows the address, the window that
// shows the target page is bound and waited for in the same way for what it set going on load; the program's own windows that it replaced are closed. No failure is reported.
void reloadTargetPage(FFill& w);

} // namespace ffill
