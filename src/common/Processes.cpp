#include "common/Processes.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace ffill {
namespace {

QString baseName(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    return QFile::decodeName(slash >= 0 ? path.mid(slash + 1) : path);
}

// The name a process is known by: its first argument's file name, else its executable's.
QString processName(const QByteArray& pidText)
{
    QFile cmdline(QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray all = cmdline.read(PATH_MAX + 1);
        const QByteArray first = all.left(all.indexOf('\0') >= 0 ? all.indexOf('\0') : all.size());
        if (!first.isEmpty())
            return baseName(first);
    }
    char target[PATH_MAX];
    const QByteArray link = QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/exe");
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0)
        return QString();
    QByteArray path(target, int(length));
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return baseName(path);
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QList<pid_t> findProcesses(const QString& imageName)
{
    QList<pid_t> found;
    if (!isPlainFileName(imageName))
        return found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        if (processName(QByteArray(entry->d_name)).compare(imageName, Qt::CaseInsensitive) == 0)
            found << pid_t(pid);
    }
    ::closedir(proc);
    return found;
}

int KillProcess(const QString& imageName)
{
    const QList<pid_t> found = findProcesses(imageName);
    if (found.isEmpty())
        return 0;
    ::kill(found.first(), SIGKILL);
    return 1;
}

bool IsProcessRunning(const QString& imageName, int moreThanOne)
{
    const qsizetype count = findProcesses(imageName).size();
    return moreThanOne == 0 ? count >= 1 : count > 1;
}

bool processAlive(pid_t pid)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and brackets, so read after the last ")".
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

} // namespace ffill
