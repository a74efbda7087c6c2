#include "page_host/ExternalWindowSearch.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>

#include "common/Waits.h"
#include "main_window/FFill.h"
#include "page_host/AddressHistory.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindow.h"

namespace ffill {

QList<PageBrowser*> externalWindows(FFill& w)
{
    QList<PageBrowser*> list;
    if (ExternalBrowser* browser = startedExternalBrowser(w)) {
        for (ExternalWindow* window : browser->windows())
            list << window;
    }
    return list;
}

bool isOwnWindowElsewhere(FFill& w, PageBrowser& window, const QString& target)
{
    const auto* external = qobject_cast<ExternalWindow*>(&window);
    ExternalBrowser* browser = startedExternalBrowser(w);
    if (!external || !browser || !isTargetAddress(browser->addressNotReached(external->targetId()), target))
        return false;
    const QString scheme = QUrl(window.locationUrl()).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool hasLiveTargetWindow(FFill& w, int readyWaitMs)
{
    const QString target = w.TargetUrlPrefix;
    for (PageBrowser* candidate : externalWindows(w)) {
        QPointer<PageBrowser> window(candidate);
        if (!window->isAlive() || window->pageGone())
            continue;
        waitWindowReady(*window, readyWaitMs);
        if (window && window->isAlive() && !window->pageGone()
            && (isTargetAddress(window->locationUrl(), target) || isOwnWindowElsewhere(w, *window, target)))
            return true;
    }
    return false;
}

bool waitWindowReady(PageBrowser& window, int limitMs)
{
    QPointer<PageBrowser> alive(&window);
    // A window whose page is gone gets no readier.
    const auto ready = [&] {
        return !alive || alive->pageGone() || (!alive->isBusy() && alive->readyState() == 4);
    };
    // Events flow once at least, as the old wait let them before its first look.
    WaitSeconds(0);
    return waitUntil(ready, limitMs) && alive && !alive->pageGone();
}

WindowSearchResult searchTargetWindows(FFill& w, const ExternalWindowAction& action,
                                       const WindowSearchRules& rules)
{
    WindowSearchResult result;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The matching windows of this pass; those whose page is gone (its renderer ended)
        // count only when no other window shows the target page.
        // The program's own windows for the target page that show another page come last.
        QList<QPointer<PageBrowser>> showing, lost, elsewhere;
        const QString target = w.TargetUrlPrefix;
        for (PageBrowser* candidate : externalWindows(w)) {
            QPointer<PageBrowser> window(candidate);
            if (!window || !window->isAlive())
                continue;
            waitWindowReady(*window, rules.readyWaitMs);
            if (!window || !window->isAlive())
                continue;
            if (isTargetAddress(window->locationUrl(), target))
                (window->pageGone() ? lost : showing) << window;
            else if (isOwnWindowElsewhere(w, *window, target))
                elsewhere << window;
        }
        for (const QList<QPointer<PageBrowser>>& matching : {showing, lost, elsewhere}) {
            if (matching.isEmpty())
                continue;
            for (const QPointer<PageBrowser>& window : matching) {
                if (!window)
                    continue;
                w.PageBrowser = window.data();
                if (action(*window))
                    result.found = true;
                if (result.found && rules.policy == SearchPolicy::FirstMatch)
                    break;
            }
            break;
        }
        result.pastLimit = clock.elapsed() > rules.limitMs;
        if (result.found || rules.onePass || result.pastLimit || shutdownRequested())
            return result;
        // Only the program starts the browser: without it no window can turn up.
        if (!externalBrowserRunning(w)) {
            result.pastLimit = true;
            return result;
        }
        WaitSeconds(kExternalPassPauseMs / 1000.0);
    }
}

} // namespace ffill
