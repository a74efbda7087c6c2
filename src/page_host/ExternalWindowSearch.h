#pragma once
// Finding the window of the external browser that shows the target page.
//
// The window test: a page window of the browser the program started that shows the target
// page (TargetUrlPrefix, the address combo's text), its address compared as the browser
// normalises addresses: scheme, host and port (the scheme's own port when none is written),
// path, and the target's query parameters with their values (isTargetAddress); the fragment
// does not count. A window that the program opened for the target page counts too when it
// shows another page of the web (the site answered with its log-in page), but only when no
// window shows the target page itself: a user's other windows on the same site never count. A
// window that is still loading is given up to a few seconds before its address is read.
//
// A search runs passes over the windows, 100 ms apart with events flowing, until a pass finds a
// window or the search's limit has passed (tested after each pass). Each matching window is
// bound as PageBrowser before the caller's action runs on it. A window whose page is gone (its
// renderer ended) is taken only when no other window of the pass shows the target page. Only the program starts that
// browser, so while it does not run no window can turn up: the search then ends at once.
#include <functional>

#include <QList>
#include <QString>

#include "page_host/PageBrowser.h"

namespace ffill {

class FFill;

// The page windows of the external browser, first seen first; none while it does not run.
QList<PageBrowser*> externalWindows(FFill& w);

// Whether the window is one the program opened for the target page that has not shown it yet
// and shows another page of the web (not a blank one): the site answered with its log-in page.
bool isOwnWindowElsewhere(FFill& w, PageBrowser& window, const QString& target);

// Whether a window of the running browser still serves the target page, so that the browser
// need not start afresh for it: one whose page is alive and shows the target page, or the
// program's own window for it that the site answered with another page. A loading window is
// given up to readyWaitMs before its address is read.
bool hasLiveTargetWindow(FFill& w, int readyWaitMs);

// Applied to a window whose address matched, after PageBrowser was bound to it; answers
// whether the window counts as found.
using ExternalWindowAction = std::function<bool(PageBrowser& window)>;

enum class SearchPolicy {
    FirstMatch,   // a pass ends at the first window found
    EveryWindow,  // every matching window of a pass gets the action; the last one stays bound
};

struct WindowSearchRules {
    SearchPolicy policy = SearchPolicy::FirstMatch;
    int limitMs = 20000;
    bool onePass = false;      // a single pass, whatever it finds
    int readyWaitMs = 5000;    // the longest wait for a loading window before its address is read
};

struct WindowSearchResult {
    bool found = false;
    bool pastLimit = false;    // the limit had passed when the last pass ended
};

WindowSearchResult searchTargetWindows(FFill& w, const ExternalWindowAction& action,
                                       const WindowSearchRules& rules);

// Waits, with events flowing, until the window is neither busy nor short of "complete" (or is
// gone); at most limitMs. Answers whether it became ready.
bool waitWindowReady(PageBrowser& window, int limitMs);

constexpr int kExternalPassPauseMs = 100;
constexpr int kExternalReadyWaitMs = 5000;

} // namespace ffill
