#pragma once
// How the multi-record fill addresses the element of a list item.
#include <QJsonObject>
#include <QString>

#include "page_host/PageLocator.h"
#include "page_scan/ElementEntries.h"

namespace ffill::multirecord {

// Whether a row's key addresses its element by id or by name (else by a tag ordinal).
inline bool byIdOrName(const QString& keyType)
{
    return keyType == QLatin1String("id") || keyType == QLatin1String("name");
}

// The element of a list item as the row's key says: the element whose id is the item's text,
// the first element named so, or, for an ordinal key, the element of tag `ordinalTag` at the
// ordinal that the item's entry holds.
inline QJsonObject keyedElement(const QString& keyType, const QString& itemText, const QString& ordinalTag,
                                const QString& entry)
{
    if (keyType == QLatin1String("id"))
        return Locator::byId(itemText);
    if (keyType == QLatin1String("name"))
        return Locator::byName(itemText);
    return Locator::byTag(ordinalTag, entryOrdinal(entry));
}

} // namespace ffill::multirecord
