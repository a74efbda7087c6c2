#include "fill_engine/NumberText.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

namespace ffill {

namespace {

// The words a unit after a number is written with, folded (full-width and compatibility forms
// such as "㎏", "㎡" and "℃" fold to "kg", "m2" and "°c"). Words joined by "/" are a unit too
// ("元/月", "km/h", "元/人/月").
const char* const kNumberUnits[] = {
    // Money.
    "元", "元整", "圆", "块", "角", "万", "万元", "亿", "亿元", "千元", "百元", "美元", "港元", "港币",
    "欧元", "日元", "英镑", "人民币", "rmb", "cny", "usd", "hkd", "eur", "yuan",
    // Shares.
    "%", "‰",
    // Weights.
    "克", "千克", "公斤", "斤", "吨", "毫克", "kg", "g", "mg", "t", "lb", "lbs",
    // Lengths, areas and volumes.
    "米", "厘米", "毫米", "公里", "千米", "平方米", "平米", "平方公里", "立方米", "亩", "公顷", "升",
    "毫升",
    "m", "cm", "mm", "km", "m2", "m3", "cm2", "cm3", "km2", "l", "ml",
    // Temperatures, power and time.
    "°", "°c", "°f", "度", "w", "kw", "kwh", "千瓦", "千瓦时", "h", "min", "s", "岁", "周岁", "年",
    "个月", "月", "周", "天", "小时", "分钟", "秒",
    // Counts.
    "个", "人", "次", "人次", "件", "台", "套", "份", "张", "本", "户", "间", "辆", "只", "头", "盒",
    "箱", "包", "瓶", "袋", "条", "名", "位", "pcs",
};

// The unit part of the number pattern: a word, or words joined by "/"; the longer words first,
// so that "kg" is never read as "k" and "g".
QString unitPattern()
{
    QStringList words;
    for (const char* w : kNumberUnits)
        words << QRegularExpression::escape(QString::fromUtf8(w));
    std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString word = QStringLiteral("(?:%1)").arg(words.join(QLatin1Char('|')));
    return QStringLiteral("(%1(?:/%1)*)").arg(word);
}

} // namespace

std::optional<NumberText> readNumber(const QString& folded)
{
    // 1 currency, 2 sign, 3 currency after the sign, 4 whole digits (grouped or not), 5 point,
    // 6 fraction, 7 exponent, 8 unit.
    static const QRegularExpression number(QStringLiteral(
        "^((?:[¥$€£₩₹]|rmb|cny|usd|us\\$|hk\\$))?([+-])?((?:[¥$€£₩₹]|rmb|cny|usd|us\\$|hk\\$))?"
        "([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:(\\.)([0-9]*))?"
        "(?:e([+-]?[0-9]{1,4}))?") + unitPattern() + QStringLiteral("?$"));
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
