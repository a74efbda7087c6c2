#pragma once
// Whether a text that a field shows, or that a page sent, still holds the value the fill wrote.
// A page's own formatting may rewrite a value without changing it, and the texts are compared
// as a person reads them:
//  - white space, full-width forms and letter case aside;
//  - an identifier by every character: a digit string with a check letter (a resident ID's
//    "X"), more than 15 digits (a bank card, an ID, an order number) or a code with letters
//    among its digits. A letter dropped, added or changed is a change ("43020319830115246" for
//    "43020319830115246X"); only the hyphens between its groups are set aside;
//  - numbers by their value, whatever the notation: group separators, the zeros after the
//    decimal point, an exponent ("5e+05" for "500000"), a currency sign or a unit before or
//    after ("¥1,000.00" or "1000元" for "1000", "36.5 kg" for "36.5"), a unit being one of the
//    words units are written with (NumberText.h). A decimal point moved, a digit changed,
//    added or lost, and leading zeros dropped from a code ("12345" for "0012345") change it;
//  - dates by year, month and day as numbers (DateTimeText.h: "2024-01-05" or "2024年1月5日"
//    for "2024/1/5"), times by hours, minutes and seconds ("09:05" for "9:05"). Digits that
//    only join equal are a change ("2024-11-2" for "2024/1/12", "90:5" for "9:05");
//  - other digit groups (a phone "138-0013-8000" for "13800138000") by their digits.
// Plain logic.
#include <QString>

namespace ffill {

bool textHolds(const QString& shown, const QString& written);

} // namespace ffill
