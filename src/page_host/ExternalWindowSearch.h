#pragma once
// Finding the window of the external browser that shows the target page.
//
// The window test: a page window of the browser the program started whose address contains
// the address combo's text, or matches TargetUrlPrefix followed by "*" in the old pattern syntax
// ("*", "?", "#", "[list]", "[!list]", exact case). A window that is still loading is given up
// to a few seconds before its address is read.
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

// Whether a window address belongs to the target page (an empty address contains nothing).
bool isTargetAddress(const QString& address, const QString& targetUrlPrefix, const QString& comboText);

// The prefix by which the windows of a browser started on the combo's text are recognised:
// "http://" in front when the text has no "://", cut before a ":/" that the text holds from its
// 9th character on (the position is counted in the text, so with "http://" added the cut falls
// seven characters earlier).
QString startPrefixOf(const QString& comboText);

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
