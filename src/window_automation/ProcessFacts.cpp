#include "window_automation/ProcessFacts.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace ffill {
namespace {

QString baseName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString commandLine(const QByteArray& pidText)
{
    QFile file(QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray all = file.readAll();
    if (all.endsWith('\0'))
        all.chop(1);
    all.replace('\0', ' ');
    return QString::fromLocal8Bit(all);
}

} // namespace

QString executablePath(pid_t pid)
{
    if (pid <= 0)
        return QString();
    char target[PATH_MAX];
    const QByteArray link = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + QByteArrayLiteral("/exe");
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0)
        return QString();
    QByteArray path(target, int(length));
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return QFile::decodeName(path);
}

QString commandLinesOf(const QString& executableName)
{
    QString result;
    if (executableName.isEmpty())
        return result;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return result;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const QString path = executablePath(pid_t(pid));
        if (path.isEmpty() || baseName(path).compare(executableName, Qt::CaseInsensitive) != 0)
            continue;
        result += commandLine(QByteArray(entry->d_name)) + QStringLiteral("\r\n");
    }
    ::closedir(proc);
    return result;
}

} // namespace ffill
