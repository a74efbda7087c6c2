#pragma once
// The try-fill's reload of the target page, so that every record starts on a fresh form.
namespace ffill {

class FFill;

// The page limit of the embedded reload, in seconds.
constexpr double kTryReloadWaitSeconds = 10.0;

// Loads CmbUrls's address again: in the embedded browser (ChIE unticked) PageBrowser navigates
// there and is waited for at most kTryReloadWaitSeconds, then stopped; with ChIE ticked the
// external browser is asked for the page. No failure is reported.
void reloadTargetPage(FFill& w);

} // namespace ffill
