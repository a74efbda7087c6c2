#include "common/DownloadRequest.h"

namespace ffill {

namespace {

QString flagWord(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A number as the old print statement wrote it: a sign place and a trailing blank.
QString printedNumber(qint16 value)
{
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(int(value)))
        + QLatin1Char(' ');
}

bool readFlag(const QString& line, bool* value)
{
    const QString word = line.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        *value = true;
    else if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        *value = false;
    else
        return false;
    return true;
}

} // namespace

QStringList downloadRequestLines(const QString& fileList, const QString& title, bool flag1,
                                 bool flag2, bool flag3, qint16 waitFlag)
{
    QStringList pieces = (fileList + QLatin1Char('|')).split(QLatin1Char('|'));
    pieces.removeLast();
    QStringList lines{printedNumber(waitFlag), title, flagWord(flag1), flagWord(flag2), flagWord(flag3)};
    return lines + pieces;
}

bool parseDownloadRequest(const QStringList& lines, DownloadRequest* request)
{
    if (lines.size() < 5)
        return false;
    DownloadRequest read;
    bool numberOk = false;
    read.waitFlag = lines[0].trimmed().toShort(&numberOk);
    if (!numberOk)
        return false;
    read.title = lines[1];
    for (int i = 0; i < 3; ++i) {
        if (!readFlag(lines[2 + i], &read.flags[i]))
            return false;
    }
    for (int i = 5; i + 1 < lines.size(); i += 2)
        read.items << DownloadItem{lines[i], lines[i + 1]};
    *request = read;
    return true;
}

} // namespace ffill
