#include "fill_engine/UserNameCandidate.h"

#include <QTime>

namespace ffill {

QString userNameCandidate(const QString& startingName, float secondsSinceMidnight)
{
    QString digits = QString::number(double(secondsSinceMidnight), 'g', 7);
    digits.remove(QLatin1Char('.'));
    return startingName + digits;
}

QString userNameCandidateNow(const QString& startingName)
{
    const float seconds = float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
    return userNameCandidate(startingName, seconds);
}

} // namespace ffill
