#include "fill_engine/DateTimeText.h"

#include <QRegularExpression>

namespace ffill {

namespace {

bool validDate(const DateParts& d)
{
    return d.month >= 1 && d.month <= 12 && d.day >= 0 && d.day <= 31;
}

// The readings of a text that is a date alone; empty when it is none.
QList<DateParts> dateReadings(const QString& text, bool compactToo)
{
    // Year first: "2024-1-12", "2024/01/12", "2024.1.12", "2024年1月12日"; a year and month.
    static const QRegularExpression yearFirst(QStringLiteral("^([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})$"));
    static const QRegularExpression yearFirstWords(QStringLiteral("^([0-9]{4})年([0-9]{1,2})月(?:([0-9]{1,2})[日号]?)?$"));
    static const QRegularExpression yearMonth(QStringLiteral("^([0-9]{4})([-/])([0-9]{1,2})$"));
    // Year last: "12/1/2024", "12.01.2024" (day and month either way round).
    static const QRegularExpression yearLast(QStringLiteral("^([0-9]{1,2})([-/.])([0-9]{1,2})\\2([0-9]{4})$"));
    static const QRegularExpression compact(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));

    QList<DateParts> out;
    const auto add = [&](int year, int month, int day) {
        const DateParts d{year, month, day};
        if (validDate(d) && !out.contains(d))
            out.append(d);
    };
    QRegularExpressionMatch m;
    if ((m = yearFirst.match(text)).hasMatch()) {
        if (m.captured(4).toInt() > 0)
            add(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    } else if ((m = yearFirstWords.match(text)).hasMatch()) {
        const int day = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
        if (!m.hasCaptured(3) || day > 0)
            add(m.captured(1).toInt(), m.captured(2).toInt(), day);
    } else if ((m = yearMonth.match(text)).hasMatch()) {
        add(m.captured(1).toInt(), m.captured(3).toInt(), 0);
    } else if ((m = yearLast.match(text)).hasMatch()) {
        const int first = m.captured(1).toInt();
        const int second = m.captured(3).toInt();
        const int year = m.captured(4).toInt();
        if (first > 0 && second > 0) {
            add(year, second, first);
            add(year, first, second);
        }
    } else if (compactToo && (m = compact.match(text)).hasMatch()) {
        if (m.captured(3).toInt() > 0)
            add(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return out;
}

// A text that is a time of day alone.
std::optional<TimeParts> timeReading(const QString& text)
{
    static const QRegularExpression colons(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:\\.[0-9]+)?)?$"));
    static const QRegularExpression words(QStringLiteral("^([0-9]{1,2})[时点點]([0-9]{1,2})分(?:([0-9]{1,2})秒)?$"));
    QRegularExpressionMatch m = colons.match(text);
    if (!m.hasMatch())
        m = words.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const TimeParts t{m.captured(1).toInt(), m.captured(2).toInt(), m.hasCaptured(3) ? m.captured(3).toInt() : 0};
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

} // namespace

std::optional<DateTimeText> readDateTime(const QString& folded, bool compactToo)
{
    const QString text = folded.simplified();
    DateTimeText out;
    out.dates = dateReadings(text, compactToo);
    if (!out.dates.isEmpty())
        return out;
    if ((out.time = timeReading(text)))
        return out;
    // A date, then a time after a blank, a "t" or the day's "日".
    static const QRegularExpression dateThenTime(QStringLiteral("^(.+?[0-9日号])(?: |t)?([0-9]{1,2}[:时点點].*)$"));
    const QRegularExpressionMatch m = dateThenTime.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    out.dates = dateReadings(m.captured(1).trimmed(), compactToo);
    out.time = timeReading(m.captured(2).trimmed());
    if (out.dates.isEmpty() || !out.time)
        return std::nullopt;
    return out;
}

bool sameDateTime(const DateTimeText& a, const DateTimeText& b)
{
    if (a.dates.isEmpty() != b.dates.isEmpty())
        return false;
    bool sameDate = a.dates.isEmpty();
    for (const DateParts& d : a.dates)
        sameDate = sameDate || b.dates.contains(d);
    if (!sameDate)
        return false;
    const TimeParts midnight;
    if (a.time && b.time)
        return *a.time == *b.time;
    if (a.dates.isEmpty())
        return false;
    const std::optional<TimeParts>& only = a.time ? a.time : b.time;
    return !only || *only == midnight;
}

} // namespace ffill
