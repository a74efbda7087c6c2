#pragma once
// The saved defaults of one volunteer station: "VolParams<code>.ini" in the data folder, a
// text file (legacy code page, CR LF line ends) of exactly 22 lines, one per combo of the
// defaults window, in the window's control order (see kVolParamsOrder). Despite its name it
// has no sections or keys.
//
// A combo with a selection is saved as its list index with a blank on both sides (" 22 "); a
// combo without one (a typed text) as its text unchanged. Read back, each line is trimmed of
// blanks; a line that is a number is an index, any other line a text.
#include <QList>
#include <QString>
#include <QStringList>

namespace ffill {

// The combos in file order.
inline const QStringList kVolParamsOrder = {
    QStringLiteral("CmbWork"),      QStringLiteral("CmbHouse"),     QStringLiteral("CmbBirthFrom"),
    QStringLiteral("CmbWorkType"),  QStringLiteral("CmbVolType"),   QStringLiteral("CmbWork4"),
    QStringLiteral("CmbWork3"),     QStringLiteral("CmbWork2"),     QStringLiteral("CmbInvite"),
    QStringLiteral("CmbJob"),       QStringLiteral("CmbEduDegree"), QStringLiteral("CmbHouse4"),
    QStringLiteral("CmbHouse3"),    QStringLiteral("CmbHouse2"),    QStringLiteral("CmbNative4"),
    QStringLiteral("CmbNative3"),   QStringLiteral("CmbNative2"),   QStringLiteral("CmbEthetic"),
    QStringLiteral("CmbPolitical"), QStringLiteral("CmbSex"),       QStringLiteral("CmbIDType"),
    QStringLiteral("CmbCountry"),
};

// One combo's saved value: its index when it has a selection (index >= 0), else its text.
struct VolParamsValue {
    int index = -1;
    QString text;
};

// "<dataDir>/VolParams<code>.ini".
QString volParamsPath(const QString& dataDir, const QString& code);

// The lines of the file for the values in file order.
QStringList encodeVolParams(const QList<VolParamsValue>& values);
// A line read back: the trimmed text, and whether it is a whole number (an index, which may
// lie outside the combo's list).
struct VolParamsLine {
    bool isIndex = false;
    int index = 0;
    QString text;
};
VolParamsLine decodeVolParamsLine(const QString& line);

} // namespace ffill
