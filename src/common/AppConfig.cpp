#include "common/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include "common/LegacyText.h"

namespace ffill::AppConfig {
namespace {

struct Default {
    const char* section;
    const char* key;
    const char* value;
};

// The shipped defaults: the bundled demo form first, no update server.
const Default kDefaults[] = {
    {"addresses", "preset1", "demo/form.html"},
    {"addresses", "preset2", "https://www.example.com/"},
    {"addresses", "preset3", "https://www.example.org/"},
    {"sites", "site1", "http://site1.example/login.html"},
    {"sites", "site2", "http://site2.example/wifi.html"},
    {"sites", "site3", "http://site3.example/register.html"},
    {"sites", "site4", "http://site4.example/login.html"},
    {"sites", "site5", "http://site5.example/print.html"},
    {"sites", "site6", "http://site6.example/login.html"},
    {"sites", "site7", "http://*.site7.example/app/user/register.php"},
    {"sites", "site6query", ""},
    {"sites", "site4user", "guest"},
    {"sites", "site5auth", "http://auth.site5.example/oauth/authorize"},
    {"sites", "site5home", "http://site5.example/"},
    {"update", "server", ""},
    {"update", "folder", ""},
    {"update", "second", ""},
    {"update", "ftp", ""},
    {"update", "ftpuser", ""},
    {"update", "ftppassword", ""},
    {"update", "helperlimit", "1800"},
    {"update", "home", ""},
    {"browser", "external", "/usr/bin/chromium"},
};

QString builtIn(const QString& section, const QString& key)
{
    for (const Default& d : kDefaults) {
        if (section == QLatin1String(d.section) && key == QLatin1String(d.key))
            return QString::fromUtf8(d.value);
    }
    return QString();
}

// "section/key" (lower case) to value, as the file states them.
QHash<QString, QString> readEntries()
{
    QHash<QString, QString> entries;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QString text = decodeLegacyText(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString section;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        entries.insert(section + QLatin1Char('/') + line.left(eq).trimmed().toLower(), value);
    }
    return entries;
}

QString joinUrl(const QString& base, const QString& tail)
{
    if (base.isEmpty())
        return QString();
    if (tail.isEmpty())
        return base;
    QString left = base;
    QString right = tail;
    while (left.endsWith(QLatin1Char('/')))
        left.chop(1);
    while (right.startsWith(QLatin1Char('/')))
        right.remove(0, 1);
    return left + QLatin1Char('/') + right;
}

} // namespace

QString filePath()
{
    const QString overridden = qEnvironmentVariable("FFILL_CONFIG");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ffill.ini"));
}

QString value(const QString& section, const QString& key, const QString& fallback)
{
    const QHash<QString, QString> entries = readEntries();
    const QString name = section.toLower() + QLatin1Char('/') + key.toLower();
    return entries.contains(name) ? entries.value(name) : fallback;
}

namespace {
QString entry(const char* section, const char* key)
{
    const QString s = QString::fromLatin1(section);
    const QString k = QString::fromLatin1(key);
    return value(s, k, builtIn(s, k));
}
} // namespace

QString resolveAddress(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty() || text.contains(QLatin1String("://")))
        return text;
    const QFileInfo file(QDir(QCoreApplication::applicationDirPath()), text);
    if (file.exists() && file.isFile())
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
    // The bundled demo is always meant as a file beside the program.
    if (text == builtIn(QStringLiteral("addresses"), QStringLiteral("preset1")))
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
    return text;
}

QStringList presetAddresses()
{
    QStringList addresses;
    for (const char* key : {"preset1", "preset2", "preset3"}) {
        const QString address = resolveAddress(entry("addresses", key));
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

QString siteAddress(int site)
{
    if (site < 1 || site > 7)
        return QString();
    return entry("sites", QByteArray("site" + QByteArray::number(site)).constData());
}

QString site6QueryString() { return entry("sites", "site6query"); }
QString site4DefaultUser() { return entry("sites", "site4user"); }
QString site5AuthorisationAddress() { return entry("sites", "site5auth"); }
QString site5ServiceAddress() { return entry("sites", "site5home"); }
QString updateServer() { return entry("update", "server"); }
QString updateDownloadFolder() { return entry("update", "folder"); }
QString ftpServer() { return entry("update", "ftp"); }
QString ftpUser() { return entry("update", "ftpuser"); }
QString ftpPassword() { return entry("update", "ftppassword"); }
QString homePage() { return entry("update", "home"); }
QString externalBrowser() { return entry("browser", "external"); }

QString updateFileUrl(const QString& fileName)
{
    const QString server = updateServer();
    if (server.isEmpty())
        return QString();
    return joinUrl(joinUrl(server, updateDownloadFolder()), fileName);
}

QString serverPageUrl(const QString& page)
{
    return joinUrl(updateServer(), page);
}

QString secondServerFileUrl(const QString& fileName)
{
    return joinUrl(entry("update", "second"), fileName);
}

QString ftpFileUrl(const QString& fileName)
{
    const QString server = ftpServer();
    if (server.isEmpty())
        return QString();
    QUrl url(server.contains(QLatin1String("://")) ? server : QStringLiteral("ftp://") + server);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    if (url.port() < 0)
        url.setPort(21);
    url.setUserName(ftpUser());
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + fileName);
    return url.toString();
}

int helperWaitLimitSeconds()
{
    const QString fallback = builtIn(QStringLiteral("update"), QStringLiteral("helperlimit"));
    bool ok = false;
    const int seconds = entry("update", "helperlimit").toInt(&ok);
    return ok && seconds > 0 ? seconds : fallback.toInt();
}

} // namespace ffill::AppConfig
