#pragma once
// The wait for what a page set going on load (a list it asks its server for, the timers of its
// start): it ends once none of the page's fetch and XMLHttpRequest calls is open and none of
// the timers of its start waits, or once a request still open has seen the page stand still for
// kPageStartStillMs (a long poll is left to run), and at `limitSeconds` at the latest. A page
// that navigates away or cannot be asked ends the wait at once.
#include "page_host/PageBrowser.h"

namespace ffill {

// Long enough for an answer that takes its server half a second or so; a request open past it
// is a long poll.
constexpr int kPageStartStillMs = 1000;

// How long a page's start is waited for once its load has ended: by the open, the reload
// before each record and the initialisation's new external window.
constexpr double kPageStartLimitSeconds = 5.0;

void awaitPageStart(PageBrowser& browser, double limitSeconds = kPageStartLimitSeconds);

} // namespace ffill
