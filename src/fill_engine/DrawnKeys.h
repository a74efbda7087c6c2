#pragma once
// Keys the page draws anew at every load: before a record's rows are written, the id and name
// keys of the rows that no element of their kind has at this load are looked for at the place
// where the form initialisation found them (KeyPlaces), in a form of the same shape; the rows'
// look-ups in that document then take the key drawn now. Each key found so, or not found because
// the form changed, is said in the trace.
#include <QHash>
#include <QJsonObject>
#include <QList>

#include "fill_engine/PageFill.h"

namespace ffill {

void findDrawnKeys(const PageDocument& document, const QHash<QString, QJsonObject>& places,
                   const QList<PageFillRow>& rows);

} // namespace ffill
