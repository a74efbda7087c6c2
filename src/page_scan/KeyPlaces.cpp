#include "page_scan/KeyPlaces.h"

#include <QJsonArray>

#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/ElementEntries.h"
#include "page_scan/KindParts.h"

namespace ffill {

namespace {

QString locatorKind(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return Locator::kTextKind;
    case ElementKind::Radio: return Locator::kRadioKind;
    case ElementKind::Check: return Locator::kCheckKind;
    case ElementKind::Select: return Locator::kSelectKind;
    case ElementKind::Submit: return Locator::kSubmitKind;
    case ElementKind::File: return Locator::kFileKind;
    }
    return Locator::kTextKind;
}

} // namespace

void noteKeyPlaces(FFill& w)
{
    QJsonArray keys;
    for (int k = 1; k <= ElementKindCount; ++k) {
        const ElementKind kind = ElementKind(k);
        for (const QString& entry : *kindParts(w, kind).entries) {
            const QString key = entryKey(entry);
            const QString text = entryLookupText(withoutConfirmMark(entry));
            if ((key == QLatin1String("id") || key == QLatin1String("name")) && !text.isEmpty())
                keys.append(QJsonArray{text, locatorKind(kind)});
        }
    }
    if (keys.isEmpty())
        return;
    QJsonArray args;
    args.append(keys);
    const JsResult places = w.PageDocument.call(QStringLiteral("placesOf"), args);
    if (!places.ok)
        return;
    for (const QJsonValue& place : places.value.toArray()) {
        const QJsonObject o = place.toObject();
        if (!o.isEmpty())
            w.KeyPlaces.insert(o.value(QStringLiteral("key")).toString(), o);
    }
}

} // namespace ffill
