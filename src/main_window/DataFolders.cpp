#include "main_window/DataFolders.h"

#include <QDir>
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
} // namespace

DataDirChoice chooseDataDir(const QString& programDir, const QString& programFiles,
                            const QString& programData)
{
    const QString folder = withoutSlash(programDir);
    if (folder.contains(programFiles, Qt::CaseSensitive) && !programData.isEmpty()) {
        const QString name = QFileInfo(folder).fileName();
        return {withSlash(withoutSlash(programData) + QLatin1Char('/') + name), true};
    }
    return {withSlash(folder), false};
}

QString programFilesFromEnvironment()
{
    return qEnvironmentVariable("programfiles");
}

QString programDataFromEnvironment()
{
    if (qEnvironmentVariableIsSet("programdata"))
        return qEnvironmentVariable("programdata");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return withoutSlash(desktop);
    return withoutSlash(QDir::homePath());
}

} // namespace ffill
