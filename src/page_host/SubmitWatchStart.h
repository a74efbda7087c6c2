#pragma once
// The start of a submit click's watch in the page (the library's "submitWatchBegin"), kept
// within the engine's navigation limit: when the page's navigations of the last 10 s leave no
// room for the click's submission, the start waits until they do (and says so in the trace).
#include <functional>

#include "page_host/NavigationBudget.h"
#include "page_host/PageBrowser.h"

namespace ffill {

// Calls `begin` (the watch's start in the page), and again after a wait when the budget asked
// one; counts the page's navigations it reports and the coming click's submission. Returns
// the last answer of `begin`.
JsResult beginWatchWithinBudget(NavigationBudget& budget, const std::function<JsResult()>& begin);

} // namespace ffill
