#include "common/Processes.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <cstdlib>

namespace ffill {
namespace {

QString baseName(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    return QFile::decodeName(slash >= 0 ? path.mid(slash + 1) : path);
}

QByteArray firstArgument(const QByteArray& pidText)
{
    QFile cmdline(QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray all = cmdline.read(PATH_MAX + 1);
    return all.left(all.indexOf('\0') >= 0 ? all.indexOf('\0') : all.size());
}

QByteArray executablePath(const QByteArray& pidText)
{
    char target[PATH_MAX];
    const QByteArray link = QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/exe");
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    if (length <= 0)
        return QByteArray();
    QByteArray path(target, int(length));
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    return path;
}

// The name a process is known by: its first argument's file name, else its executable's.
QString processName(const QByteArray& pidText)
{
    const QByteArray first = firstArgument(pidText);
    return baseName(first.isEmpty() ? executablePath(pidText) : first);
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Whether the process's program lies in `folder` (canonical): its first argument when that names
// the program by a full path, else its executable.
bool startedFrom(const QByteArray& pidText, const QString& folder)
{
    const QByteArray first = firstArgument(pidText);
    const QByteArray path = first.startsWith('/') ? first : executablePath(pidText);
    return !path.isEmpty() && canonicalFolder(QFileInfo(QFile::decodeName(path)).absolutePath()) == folder;
}

bool anyRunning(const QList<pid_t>& pids)
{
    for (pid_t pid : pids) {
        if (processAlive(pid))
            return true;
    }
    return false;
}

bool waitForEnd(const QList<pid_t>& pids, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (anyRunning(pids)) {
        if (clock.elapsed() >= limitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Whether a command line holds `argument` whole. Programs that rename their processes (a
// browser's helpers) leave one text with the arguments separated by blanks.
bool holdsArgument(const QByteArray& cmdline, const QByteArray& argument)
{
    for (qsizetype at = cmdline.indexOf(argument); at >= 0; at = cmdline.indexOf(argument, at + 1)) {
        const qsizetype end = at + argument.size();
        const bool startsWhole = at == 0 || cmdline.at(at - 1) == '\0' || cmdline.at(at - 1) == ' ';
        const bool endsWhole = end == cmdline.size() || cmdline.at(end) == '\0' || cmdline.at(end) == ' ';
        if (startsWhole && endsWhole)
            return true;
    }
    return false;
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The processes (our own excepted) for which matches(pid as text, pid) holds, in the order of
// the process list.
QList<pid_t> processesWhere(const std::function<bool(const QByteArray&, pid_t)>& matches)
{
    QList<pid_t> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self)
            continue;
        if (matches(QByteArray(entry->d_name), pid_t(pid)))
            found << pid_t(pid);
    }
    ::closedir(proc);
    return found;
}

} // namespace

QList<pid_t> findProcesses(const QString& imageName, const QString& folder)
{
    if (!isPlainFileName(imageName))
        return {};
    const QString inFolder = folder.isEmpty() ? QString() : canonicalFolder(folder);
    return processesWhere([&](const QByteArray& pidText, pid_t) {
        return processName(pidText).compare(imageName, Qt::CaseInsensitive) == 0
            && (inFolder.isEmpty() || startedFrom(pidText, inFolder));
    });
}

int KillProcess(const QString& imageName, const QString& folder)
{
    const QList<pid_t> found = findProcesses(imageName, folder);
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

QList<pid_t> findProcessesWithArgument(const QString& argument)
{
    const QByteArray wanted = QFile::encodeName(argument);
    if (wanted.isEmpty())
        return {};
    return processesWhere([&](const QByteArray& pidText, pid_t pid) {
        QFile cmdline(QByteArrayLiteral("/proc/") + pidText + QByteArrayLiteral("/cmdline"));
        return cmdline.open(QIODevice::ReadOnly) && holdsArgument(cmdline.readAll(), wanted) && processAlive(pid);
    });
}

bool waitForProcessesToEnd(const QList<pid_t>& pids, int limitMs)
{
    return waitForEnd(pids, limitMs);
}

bool endProcesses(const QList<pid_t>& pids, int graceMs)
{
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    if (waitForEnd(pids, graceMs))
        return true;
    for (pid_t pid : pids) {
        if (processAlive(pid))
            ::kill(pid, SIGKILL);
    }
    return waitForEnd(pids, 2000);
}

} // namespace ffill
