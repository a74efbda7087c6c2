#pragma once
// A text read as a number as a person reads it: an optional sign, a currency sign or code
// before it ("¥", "$", "RMB"), its digits with or without group separators ("1,000"), a
// decimal point and the digits after it, an exponent ("5e+05"), and a unit after it ("元",
// "kg", "%", "元/月"). A unit is one of the words that units and currencies are written with
// (kNumberUnits): any other letter after the digits ("43020319830115246x", "1234a") makes the
// text a code, no number. The text is expected folded as the read-back folds it
// (compatibility forms, lower case, no white space). Plain logic.
#include <QString>

#include <optional>

namespace ffill {

struct NumberText {
    bool negative = false;
    // The value as significant digits and the place of the point: 0.<digits> × 10^<point>;
    // no digits for zero.
    QString digits;
    int point = 0;
    // The digits before the decimal point as written, group separators taken out.
    QString whole;
    bool hasPoint = false;
    // Written with more than plain digits: a point, group separators, an exponent, a currency
    // or a unit.
    bool decorated = false;
    QString currency;
    QString unit;

    bool sameValue(const NumberText& o) const
    {
        return negative == o.negative && digits == o.digits && (digits.isEmpty() || point == o.point);
    }
};

std::optional<NumberText> readNumber(const QString& folded);

} // namespace ffill
