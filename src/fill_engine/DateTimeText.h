#pragma once
// A text read as a date, a time of day or both, as a person reads them: a date by its year,
// month and day as numbers in any of the usual orders and separators ("2024/1/12",
// "2024-01-12", "2024.1.12", "2024年1月12日", "12/1/2024"), or a year and month ("2024-01",
// "2024年1月"); eight digits in a row ("20240112") only where asked, for the digits of an
// amount or a code may fall so. A time by its hours, minutes and seconds ("9:05", "09:05:00",
// "9时5分"); a date and a time after it. A month, day, hour, minute or second out of its range
// reads as no date or time. The text is expected folded to compatibility forms and lower case.
// Plain logic.
#include <QList>
#include <QString>

#include <optional>

namespace ffill {

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;  // 0: a year and month alone

    bool operator==(const DateParts& o) const { return year == o.year && month == o.month && day == o.day; }
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const TimeParts& o) const { return hour == o.hour && minute == o.minute && second == o.second; }
};

struct DateTimeText {
    // The readings of its date: one, or two where day and month may stand either way round
    // ("1/2/2024"); none for a time alone.
    QList<DateParts> dates;
    std::optional<TimeParts> time;
};

std::optional<DateTimeText> readDateTime(const QString& folded, bool compactToo = false);

// The same date and time of day: a reading of the dates in common and the same time; a date
// without a time and the same date at midnight are the same.
bool sameDateTime(const DateTimeText& a, const DateTimeText& b);

} // namespace ffill
