#include "page_host/PageWait.h"

#include <QElapsedTimer>

#include "common/Waits.h"

namespace ffill {

namespace {
constexpr int kGracePollMs = 10;
constexpr int kReadyPollMs = 50;
}

bool pageWait(PageBrowser& browser, double limitSeconds, int graceMs)
{
    QElapsedTimer clock;
    clock.start();
    // The browser's load signals end each poll interval early: the wait ends as soon as the
    // page has loaded, not at the next poll after that.
    WaitWakeUp wakeUp;
    QObject::connect(&browser, &PageBrowser::loadStateChanged, &wakeUp, &WaitWakeUp::wake);
    const qint64 limitMs = qMax<qint64>(0, qint64(limitSeconds * 1000.0));
    const int grace = int(qMin<qint64>(qMax(graceMs, 0), limitMs));
    // A page whose renderer has ended loads nothing more: the wait ends at once.
    if (grace > 0)
        waitUntil([&] { return browser.isBusy() || browser.pageGone(); }, grace, kGracePollMs, &wakeUp);

    // The time the user spends answering the page's dialogs does not count against the limit.
    const qint64 dialogsAtStart = browser.dialogMilliseconds();
    const auto spent = [&] { return clock.elapsed() - (browser.dialogMilliseconds() - dialogsAtStart); };
    const auto ready = [&] { return browser.pageGone() || (!browser.isBusy() && browser.readyState() == 4); };
    while (true) {
        const int rest = int(qMax<qint64>(0, limitMs - spent()));
        if (waitUntil(ready, rest, kReadyPollMs, &wakeUp))
            return !browser.pageGone();
        if (shutdownRequested() || spent() >= limitMs)
            break;
    }
    if (!shutdownRequested())
        browser.stop();
    return false;
}

} // namespace ffill
