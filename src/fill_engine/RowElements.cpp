#include "fill_engine/RowElements.h"

#include "page_host/PageLocator.h"

namespace ffill {

namespace {

const QString kInput = QStringLiteral("INPUT");
const QString kTextarea = QStringLiteral("TEXTAREA");

} // namespace

bool keyedByIdOrName(const QString& keyType)
{
    return keyType == QLatin1String("id") || keyType == QLatin1String("name");
}

QJsonObject keyedControl(const QString& keyType, const QString& key, const QString& kind, const QJsonArray& anchors)
{
    if (keyType == QLatin1String("id"))
        return Locator::ofKind(Locator::byId(key), kind, anchors);
    if (keyType == QLatin1String("name"))
        return Locator::ofKind(Locator::byName(key), kind, anchors);
    return {};
}

QList<QJsonObject> keyedTextField(const QString& keyType, const QString& key, const QJsonArray& anchors,
                                  bool external)
{
    if (!keyedByIdOrName(keyType))
        return {};
    if (keyType == QLatin1String("id") && !external)
        return {Locator::ofKind(Locator::byId(key), Locator::kTextKind, anchors)};
    return {Locator::ofKind(Locator::byKey(kInput, key), Locator::kTextKind, anchors),
            Locator::ofKind(Locator::byKey(kTextarea, key), Locator::kTextKind, anchors)};
}

QList<QJsonObject> ordinalTextField(const QString& keyType, int ordinal)
{
    if (keyType == QLatin1String("textarea"))
        return {Locator::byTag(kTextarea, ordinal)};
    return {Locator::byTag(kInput, ordinal), Locator::byTag(kTextarea, ordinal)};
}

QJsonObject radioGroup(const QString& key, const QJsonArray& anchors)
{
    return Locator::ofKind(Locator::byKey(kInput, key), Locator::kRadioKind, anchors);
}

} // namespace ffill
