#include "fill_engine/NumberText.h"

#include <QRegularExpression>

namespace ffill {

std::optional<NumberText> readNumber(const QString& folded)
{
    // 1 currency, 2 sign, 3 currency after the sign, 4 whole digits (grouped or not), 5 point,
    // 6 fraction, 7 exponent, 8 unit.
    static const QRegularExpression number(QStringLiteral(
        "^((?:[¥$€£₩₹]|rmb|cny|usd|us\\$|hk\\$))?([+-])?((?:[¥$€£₩₹]|rmb|cny|usd|us\\$|hk\\$))?"
        "([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:(\\.)([0-9]*))?"
        "(?:e([+-]?[0-9]{1,4}))?"
        "([a-z%‰°\\p{Han}][a-z%‰°\\p{Han}/²³]*)?$"));
    const QRegularExpressionMatch m = number.match(folded);
    if (!m.hasMatch() || (m.captured(4).isEmpty() && m.captured(6).isEmpty()))
        return std::nullopt;
    if (m.hasCaptured(1) && m.hasCaptured(3))
        return std::nullopt;
    NumberText n;
    n.negative = m.captured(2) == QLatin1String("-");
    n.currency = m.captured(1) + m.captured(3);
    n.unit = m.captured(8);
    n.whole = QString(m.captured(4)).remove(QLatin1Char(','));
    n.hasPoint = m.hasCaptured(5);
    const bool grouped = m.captured(4).contains(QLatin1Char(','));
    n.decorated = n.hasPoint || grouped || m.hasCaptured(7) || !n.currency.isEmpty() || !n.unit.isEmpty();

    // The significant digits and the point's place among them.
    QString digits = n.whole + m.captured(6);
    int point = int(n.whole.size()) + (m.hasCaptured(7) ? m.captured(7).toInt() : 0);
    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    digits.remove(0, lead);
    point -= int(lead);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    n.digits = digits;
    n.point = digits.isEmpty() ? 0 : point;
    if (digits.isEmpty())
        n.negative = false;
    return n;
}

} // namespace ffill
