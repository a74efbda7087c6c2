#include "fill_engine/DrawnKeys.h"

#include <QJsonArray>

#include "common/MessageService.h"

namespace ffill {

void findDrawnKeys(const PageDocument& document, const QHash<QString, QJsonObject>& places,
                   const QList<PageFillRow>& rows)
{
    QJsonArray noted;
    for (const PageFillRow& row : rows) {
        if (row.keyType != QLatin1String("id") && row.keyType != QLatin1String("name"))
            continue;
        const auto place = places.constFind(row.ident);
        if (place != places.constEnd() && !noted.contains(*place))
            noted.append(*place);
    }
    if (noted.isEmpty())
        return;
    QJsonArray args;
    args.append(noted);
    const JsResult drawn = document.call(QStringLiteral("drawnKeys"), args);
    if (!drawn.ok)
        return;
    for (const QJsonValue& found : drawn.value.toArray()) {
        const QString key = found.toObject().value(QStringLiteral("key")).toString();
        const QString now = found.toObject().value(QStringLiteral("now")).toString();
        Messages::trace(QStringLiteral("note"),
                        now.isEmpty()
                            ? QStringLiteral("网页上没有“%1”栏，它所在的表单也与初始化时不同，不按位置找").arg(key)
                            : QStringLiteral("“%1”栏的标识是网页每次载入时新生成的，按初始化时的位置找到本次的“%2”")
                                  .arg(key, now));
    }
}

} // namespace ffill
