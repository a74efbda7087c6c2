#include "common/SafeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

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

namespace {

// A link is followed: the file it points to is the one replaced, and the link stays.
QString replacedFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() && !info.symLinkTarget().isEmpty() ? info.symLinkTarget() : info.absoluteFilePath();
}

} // namespace

SafeFile::SafeFile(const QString& path, mode_t mode) : path_(replacedFile(path)), mode_(mode) {}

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
    QByteArray pattern = native(path_) + ".new-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        return fail();
    temporary_ = QFile::decodeName(pattern);
    if (::fchmod(fd_, mode_) != 0) {
        fail();
        discard();
        return false;
    }
    return true;
}

bool SafeFile::write(const QByteArray& bytes)
{
    if (fd_ < 0 || !error_.isEmpty())
        return false;
    return writeAllTo(fd_, bytes) || fail();
}

bool SafeFile::setModificationTime(qint64 ms)
{
    if (fd_ < 0 || !error_.isEmpty())
        return false;
    timespec times[2];
    times[0].tv_sec = time_t(ms / 1000);
    times[0].tv_nsec = long(ms % 1000) * 1000000;
    times[1] = times[0];
    return ::futimens(fd_, times) == 0 || fail();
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

bool copyFileSafely(const QString& source, const QString& target, QString* error, mode_t mode)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    SafeFile out(target, mode);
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
