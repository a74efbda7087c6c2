#include "main_window/DataFolders.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ffill {

namespace {
QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}
QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool liesBelow(const QString& folder, const QString& prefix)
{
    const QString base = withoutSlash(prefix);
    if (base.isEmpty())
        return false;
    return folder == base || folder.startsWith(withSlash(base));
}

} // namespace

DataDirChoice chooseDataDir(const QString& programDir, const QString& programName,
                            const QStringList& installPrefixes, const QString& dataHome)
{
    const QString folder = withoutSlash(programDir);
    const bool installed = std::any_of(installPrefixes.cbegin(), installPrefixes.cend(),
                                       [&folder](const QString& prefix) { return liesBelow(folder, prefix); });
    if (installed && !dataHome.isEmpty() && !programName.isEmpty())
        return {withSlash(withoutSlash(dataHome) + QLatin1Char('/') + programName), true};
    return {withSlash(folder), false};
}

QStringList installPrefixesFromEnvironment()
{
    const QString named = qEnvironmentVariable("programfiles");
    if (!named.isEmpty())
        return {named};
    return {QStringLiteral("/usr"), QStringLiteral("/usr/local"), QStringLiteral("/opt")};
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString programDataFromEnvironment()
{
    if (qEnvironmentVariableIsSet("programdata"))
        return qEnvironmentVariable("programdata");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString userFolder(const QString& programName)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || programName.isEmpty())
        return QString();
    return withSlash(withoutSlash(dataHome) + QLatin1Char('/') + programName);
}

bool provideWritableFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const bool missing = !QFileInfo(folder).exists();
    if (missing && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(folder).isDir() && QFileInfo(folder).isWritable();
}

QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return withoutSlash(desktop);
    return withoutSlash(QDir::homePath());
}

} // namespace ffill
