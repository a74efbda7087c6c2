#include "common/UserSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

#include <optional>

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

// A file of its own beside `besidePath`, owner-only, under a name nobody else uses; empty when
// none could be made. The settings store keeps what it read and wrote of a file by its name,
// so the bytes of a file are only ever judged under a name the store has not seen.
QString freshFileBeside(const QString& besidePath)
{
    QByteArray name = QFile::encodeName(besidePath) + ".new-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return QString();
    ::fchmod(fd, kOwnerOnly);
    ::close(fd);
    return QFile::decodeName(name);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `bytes` in a fresh file beside `besidePath`; empty when they could not be put there whole.
QString copyBeside(const QByteArray& bytes, const QString& besidePath)
{
    const QString copy = freshFileBeside(besidePath);
    if (copy.isEmpty())
        return QString();
    QFile file(copy);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return copy;
    file.close();
    QFile::remove(copy);
    return QString();
}

// What the settings store reads from the fresh file `copy` (removed afterwards); nullopt when
// it cannot read it.
std::optional<QMap<QString, QString>> settingsInCopy(const QString& copy)
{
    std::optional<QMap<QString, QString>> values;
    {
        const QSettings settings(copy, QSettings::IniFormat);
        if (settings.status() == QSettings::NoError) {
            values.emplace();
            for (const QString& key : settings.allKeys())
                values->insert(key, settings.value(key).toString());
        }
    }
    QFile::remove(copy);
    return values;
}

// The settings file's text holding `values`, as the settings store writes it; empty when it
// could not be made whole (the store reports no error when its last flush failed, so the text
// is read back and compared).
QByteArray iniText(const QMap<QString, QString>& values, const QString& besidePath)
{
    const QString scratch = freshFileBeside(besidePath);
    if (scratch.isEmpty())
        return QByteArray();
    {
        QSettings settings(scratch, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
    }
    const QByteArray text = bytesOf(scratch);
    QFile::remove(scratch);
    const QString copy = copyBeside(text, besidePath);
    return !copy.isEmpty() && settingsInCopy(copy) == values ? text : QByteArray();
}

} // namespace

QString filePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
}

QString read(const QString& key, const QString& defaultValue)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    return settings.value(keyPath(key), defaultValue).toString();
}

bool write(const QString& key, const QString& value)
{
    const QString path = filePath();
    QMap<QString, QString> values;
    {
        const QSettings current(path, QSettings::IniFormat);
        if (current.status() == QSettings::NoError) {
            for (const QString& k : current.allKeys())
                values.insert(k, current.value(k).toString());
        }
    }
    values.insert(keyPath(key), value);

    // The file is written whole beside the old one and then put in its place, so that a full
    // disk leaves the old file as it was. (The settings store's own writer reports success
    // when its last flush failed, leaving an empty file.) The reader notices a new file by
    // its size and time: the new one never has the time of the old one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray text = iniText(values, path);
    SafeFile file(path);
    bool written = !text.isEmpty() && file.open() && file.write(text);
    const QFileInfo old(path);
    if (written && old.exists()) {
        const qint64 oldMs = old.lastModified().toMSecsSinceEpoch();
        if (QDateTime::currentMSecsSinceEpoch() <= oldMs)
            written = file.setModificationTime(oldMs + 1);
    }
    written = written && file.commit();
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
    // Bytes that cannot be judged (no room for their copy) leave the file where it is.
    const QString copy = copyBeside(file.readAll(), path);
    if (copy.isEmpty())
        return QString();
    return settingsInCopy(copy) ? QString() : moveAsideUnreadable(path);
}

void setWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    writeFailureHandler() = std::move(handler);
}

} // namespace ffill::UserSettings
