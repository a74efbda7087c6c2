#pragma once
// Plain rules of the option and input boxes.
#include <QString>

namespace ffill {

// The record range box holds "first-last": two decimal numbers and one "-", the last not before
// the first and not past the bound (the box's tag: the highest record number of the page).
enum class RangeCheck { Valid, IllFormed, EndBeforeStart, PastBound };
RangeCheck checkRecordRange(const QString& text, const QString& bound);
// The message for a refused range.
QString rangeMessage(RangeCheck check, const QString& bound);

// Whether the text a key produces is made of the digits 0 to 9 only.
bool isDigitKeyText(const QString& text);

} // namespace ffill
