#include "main_window/Ticker.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

#include "main_window/ControlTag.h"
#include "main_window/FFill.h"

namespace ffill {

namespace {
constexpr qint64 kSecondsPerDay = 86400;

// The numeric value of a Tag as whole seconds; 0 when it holds no number.
qint64 tagSeconds(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? qint64(std::floor(value)) : 0;
}
} // namespace

QString elapsedTimeText(qint64 seconds)
{
    if (seconds >= 0 && seconds < kSecondsPerDay)
        return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return zero.addSecs(seconds).toString(QStringLiteral("yyyy/M/d HH:mm:ss"));
}

void Timer1_Timer(FFill& w)
{
    const qint64 seconds = tagSeconds(tag(w.Timer1));
    w.TTime->setText(tag(w.TTime) + elapsedTimeText(seconds));
    setTag(w.Timer1, QString::number(seconds + 1));
}

} // namespace ffill
