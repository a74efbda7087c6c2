#include "sites/SiteAddress.h"

#include "sites/FailedList.h"
#include "sites/SiteIndex.h"

namespace ffill {

QString stationAddress(const QString& pattern, const QString& code)
{
    QString address = pattern;
    const qsizetype star = address.indexOf(QLatin1Char('*'));
    if (star >= 0)
        address.replace(star, 1, code);
    return address;
}

namespace {
QString siteSuffix(int site, const QString& code)
{
    return site == kVolunteerSite ? QStringLiteral("7") + code : QStringLiteral("3");
}
} // namespace

QString volunteerTemplateName(int site, const QString& code)
{
    return QStringLiteral("Custom") + siteSuffix(site, code) + QStringLiteral(".dll");
}

QString volunteerTemplateCopyName(int site, const QString& code)
{
    return QStringLiteral("志愿者数据源") + siteSuffix(site, code) + QStringLiteral(".xls");
}

bool isSiteDesktopFile(const QString& fileName)
{
    return (fileName.startsWith(QStringLiteral("志愿者数据源")) && fileName.endsWith(QStringLiteral(".xls")))
        || fileName == kFailedListFileName;
}

} // namespace ffill
