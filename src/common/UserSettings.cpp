#include "common/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/SafeFile.h"

namespace ffill::UserSettings {
namespace {

const QString kOrganisation = QStringLiteral("Korvenfield");
const QString kApplication = QStringLiteral("Korvenfield");
const QString kGroup = QStringLiteral("Default");

QString keyPath(const QString& key)
{
    return kGroup + QLatin1Char('/') + key;
}

std::function<void(const QString&)>& writeFailureHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

// A new file beside the settings file for the store to write, under a name of the safe
// writer's pattern (a run killed while it writes leaves it to the next start's clean-up):
// owner-only, or with the permission bits of the settings file it is to replace. Empty when
// none could be made.
QString newFileBeside(const QString& path)
{
    QString name;
    const int fd = openNewFileBeside(path, kOwnerOnly, Permissions::KeepExisting, &name);
    if (fd < 0)
        return QString();
    ::close(fd);
    return name;
}

// The store knows a file by its name, size and modification time (in milliseconds) and reads
// it again only when one of them changed: a new file of the same size never takes the time of
// the one it replaces.
bool differInTime(const QString& next, const QString& path)
{
    const QFileInfo old(path);
    const QFileInfo made(next);
    if (!old.exists() || old.size() != made.size())
        return true;
    const qint64 oldMs = old.lastModified().toMSecsSinceEpoch();
    if (made.lastModified().toMSecsSinceEpoch() != oldMs)
        return true;
    timespec times[2];
    times[0].tv_sec = time_t((oldMs + 1) / 1000);
    times[0].tv_nsec = long((oldMs + 1) % 1000) * 1000000;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(next).constData(), times, 0) == 0;
}

// Puts the new file's bytes on the disk and says whether that worked (a failing disk shows
// there last; the store does not report it).
bool syncedToDisk(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Whether `fileName` is what a write killed half-way leaves beside `settingsFile`: its new file,
// or the store's lock of that new file. Nothing else of the folder is the program's.
bool isWriteLeftover(const QString& fileName, const QString& settingsFile)
{
    const auto isSettingsFile = [&settingsFile](const QString& name) { return name == settingsFile; };
    const QString newFile = fileName.endsWith(QLatin1String(".lock")) ? fileName.chopped(5) : fileName;
    return isTemporaryOf(newFile, isSettingsFile);
}

} // namespace

QString filePath()
{
    // Asked of the store once: it reads the files it names whenever it is made.
    static const QString path =
        QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
    return path;
}

QString read(const QString& key, const QString& defaultValue)
{
    // The store reads the file again only when it changed since it last read it.
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    return settings.value(keyPath(key), defaultValue).toString();
}

bool write(const QString& key, const QString& value)
{
    return write({{key, value}});
}

bool write(const QList<QPair<QString, QString>>& entries)
{
    // A settings file that is a link is written through it: the file it points to is replaced
    // in its own folder, and the link stays.
    const QString path = fileReplacedBy(filePath());
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The keys the file holds, from the store's memory; a file the store cannot read is kept
    // as it is (the start moves such a file aside).
    const QSettings current(path, QSettings::IniFormat);
    const QString next = current.status() == QSettings::FormatError ? QString() : newFileBeside(path);
    bool written = !next.isEmpty();
    if (written) {
        // The store writes the whole file anew under the new name (in a file of its own that it
        // flushes and renames), and says whether that worked; only a file written whole is
        // renamed into the settings file's place. The settings file's own memory in the store
        // is never changed by a write, so a write that fails leaves nothing half-done there.
        {
            QSettings settings(next, QSettings::IniFormat);
            for (const QString& stored : current.allKeys())
                settings.setValue(stored, current.value(stored));
            for (const auto& [key, value] : entries)
                settings.setValue(keyPath(key), value);
            settings.sync();
            written = settings.status() == QSettings::NoError;
        }
        written = written && syncedToDisk(next) && differInTime(next, path)
            && ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
        if (written)
            syncFolderOf(path);
        else
            ::unlink(QFile::encodeName(next).constData());
    }
    if (!written && writeFailureHandler())
        writeFailureHandler()(filePath());
    return written;
}

QString setAsideIfUnreadable()
{
    // Through a link, the file it points to is judged and moved aside.
    const QString path = fileReplacedBy(filePath());
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return moveAsideUnreadable(path);
    file.close();
    // The store tells a file it cannot read only when it reads it, and it reads a file it has
    // read before only when its size or time changed: the file is judged under a name the
    // store has never seen, a second link to it that goes again at once. A file that cannot be
    // judged stays where it is.
    const QString fresh = newFileBeside(path);
    if (fresh.isEmpty())
        return QString();
    const QByteArray name = QFile::encodeName(fresh);
    ::unlink(name.constData());
    if (::link(QFile::encodeName(path).constData(), name.constData()) != 0)
        return QString();
    bool unreadable = false;
    {
        const QSettings settings(fresh, QSettings::IniFormat);
        unreadable = settings.status() == QSettings::FormatError;
    }
    ::unlink(name.constData());
    return unreadable ? moveAsideUnreadable(path) : QString();
}

void setWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    writeFailureHandler() = std::move(handler);
}

int removeStaleTemporaries()
{
    const QFileInfo written(fileReplacedBy(filePath()));
    return ffill::removeStaleTemporaries(written.absolutePath(), [&written](const QString& name) {
        return isWriteLeftover(name, written.fileName());
    });
}

} // namespace ffill::UserSettings
