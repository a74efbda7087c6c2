#pragma once
// Keys the page draws anew at every load: before a record's rows are written, the id and name
// keys of the rows that no element of their kind has at this load are looked for by the
// question they answered when the form initialisation noted them (KeyPlaces): the control of
// their kind in their form whose question reads the same takes the key's place; where nothing
// was noted as its question, the control at the key's place in a form of the same shape that
// has no question either. The rows' look-ups in that document then take the key drawn now.
// Each key found so, or not, is said in the trace. A key whose question no control of its kind
// in its form answers any more, on a row with a value, stops the record before any of its rows
// is written; a key not found otherwise (its form not in that document) is left to the rows'
// own look-ups.
#include <optional>

#include <QHash>
#include <QJsonObject>
#include <QList>

#include "fill_engine/PageFill.h"

namespace ffill {

// The value of the first row whose drawn key was not found again, its field named by the key
// and the question noted for it; nothing when every row can be written.
std::optional<UnplacedValue> findDrawnKeys(const PageDocument& document, const QHash<QString, QJsonObject>& places,
                                           const QList<PageFillRow>& rows);

} // namespace ffill
