#include "data_source/WorkbookInUse.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace ffill {

QString officeLockFilePath(const QString& workbookPath)
{
    const QFileInfo info(workbookPath);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

bool lockFileNamesProfile(const QString& lockPath, const QString& profileUrl)
{
    if (profileUrl.isEmpty())
        return false;
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    const QString content = QString::fromUtf8(lock.read(64 * 1024));
    // The lock names the profile as a URL; the office may leave out the "file://" part's
    // encoding differences, so both forms of the folder are accepted.
    const QString profilePath = QUrl(profileUrl).toLocalFile();
    return content.contains(profileUrl) || (!profilePath.isEmpty() && content.contains(profilePath));
}

namespace {

// Whether another process holds a lock on the file (a read or a write lock conflicts with the
// write lock asked about). The file is opened read-only and only queried.
bool fileLockedByOther(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0;
    const bool locked = ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

bool isWorkbookInUse(const QString& workbookPath, const QString& ownProfileUrl)
{
    const QString lockPath = officeLockFilePath(workbookPath);
    if (QFileInfo::exists(lockPath) && !lockFileNamesProfile(lockPath, ownProfileUrl))
        return true;
    return fileLockedByOther(workbookPath);
}

} // namespace ffill
