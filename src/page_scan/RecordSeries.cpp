#include "page_scan/RecordSeries.h"

#include <limits>

#include <QRegularExpression>

#include "common/VbRegex.h"

namespace ffill {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Reads the leading decimal digits of a text; 0 when there are none. A run too long for 64 bits
// saturates, so any digit run on a page can be held and compared.
qint64 leadingNumber(QStringView text)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            break;
        const int digit = c.unicode() - '0';
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

} // namespace

RecordSeriesOutcome detectRecordSeries(const QString& itemText, const QString& joinedEntries,
                                       const QString& rangeText, int multiRecordMax)
{
    RecordSeriesOutcome outcome;

    // The item's number is its last run of digits.
    qsizetype end = itemText.size();
    while (end > 0 && !isAsciiDigit(itemText.at(end - 1)))
        --end;
    if (end == 0)
        return outcome;
    qsizetype start = end;
    while (start > 0 && isAsciiDigit(itemText.at(start - 1)))
        --start;
    const qint64 itemNumber = leadingNumber(QStringView(itemText).mid(start, end - start));

    // An item below the range's start moves the range to begin at the item.
    const qsizetype dash = rangeText.indexOf(QLatin1Char('-'));
    const QStringView currentStart = dash < 0 ? QStringView(rangeText) : QStringView(rangeText).left(dash);
    if (leadingNumber(currentStart) > itemNumber)
        outcome.adjustedRange = QString::number(itemNumber) + QLatin1Char('-') + QString::number(multiRecordMax);

    // Entries whose id or name has the same text around a number belong to the series. The
    // pattern is not anchored at the end of an entry, and letter case counts.
    const VbRegex series(QStringLiteral("(id|name)\\=") + QRegularExpression::escape(itemText.left(start))
                             + QStringLiteral("(\\d+)") + QRegularExpression::escape(itemText.mid(end)),
                         true, false);
    const QList<VbMatch> matches = series.execute(joinedEntries);
    qint64 seriesStart = 99999999;
    qint64 seriesEnd = 1;
    for (const VbMatch& match : matches) {
        const qint64 number = leadingNumber(match.subMatches.value(1));
        if (number < seriesStart)
            seriesStart = number;
        if (number > seriesEnd)
            seriesEnd = number;
    }
    if (matches.size() < 2)
        return outcome;

    outcome.seriesFound = true;
    outcome.seriesEnd = QString::number(seriesEnd);
    outcome.seriesRange = QString::number(seriesStart) + QLatin1Char('-') + outcome.seriesEnd;
    return outcome;
}

} // namespace ffill
