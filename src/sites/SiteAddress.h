#pragma once
// Addresses and file names of the customised sites, as plain functions.
#include <QString>
#include <QStringList>

namespace ffill {

// The station codes of the national volunteer site (site 7), in the order of the station
// names of CmbVol ("四川省志愿者站", "湖南省志愿者站").
inline const QStringList kStationCodes = {QStringLiteral("sc"), QStringLiteral("hn")};

// The site-7 address of a station: the pattern with its first "*" (only the first) replaced by
// the station code; a pattern without "*" stays as it is.
QString stationAddress(const QString& pattern, const QString& code);

// The data-source templates shipped in the program folder and their copies on the desktop:
// site 3 "Custom3.dll" -> "志愿者数据源3.xls", site 7 "Custom7<code>.dll" -> "志愿者数据源7<code>.xls".
QString volunteerTemplateName(int site, const QString& code);
QString volunteerTemplateCopyName(int site, const QString& code);

// Whether `fileName` is one of the files the customised sites put on the user's desktop: the
// data-source templates' copies ("志愿者数据源..." workbooks) and the failed-records list.
bool isSiteDesktopFile(const QString& fileName);

} // namespace ffill
