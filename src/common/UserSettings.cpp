#include "common/UserSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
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

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A key as the INI reader expects it: letters, digits, "_", "-" and "." as they are, "/" as
// "\", anything else as "%XX" or "%UXXXX".
QString escapedKey(const QString& key)
{
    QString out;
    for (const QChar c : key) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('/'))
            out += QLatin1Char('\\');
        else if ((u < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            out += c;
        else if (u <= 0xFF)
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// A text value as the INI reader reads it back unchanged: quoted when blanks at its ends or
// the separators ",", ";", "=", "#" would otherwise change it; backslash, quote and control
// characters escaped (a hex escape is followed by an escaped hex digit, never a plain one);
// a leading "@" doubled, since "@" starts a typed value.
QString escapedValue(const QString& value)
{
    QString body;
    bool quoted = !value.isEmpty() && (value.front() == QLatin1Char(' ') || value.back() == QLatin1Char(' '));
    bool afterHex = false;
    for (const QChar c : value) {
        const ushort u = c.unicode();
        const bool hexNext = afterHex && isHexDigit(c);
        afterHex = false;
        if (c == QLatin1Char('\\'))
            body += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            body += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            body += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            body += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            body += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || hexNext) {
            body += QStringLiteral("\\x") + QString::number(u, 16);
            afterHex = true;
        } else {
            quoted = quoted || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('=')
                || c == QLatin1Char('#');
            body += c;
        }
    }
    if (value.startsWith(QLatin1Char('@')))
        body.prepend(QLatin1Char('@'));
    return quoted ? QLatin1Char('"') + body + QLatin1Char('"') : body;
}

// The whole settings file as text: "[section]" and "key=value" lines, keys without a section
// under "[General]".
QByteArray iniText(const QMap<QString, QString>& values)
{
    QMap<QString, QStringList> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash > 0 ? it.key().left(slash) : QStringLiteral("General");
        const QString key = slash > 0 ? it.key().mid(slash + 1) : it.key();
        sections[section] << escapedKey(key) + QLatin1Char('=') + escapedValue(it.value());
    }
    QString text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + escapedKey(it.key()) + QStringLiteral("]\n") + it.value().join(QLatin1Char('\n'))
            + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Whether the settings store can read these bytes. They are read from a private copy under a
// name of its own: the store keeps what it read of a file by its name, and would answer from
// that instead of the bytes now there.
bool readableSettings(const QByteArray& bytes, const QString& besidePath)
{
    QByteArray name = QFile::encodeName(besidePath) + ".check-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return true;  // nothing can be told: the file is left where it is
    ::fchmod(fd, kOwnerOnly);
    const bool copied = writeAllTo(fd, bytes);
    ::close(fd);
    bool readable = true;
    if (copied) {
        const QSettings copy(QFile::decodeName(name), QSettings::IniFormat);
        readable = copy.status() == QSettings::NoError;
    }
    ::unlink(name.constData());
    return readable;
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
    SafeFile file(path);
    bool written = file.open() && file.write(iniText(values));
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
    if (file.open(QIODevice::ReadOnly) && readableSettings(file.readAll(), path))
        return QString();
    return moveAsideUnreadable(path);
}

void setWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    writeFailureHandler() = std::move(handler);
}

} // namespace ffill::UserSettings
