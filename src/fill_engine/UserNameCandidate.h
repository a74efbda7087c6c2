#pragma once
// The replacement user names of the provincial volunteer site: when the site says that a name is
// taken, the next candidate is the starting name followed by the digits of the time of day (the
// seconds since midnight as a single-precision number, at most seven significant digits, its
// decimal point removed).
#include <QString>

namespace ffill {

QString userNameCandidate(const QString& startingName, float secondsSinceMidnight);
// The same with the clock's current time of day.
QString userNameCandidateNow(const QString& startingName);

} // namespace ffill
