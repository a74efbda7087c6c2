#include "fill_engine/TextHeld.h"

#include <optional>

#include <QRegularExpression>
#include <QStringList>

#include "fill_engine/DateTimeText.h"
#include "fill_engine/NumberText.h"

namespace ffill {

namespace {

// Compatibility forms (full width) folded and letters in lower case.
QString folded(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).toLower();
}

// The folded text without white space: what formatting changes freely.
QString canonical(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(0xFEFF))
            out.append(c);
    }
    return out;
}

QString withoutLeadingZeros(QString digits)
{
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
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

// The two texts as the rules read them: folded (white space kept), and canonical.
struct Texts {
    QString shownFolded;
    QString writtenFolded;
    QString shown;
    QString written;
};

using Verdict = std::optional<bool>;  // nullopt: the rule does not speak to these texts

Verdict sameText(const Texts& t)
{
    return t.shown == t.written ? Verdict(true) : std::nullopt;
}

// An identifier: letters and digits, with hyphens between groups of them, that hold a letter
// among their digits and read as no number with its unit (a resident ID's check letter
// "43020319830115246x", a code "91110000ma01234567"), or more than 15 digits (a bank card, an
// ID, an order number: more digits than a floating-point number keeps).
bool isIdentifier(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-z]+(-[0-9a-z]+)*$"));
    if (!shape.match(text).hasMatch())
        return false;
    qsizetype digits = 0;
    bool letters = false;
    for (const QChar c : text) {
        if (c.isDigit())
            ++digits;
        else if (c != QLatin1Char('-'))
            letters = true;
    }
    return digits > 15 || (digits > 0 && letters && !readNumber(text));
}

// Texts of which one at least is an identifier: the same characters in a row, the hyphens
// between its groups aside; a character dropped, added or changed is a change, and nothing of
// it is read as a unit, a notation or a date.
Verdict sameIdentifier(const Texts& t)
{
    if (!isIdentifier(t.shown) && !isIdentifier(t.written))
        return std::nullopt;
    return QString(t.shown).remove(QLatin1Char('-')) == QString(t.written).remove(QLatin1Char('-'));
}

// Texts of which one at least reads as a date or a time: the same date and time, read by
// their parts; against a text that reads as neither, changed (their digits may join equal).
Verdict sameDateOrTime(const Texts& t)
{
    std::optional<DateTimeText> shown = readDateTime(t.shownFolded);
    std::optional<DateTimeText> written = readDateTime(t.writtenFolded);
    if (!shown && !written)
        return std::nullopt;
    // Eight digits in a row ("20240112") are a date where the other text is one.
    if (!shown)
        shown = readDateTime(t.shownFolded, true);
    if (!written)
        written = readDateTime(t.writtenFolded, true);
    return shown && written && sameDateTime(*shown, *written);
}

// Two numbers of which one at least is written with more than plain digits: the same value.
// An integer with leading zeros (a code) keeps them.
Verdict sameNumber(const Texts& t)
{
    const std::optional<NumberText> shown = readNumber(t.shown);
    const std::optional<NumberText> written = readNumber(t.written);
    if (!shown || !written || !(shown->decorated || written->decorated))
        return std::nullopt;
    const auto code = [](const NumberText& n) { return n.whole.size() > 1 && n.whole.startsWith(QLatin1Char('0')); };
    if ((code(*shown) || code(*written)) && shown->whole != written->whole)
        return false;
    if (!shown->currency.isEmpty() && !written->currency.isEmpty() && shown->currency != written->currency)
        return false;
    if (!shown->unit.isEmpty() && !written->unit.isEmpty() && shown->unit != written->unit)
        return false;
    return shown->sameValue(*written);
}

// A number with a decimal point against a text that is no number: changed (its point is no
// separator of digit groups).
Verdict decimalAgainstOther(const Texts& t)
{
    const std::optional<NumberText> shown = readNumber(t.shown);
    const std::optional<NumberText> written = readNumber(t.written);
    if ((shown && shown->hasPoint) || (written && written->hasPoint))
        return false;
    return std::nullopt;
}

// Digit groups with the separators of phones: the same digits in a row, or as many groups each
// the same, a group of one or two digits with or without its leading zero.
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
    {"an identifier by every character, the hyphens between its groups aside", sameIdentifier},
    {"the same date and time by year, month, day, hours, minutes and seconds", sameDateOrTime},
    {"the same number by its value, its notation, currency and unit aside", sameNumber},
    {"a number with a decimal point against any other text", decimalAgainstOther},
    {"the same digits, the separators of phones aside", sameDigitGroups},
};

} // namespace

bool textHolds(const QString& shown, const QString& written)
{
    Texts texts{folded(shown), folded(written), {}, {}};
    texts.shown = canonical(texts.shownFolded);
    texts.written = canonical(texts.writtenFolded);
    for (const HeldRule& rule : kHeldRules) {
        if (const Verdict verdict = rule.judge(texts))
            return *verdict;
    }
    return false;
}

} // namespace ffill
