#include "common/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ffill {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

void setError(QString* error, int code)
{
    if (error)
        *error = systemError(code);
}

} // namespace

bool writeAllTo(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

void syncFolderOf(const QString& path)
{
    const int dir = ::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

// ---- SafeFile -------------------------------------------------------------------------------

QString fileReplacedBy(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && !info.symLinkTarget().isEmpty() ? info.symLinkTarget() : info.absoluteFilePath();
}

SafeFile::SafeFile(const QString& path, mode_t mode, Permissions permissions)
    : path_(fileReplacedBy(path)), mode_(mode), permissions_(permissions)
{
}

SafeFile::~SafeFile()
{
    discard();
}

bool SafeFile::fail()
{
    if (error_.isEmpty())
        error_ = systemError(errno ? errno : EIO);
    return false;
}

bool SafeFile::open()
{
    discard();
    error_.clear();
    // A fresh name beside the target, so that the rename stays on one file system.
    fd_ = openNewFileBeside(path_, mode_, permissions_, &temporary_);
    return fd_ >= 0 || fail();
}

bool SafeFile::write(const QByteArray& bytes)
{
    if (fd_ < 0 || !error_.isEmpty())
        return false;
    return writeAllTo(fd_, bytes) || fail();
}

bool SafeFile::commit()
{
    if (fd_ < 0 || !error_.isEmpty()) {
        discard();
        return false;
    }
    // The data must be on the disk before the name points at it: a failed sync or close is
    // where a full or failing disk shows last.
    const bool synced = ::fsync(fd_) == 0 || fail();
    const int closed = ::close(fd_);
    fd_ = -1;
    if (!synced || (closed != 0 && !fail())) {
        discard();
        return false;
    }
    if (::rename(native(temporary_).constData(), native(path_).constData()) != 0) {
        fail();
        discard();
        return false;
    }
    temporary_.clear();
    syncFolderOf(path_);
    return true;
}

void SafeFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(native(temporary_).constData());
        temporary_.clear();
    }
}

// ---- whole files, appends, copies -----------------------------------------------------------

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error, mode_t mode)
{
    SafeFile file(path, mode);
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.errorText();
    return written;
}

bool appendFileSafely(const QString& path, const QByteArray& bytes, QString* error, mode_t mode)
{
    const QByteArray name = native(path);
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const bool created = fd >= 0;
    if (!created && errno == EEXIST)
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errno);
        return false;
    }
    struct stat before{};
    if (::fstat(fd, &before) != 0) {
        setError(error, errno);
        ::close(fd);
        return false;
    }
    if (writeAllTo(fd, bytes) && ::fdatasync(fd) == 0) {
        const bool closed = ::close(fd) == 0;
        if (!closed)
            setError(error, errno);
        if (closed && created)
            syncFolderOf(path);
        return closed;
    }
    // What was written of the new part goes again: the file ends where it ended before.
    setError(error, errno ? errno : EIO);
    if (::ftruncate(fd, before.st_size) == 0)
        ::fdatasync(fd);
    ::close(fd);
    if (created)
        ::unlink(name.constData());
    return false;
}

bool copyFileSafely(const QString& source, const QString& target, QString* error, mode_t mode,
                    Permissions permissions)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    SafeFile out(target, mode, permissions);
    bool ok = out.open();
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            if (error)
                *error = in.errorString();
            return false;
        }
        ok = out.write(block);
    }
    ok = ok && out.commit();
    if (!ok && error)
        *error = out.errorText();
    return ok;
}

int openNewFileBeside(const QString& path, mode_t mode, Permissions permissions, QString* name)
{
    QByteArray pattern = native(path) + ".new-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The new file is owner-only until it gets the bits of the file it replaces.
    struct stat existing{};
    if (permissions == Permissions::KeepExisting && ::stat(native(path).constData(), &existing) == 0
        && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 0777;
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.constData());
        errno = error;
        return -1;
    }
    *name = QFile::decodeName(pattern);
    return fd;
}

bool isSafeFileTemporary(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.new-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

QString replacedFileName(const QString& temporaryName)
{
    // ".new-" and the six characters.
    return temporaryName.chopped(11);
}

bool isTemporaryOf(const QString& fileName, const std::function<bool(const QString& name)>& isOwnFile)
{
    return isSafeFileTemporary(fileName) && isOwnFile(replacedFileName(fileName));
}

int removeStaleTemporaries(const QString& folder, const std::function<bool(const QString& fileName)>& isLeftover)
{
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (!file.isSymLink() && file.ownerId() == ::geteuid() && isLeftover(file.fileName())
            && ::unlink(native(file.absoluteFilePath()).constData()) == 0)
            ++removed;
    }
    return removed;
}

QString moveAsideUnreadable(const QString& path)
{
    const QString stem = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (::rename(native(path).constData(), native(aside).constData()) != 0)
        return QString();
    syncFolderOf(path);
    return aside;
}

} // namespace ffill
