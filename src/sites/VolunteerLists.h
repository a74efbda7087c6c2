#pragma once
// The fixed lists of the volunteer defaults window, in the order of the registration site's
// own lists (the saved defaults hold list indexes, so the order is part of the file format).
#include <QString>
#include <QStringList>

namespace ffill {

const QStringList& kVolCountries();          // 244 countries and regions
const QStringList& kVolIdTypes();            // 5 identity document types
const QStringList& kVolPoliticalStatuses();  // 15
const QStringList& kVolEthnicGroups();       // 58
const QStringList& kVolProvinces();          // 32; "四川省" is index 22
const QStringList& kVolEduDegrees();         // 11
const QStringList& kVolJobs();               // 14
const QStringList& kVolServiceTypes();       // 9
const QStringList& kVolServiceFields();      // 9

// The cities of a station's province: station 0 Sichuan (21), any other Hunan (14).
QStringList volunteerStationCities(int station);

// The characters of female given names for the gender guess: nine lines, each ended by CR LF.
const QString& kFemaleNameLines();

} // namespace ffill
