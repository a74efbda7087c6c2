#include "common/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <cerrno>
#include <optional>

#include <fcntl.h>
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

// The store makes a missing file with the process's default mode: the file is made here
// first, owner-only, and the store then keeps those bits. False when it cannot be made.
bool provideFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

} // namespace

QString filePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
}

QString read(const QString& key, const QString& defaultValue)
{
    // The store reads the file again only when it changed since it was last read or written.
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() == QSettings::FormatError)
        return defaultValue;
    return settings.value(keyPath(key), defaultValue).toString();
}

bool write(const QString& key, const QString& value)
{
    return write({{key, value}});
}

bool write(const QList<QPair<QString, QString>>& entries)
{
    const QString path = filePath();
    bool written = provideFile(path);
    if (written) {
        QSettings settings(path, QSettings::IniFormat);
        // What the keys held before, to be put back in memory should the file not be written.
        QList<QPair<QString, std::optional<QVariant>>> before;
        for (const auto& [key, value] : entries) {
            const QString stored = keyPath(key);
            before.append({stored, settings.contains(stored) ? std::optional(settings.value(stored)) : std::nullopt});
            settings.setValue(stored, value);
        }
        // The store writes a new file beside the old one, flushes it and renames it into
        // place; on a full disk its status says so and the old file stays. The keys in memory
        // then go back to what the file holds, so that reads do not answer what was never
        // written.
        settings.sync();
        written = settings.status() == QSettings::NoError;
        if (written) {
            syncFolderOf(path);
        } else {
            for (const auto& [stored, old] : before) {
                if (old)
                    settings.setValue(stored, *old);
                else
                    settings.remove(stored);
            }
        }
    }
    if (!written && writeFailureHandler())
        writeFailureHandler()(path);
    return written;
}

QString setAsideIfUnreadable()
{
    const QString path = filePath();
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return moveAsideUnreadable(path);
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    return settings.status() == QSettings::FormatError ? moveAsideUnreadable(path) : QString();
}

void setWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    writeFailureHandler() = std::move(handler);
}

} // namespace ffill::UserSettings
