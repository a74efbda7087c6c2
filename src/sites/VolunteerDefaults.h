#pragma once
// The volunteer default texts: what the try-fill puts into a record of the national
// volunteer-registration site whose cell for that field is empty.
#include <QString>
#include <QStringList>

namespace ffill {

struct VolunteerDefaults {
    QString VolCountry;
    QString VolIdType;
    QString VolSex;
    QString VolPolitical;
    QString VolEthnic;
    QString VolBirthFrom;
    QString VolNative2, VolNative3, VolNative4;
    QString VolHouse, VolHouse2, VolHouse3, VolHouse4;
    QString VolEduDegree;
    QString VolJob;
    QString VolInvite;
    QString VolWork, VolWork2, VolWork3, VolWork4;
    QStringList VolServiceTypes;
    // The characters of female given names for the gender guess; "" switches the guess off.
    QString FemaleNameChars;
};

// Gives the texts their built-in values. Station 0 (Sichuan) also gets its province and
// city; for any other station those three keep their values.
void SetBuiltinVolDefaults(VolunteerDefaults& vol, int provinceIndex);

} // namespace ffill
