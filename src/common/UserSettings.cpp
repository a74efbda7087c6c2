#include "common/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ffill::UserSettings {
namespace {

const QString kOrganisation = QStringLiteral("Korvenfield");
const QString kApplication = QStringLiteral("Korvenfield");
const QString kGroup = QStringLiteral("Default");

QString keyPath(const QString& key)
{
    return kGroup + QLatin1Char('/') + key;
}

// The file holds passwords: it is created private and kept so after every write.
void makePrivate(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    ::chmod(native.constData(), 0600);
}

std::function<void(const QString&)>& writeFailureHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

} // namespace

QString filePath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
}

QString read(const QString& key, const QString& defaultValue)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    return settings.value(keyPath(key), defaultValue).toString();
}

bool write(const QString& key, const QString& value)
{
    makePrivate(filePath());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(keyPath(key), value);
    settings.sync();
    ::chmod(QFile::encodeName(settings.fileName()).constData(), 0600);
    const bool written = settings.status() == QSettings::NoError;
    if (!written && writeFailureHandler())
        writeFailureHandler()(settings.fileName());
    return written;
}

void setWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    writeFailureHandler() = std::move(handler);
}

} // namespace ffill::UserSettings
