#include "fill_engine/RecordTemplate.h"

#include <cmath>
#include <limits>

#include <QLocale>

#include "common/LegacyText.h"
#include "common/VbRegex.h"

namespace ffill {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A run of decimal digits as a number; nothing when it has more digits than 18 (it could not
// be counted up by one).
std::optional<qint64> digitsValue(const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

} // namespace

QList<DigitGroup> digitGroups(const QString& name)
{
    QList<DigitGroup> groups;
    const VbRegex digits(QStringLiteral("\\d+"), true);
    for (const VbMatch& m : digits.execute(name))
        groups.append({m.firstIndex, m.length, m.value});
    return groups;
}

QString templateAt(const QString& name, const DigitGroup& group)
{
    return name.left(group.position) + kRecordMark + name.mid(group.position + group.length);
}

QString withRecordOnce(const QString& recordTemplate, qint64 record)
{
    QString name = recordTemplate;
    const qsizetype at = name.indexOf(kRecordMark);
    if (at >= 0)
        name.replace(at, kRecordMark.size(), QString::number(record));
    return name;
}

QString withRecordEverywhere(const QString& recordTemplate, qint64 record)
{
    QString name = recordTemplate;
    return name.replace(kRecordMark, QString::number(record));
}

std::optional<RecordRange> parseRecordRange(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const QString firstText = text.left(dash);
    const QString lastText = text.mid(dash + 1);
    if (!allDigits(firstText) || !allDigits(lastText))
        return std::nullopt;
    const std::optional<qint64> first = digitsValue(firstText);
    const std::optional<qint64> last = digitsValue(lastText);
    constexpr qint64 limit = std::numeric_limits<qint32>::max();
    if (!first || !last || *first > limit || *last > limit)
        return std::nullopt;
    return RecordRange{*first, *last, lastText};
}

std::optional<qint64> neighbourNumber(const QString& groupText, const QString& rangeLastText)
{
    const std::optional<qint64> number = digitsValue(groupText);
    if (!number)
        return std::nullopt;
    return groupText == rangeLastText ? *number - 1 : *number + 1;
}

std::optional<int> groupIndexOf(const QString& positionText)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(trimBlanks(positionText), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // nearbyint rounds a half to the even neighbour.
    const double index = std::nearbyint(number - 1);
    if (index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(index);
}

QString rowBaseName(const QString& ident)
{
    qsizetype end = ident.size();
    while (end > 0 && isAsciiDigit(ident.at(end - 1)))
        --end;
    return ident.left(end);
}

} // namespace ffill
