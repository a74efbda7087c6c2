#include "main_window/VersionCheck.h"

#include <QDir>
#include <QFile>

#include "common/DownloadFile.h"
#include "common/LegacyText.h"

namespace ffill {

QString versionLine(const QByteArray& bytes)
{
    const QString text = decodeLegacyText(bytes);
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

VersionAnswer checkVersion(const QString& url, const QString& dataDir, const QString& ownVersion,
                           int timeoutMs)
{
    const QString path = QDir(dataDir).filePath(kVersionFile);
    if (!DownloadFile(url, path, timeoutMs))
        return VersionAnswer::NoAnswer;

    // A file that cannot be opened, even at a second try, reads as an empty line.
    QFile file(path);
    QString line;
    if (file.open(QIODevice::ReadOnly) || file.open(QIODevice::ReadOnly)) {
        line = versionLine(file.readAll());
        file.close();
    }
    QFile::remove(path);
    return trimBlanks(line) == ownVersion ? VersionAnswer::Same : VersionAnswer::Differs;
}

} // namespace ffill
