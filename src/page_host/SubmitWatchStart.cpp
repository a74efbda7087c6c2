#include "page_host/SubmitWatchStart.h"

#include <QElapsedTimer>

#include "common/MessageService.h"
#include "common/Waits.h"
#include "page_host/LibraryRequestLog.h"

namespace ffill {

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

JsResult beginWatchWithinBudget(NavigationBudget& budget, const std::function<JsResult()>& begin)
{
    JsResult begun = begin();
    budget.note(monotonicMs(), pageNavigationsFromLibrary(begun));
    const qint64 wait = budget.waitMs(monotonicMs());
    if (wait > 0) {
        Messages::trace(QStringLiteral("navigation"),
                        QStringLiteral("the page's navigations near the engine's limit: the click waits %1 ms").arg(wait));
        WaitSeconds(double(wait) / 1000.0);
        begun = begin();
        budget.note(monotonicMs(), pageNavigationsFromLibrary(begun));
    }
    budget.note(monotonicMs(), 1);
    return begun;
}

} // namespace ffill
