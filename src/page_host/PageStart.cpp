#include "page_host/PageStart.h"

#include <QJsonObject>
#include <QPointer>

#include "common/Waits.h"

namespace ffill {

void awaitPageStart(PageBrowser& browser, double limitSeconds)
{
    QPointer<PageBrowser> alive(&browser);
    waitUntil([&] {
        if (!alive || alive->isBusy())
            return true;
        const JsResult state = alive->call({}, QStringLiteral("pageStartState"));
        if (!state.ok)
            return true;
        const QJsonObject o = state.value.toObject();
        return o.value(QStringLiteral("timers")).toInt() <= 0
               && (o.value(QStringLiteral("open")).toInt() <= 0
                   || o.value(QStringLiteral("quietMs")).toInt() >= kPageStartStillMs);
    }, int(limitSeconds * 1000), 20);
}

} // namespace ffill
