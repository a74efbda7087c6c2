#include "fill_engine/DrawnKeys.h"

#include <QJsonArray>

#include "common/MessageService.h"

namespace ffill {

namespace {

bool keyedByIdOrName(const PageFillRow& row)
{
    return row.keyType == QLatin1String("id") || row.keyType == QLatin1String("name");
}

// The field as the list shows it, with the question it answered where one was noted.
QString fieldNamed(const QString& key, const QString& question)
{
    return question.isEmpty() ? key : QStringLiteral("%1（%2）").arg(key, question);
}

} // namespace

std::optional<UnplacedValue> findDrawnKeys(const PageDocument& document, const QHash<QString, QJsonObject>& places,
                                           const QList<PageFillRow>& rows)
{
    QJsonArray noted;
    for (const PageFillRow& row : rows) {
        if (!keyedByIdOrName(row))
            continue;
        const auto place = places.constFind(row.ident);
        if (place != places.constEnd() && !noted.contains(*place))
            noted.append(*place);
    }
    if (noted.isEmpty())
        return std::nullopt;
    QJsonArray args;
    args.append(noted);
    const JsResult drawn = document.call(QStringLiteral("drawnKeys"), args);
    if (!drawn.ok)
        return std::nullopt;
    std::optional<UnplacedValue> missing;
    for (const QJsonValue& found : drawn.value.toArray()) {
        const QJsonObject o = found.toObject();
        const QString key = o.value(QStringLiteral("key")).toString();
        const QString now = o.value(QStringLiteral("now")).toString();
        const QString question = o.value(QStringLiteral("question")).toString();
        if (!now.isEmpty()) {
            Messages::trace(QStringLiteral("note"),
                            question.isEmpty()
                                ? QStringLiteral("“%1”栏的标识是网页每次载入时新生成的，按初始化时的位置找到本次的“%2”").arg(key, now)
                                : QStringLiteral("“%1”栏的标识是网页每次载入时新生成的，按它的问题“%2”找到本次的“%3”")
                                      .arg(key, question, now));
            continue;
        }
        Messages::trace(QStringLiteral("note"),
                        question.isEmpty()
                            ? QStringLiteral("网页上没有“%1”栏，它所在的表单也与初始化时不同，不按位置找").arg(key)
                            : QStringLiteral("网页上没有“%1”栏，也没有哪一栏的问题是“%2”").arg(key, question));
        if (missing || !o.value(QStringLiteral("gone")).toBool())
            continue;
        for (const PageFillRow& row : rows) {
            if (keyedByIdOrName(row) && row.ident == key && !row.value.isEmpty()) {
                missing = UnplacedValue{UnplacedValue::Reason::FieldMissing, fieldNamed(key, question), row.value, {}};
                break;
            }
        }
    }
    return missing;
}

} // namespace ffill
