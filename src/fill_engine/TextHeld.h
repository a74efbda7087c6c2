#pragma once
// Whether a text that a field shows, or that a page sent, still holds the value the fill wrote.
// A page's own formatting may rewrite a value without changing it: white space, full-width
// forms and letter case; the separators of digit groups (a phone "138-0013-8000", a date
// "2024-01-05" or "2024年1月5日" for "2024/1/5", a time "09:05" for "9:05"); a number's group
// separators and the zeros after its decimal point ("1,000.00" for "1000", "36.50" for
// "36.5"). A decimal point dropped or moved ("625" for "62.5"), leading zeros dropped from a
// code ("12345" for "0012345") and any digit changed, added or lost change it. Plain logic.
#include <QString>

namespace ffill {

bool textHolds(const QString& shown, const QString& written);

} // namespace ffill
