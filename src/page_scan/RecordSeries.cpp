#include "page_scan/RecordSeries.h"

#include <limits>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "common/VbRegex.h"
#include "page_scan/ElementEntries.h"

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

// A name split at its last run of digits: the text around the number, and the number.
struct NumberedName {
    QString stem;  // the text before the digits, a TAB, the text after them
    qsizetype start = 0;
    qsizetype end = 0;  // 0: the name holds no digit
    qint64 number = 0;
};

NumberedName splitAtLastNumber(const QString& name)
{
    NumberedName split;
    qsizetype end = name.size();
    while (end > 0 && !isAsciiDigit(name.at(end - 1)))
        --end;
    if (end == 0)
        return split;
    qsizetype start = end;
    while (start > 0 && isAsciiDigit(name.at(start - 1)))
        --start;
    split.stem = name.left(start) + QLatin1Char('\t') + name.mid(end);
    split.start = start;
    split.end = end;
    split.number = leadingNumber(QStringView(name).mid(start, end - start));
    return split;
}

// True when the id or name entries of one other name (other text around the last number than
// the series has) carry two or more of the series' numbers: the page repeats a record.
bool anotherFieldSharesTheNumbers(const QString& pageEntries, const QString& seriesStem,
                                  const QSet<qint64>& seriesNumbers)
{
    QHash<QString, QSet<qint64>> shared;
    for (const QString& entry : splitEntries(pageEntries)) {
        const QString key = entryKey(entry);
        if (key != QLatin1String("id") && key != QLatin1String("name"))
            continue;
        const QString bare = withoutConfirmMark(entry);
        const NumberedName name = splitAtLastNumber(bare.mid(bare.indexOf(QLatin1Char('=')) + 1));
        if (name.end == 0 || name.stem == seriesStem || !seriesNumbers.contains(name.number))
            continue;
        QSet<qint64>& numbers = shared[name.stem];
        numbers.insert(name.number);
        if (numbers.size() >= 2)
            return true;
    }
    return false;
}

} // namespace

RecordSeriesOutcome detectRecordSeries(const QString& itemText, const QString& joinedEntries,
                                       const QString& pageEntries, const QString& rangeText, int multiRecordMax)
{
    RecordSeriesOutcome outcome;

    // The item's number is its last run of digits.
    const NumberedName item = splitAtLastNumber(itemText);
    if (item.end == 0)
        return outcome;

    // An item below the range's start moves the range to begin at the item.
    const qsizetype dash = rangeText.indexOf(QLatin1Char('-'));
    const QStringView currentStart = dash < 0 ? QStringView(rangeText) : QStringView(rangeText).left(dash);
    if (leadingNumber(currentStart) > item.number)
        outcome.adjustedRange = QString::number(item.number) + QLatin1Char('-') + QString::number(multiRecordMax);

    // Entries whose id or name has the same text around a number belong to the series. The
    // pattern is not anchored at the end of an entry, and letter case counts.
    const VbRegex series(QStringLiteral("(id|name)\\=") + QRegularExpression::escape(itemText.left(item.start))
                             + QStringLiteral("(\\d+)") + QRegularExpression::escape(itemText.mid(item.end)),
                         true, false);
    const QList<VbMatch> matches = series.execute(joinedEntries);
    qint64 seriesStart = 99999999;
    qint64 seriesEnd = 1;
    QSet<qint64> seriesNumbers;
    for (const VbMatch& match : matches) {
        const qint64 number = leadingNumber(match.subMatches.value(1));
        seriesNumbers.insert(number);
        if (number < seriesStart)
            seriesStart = number;
        if (number > seriesEnd)
            seriesEnd = number;
    }
    if (matches.size() < 2)
        return outcome;

    outcome.seriesFound = true;
    outcome.recordRepeat = anotherFieldSharesTheNumbers(pageEntries, item.stem, seriesNumbers);
    outcome.seriesEnd = QString::number(seriesEnd);
    outcome.seriesRange = QString::number(seriesStart) + QLatin1Char('-') + outcome.seriesEnd;
    return outcome;
}

} // namespace ffill
