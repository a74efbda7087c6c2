#include "fill_engine/TextHeld.h"

#include <optional>

#include <QRegularExpression>
#include <QStringList>

namespace ffill {

namespace {

// The text without what formatting changes freely: compatibility forms (full width) folded,
// letters in lower case, white space taken out.
QString canonical(const QString& text)
{
    const QString folded = text.normalized(QString::NormalizationForm_KC).toLower();
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded) {
        if (!c.isSpace() && c != QChar(0xFEFF))
            out.append(c);
    }
    return out;
}

// A number as a text writes it: sign, the digits before the point (group separators out),
// whether it has a point, and the digits after it.
struct NumberText {
    QString sign;
    QString whole;
    bool point = false;
    QString fraction;
    bool grouped = false;
};

std::optional<NumberText> numberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:(\\.)([0-9]*))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    NumberText n;
    n.sign = m.captured(1) == QLatin1String("+") ? QString() : m.captured(1);
    n.grouped = m.captured(2).contains(QLatin1Char(','));
    n.whole = QString(m.captured(2)).remove(QLatin1Char(','));
    n.point = m.hasCaptured(3);
    n.fraction = m.captured(4);
    return n;
}

QString withoutLeadingZeros(QString digits)
{
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString withoutTrailingZeros(QString digits)
{
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

// The digit groups of a text made of digits and the separators of phones, dates and times
// alone; empty for any other text.
QStringList digitGroups(const QString& text)
{
    static const QRegularExpression groups(
        QStringLiteral("^[0-9]+([-/.:年月日时分秒]+[0-9]+)*[年月日号时分秒]?$"));
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QStringList out;
    if (!groups.match(text).hasMatch())
        return out;
    for (const QRegularExpressionMatch& m : digits.globalMatch(text))
        out.append(m.captured());
    return out;
}

// The two texts as the rules read them, folded by canonical().
struct Texts {
    QString shown;
    QString written;
};

using Verdict = std::optional<bool>;  // nullopt: the rule does not speak to these texts

Verdict sameText(const Texts& t)
{
    return t.shown == t.written ? Verdict(true) : std::nullopt;
}

// Two numbers of which one at least carries a decimal point or group separators: the same
// number, the zeros after the point and the separators aside. An integer (a code, an amount)
// keeps its leading zeros; a decimal point dropped or moved changes the digits before it.
Verdict sameNumber(const Texts& t)
{
    const std::optional<NumberText> shown = numberText(t.shown);
    const std::optional<NumberText> written = numberText(t.written);
    if (!shown || !written || !(shown->point || shown->grouped || written->point || written->grouped))
        return std::nullopt;
    if (shown->sign != written->sign)
        return false;
    if (!written->point && !shown->point)
        return shown->whole == written->whole;
    if (!withoutTrailingZeros(shown->fraction).isEmpty() || !withoutTrailingZeros(written->fraction).isEmpty()) {
        if (withoutTrailingZeros(shown->fraction) != withoutTrailingZeros(written->fraction))
            return false;
    }
    if (!written->point)
        return shown->whole == written->whole;
    return withoutLeadingZeros(shown->whole) == withoutLeadingZeros(written->whole);
}

// A number with a decimal point against a text that is no number: changed (its point is no
// separator of digit groups).
Verdict decimalAgainstOther(const Texts& t)
{
    const std::optional<NumberText> shown = numberText(t.shown);
    const std::optional<NumberText> written = numberText(t.written);
    if ((shown && shown->point) || (written && written->point))
        return false;
    return std::nullopt;
}

// Digit groups with the separators of phones, dates and times: the same digits in a row, or as
// many groups each the same, a day, month, hour or minute written with or without its leading
// zero ("2024-01-05" for "2024/1/5").
Verdict sameDigitGroups(const Texts& t)
{
    const QStringList shown = digitGroups(t.shown);
    const QStringList written = digitGroups(t.written);
    if (shown.isEmpty() || written.isEmpty())
        return std::nullopt;
    if (shown.join(QString()) == written.join(QString()))
        return true;
    if (shown.size() != written.size() || shown.size() < 2)
        return false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool padding = shown.at(i).size() <= 2 && written.at(i).size() <= 2;
        if (shown.at(i) != written.at(i) &&
            !(padding && withoutLeadingZeros(shown.at(i)) == withoutLeadingZeros(written.at(i))))
            return false;
    }
    return true;
}

struct HeldRule {
    const char* what;
    Verdict (*judge)(const Texts&);
};

// The rules in order; the first that speaks to the two texts decides, and a text that none
// speaks to is changed.
const HeldRule kHeldRules[] = {
    {"the same text once white space, width and case are set aside", sameText},
    {"the same number, its group separators and the zeros after its point aside", sameNumber},
    {"a number with a decimal point against any other text", decimalAgainstOther},
    {"the same digits, the separators of phones, dates and times aside", sameDigitGroups},
};

} // namespace

bool textHolds(const QString& shown, const QString& written)
{
    const Texts texts{canonical(shown), canonical(written)};
    for (const HeldRule& rule : kHeldRules) {
        if (const Verdict verdict = rule.judge(texts))
            return *verdict;
    }
    return false;
}

} // namespace ffill
