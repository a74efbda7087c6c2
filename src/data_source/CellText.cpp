#include "data_source/CellText.h"

#include <QDateTime>
#include <cmath>

namespace ffill {

QString numberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0
    return QString::number(value, 'G', 15);
}

QString dateTimeText(double serial, const QDate& nullDate)
{
    double days = std::floor(serial);
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    const QDate date = nullDate.addDays(static_cast<qint64>(days));
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    const QString timeText = time.toString(QStringLiteral("HH:mm:ss"));
    if (days == 0)
        return timeText;
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds == 0)
        return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}

QString cellValueText(double value, ValueFormat format, const QDate& nullDate)
{
    switch (format) {
    case ValueFormat::Date:
    case ValueFormat::Time:
    case ValueFormat::DateTime:
        return dateTimeText(value, nullDate);
    case ValueFormat::Logical:
        return value != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case ValueFormat::Number:
        break;
    }
    return numberText(value);
}

} // namespace ffill
