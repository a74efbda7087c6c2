#pragma once
// The page wait: events keep flowing (other handlers run inside it) until the browser is
// neither busy nor short of ready state 4, or until `limitSeconds` have passed on a monotonic
// clock, when the navigation is stopped and the wait answers false. A page whose renderer (or
// external target) ends meanwhile ends the wait at once, with false. Time spent in the page's
// own dialogs (see PageBrowser::dialogMilliseconds) does not count.
//
// A click that starts a navigation announces it a little after the click returned. The wait
// therefore first gives the browser up to `graceMs` to become busy; a click that started
// nothing costs that grace once.
#include "page_host/PageBrowser.h"

namespace ffill {

constexpr int kPageWaitGraceMs = 300;

bool pageWait(PageBrowser& browser, double limitSeconds, int graceMs = kPageWaitGraceMs);

} // namespace ffill
