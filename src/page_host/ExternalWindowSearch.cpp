#include "page_host/ExternalWindowSearch.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>

#include "common/LegacyText.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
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

bool isTargetAddress(const QString& address, const QString& targetUrlPrefix, const QString& comboText)
{
    if (likeMatch(address, targetUrlPrefix + QLatin1Char('*')))
        return true;
    // As the old text search did: an empty address contains nothing, every other address
    // contains the empty text.
    return !address.isEmpty() && address.contains(comboText);
}

QString startPrefixOf(const QString& comboText)
{
    QString prefix = comboText;
    if (!comboText.contains(QStringLiteral("://")))
        prefix = QStringLiteral("http://") + comboText;
    const int at = comboText.indexOf(QStringLiteral(":/"), 8);
    if (at >= 0)
        prefix = prefix.left(at);
    return prefix;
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
        QList<QPointer<PageBrowser>> showing, lost;
        for (PageBrowser* candidate : externalWindows(w)) {
            QPointer<PageBrowser> window(candidate);
            if (!window || !window->isAlive())
                continue;
            waitWindowReady(*window, rules.readyWaitMs);
            if (!window || !window->isAlive())
                continue;
            if (!isTargetAddress(window->locationUrl(), w.TargetUrlPrefix,
                                 w.CmbUrls ? w.CmbUrls->currentText() : QString()))
                continue;
            (window->pageGone() ? lost : showing) << window;
        }
        for (const QList<QPointer<PageBrowser>>& matching : {showing, lost}) {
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
