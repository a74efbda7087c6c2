#include "data_source/OfficeProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <mutex>
#include <set>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef FFILL_OFFICE_PROGRAM_DIR
#define FFILL_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

namespace ffill {

namespace {

// The exit code by which the office asks its launcher to start it again.
constexpr int kRestartRequested = 81;
constexpr int kMostRestarts = 3;

// Process groups of the offices started by this program, for killOwnOffice().
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::set<qint64>& startedGroups()
{
    static std::set<qint64> groups;
    return groups;
}

// Whether a live (not yet ended) process belongs to the group. Ended processes that nobody
// has reaped yet still answer signals, so the process table is read instead.
bool groupExists(qint64 groupId)
{
    if (groupId <= 0)
        return false;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid pgrp ...": the command may hold blanks, so parse after ')'.
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 3)
            continue;
        const char state = fields[0].isEmpty() ? '?' : fields[0].at(0);
        if (fields[2].toLongLong() == groupId && state != 'Z' && state != 'X')
            return true;
    }
    return false;
}

// Kills every process of the group and waits (at most a few seconds) until they are gone, so
// that the caller sees the office ended. Returns whether a process of the group was alive.
bool killGroup(qint64 groupId)
{
    if (!groupExists(groupId))
        return false;
    ::killpg(static_cast<pid_t>(groupId), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    while (groupExists(groupId) && clock.elapsed() < 3000)
        QThread::msleep(10);
    return true;
}

} // namespace

OfficeProcess::OfficeProcess() = default;

OfficeProcess::~OfficeProcess()
{
    kill();
}

QString OfficeProcess::programPath()
{
    return QStringLiteral(FFILL_OFFICE_PROGRAM_DIR "/soffice.bin");
}

QString profileArgument(const QString& profileUrl)
{
    return QStringLiteral("-env:UserInstallation=") + profileUrl;
}

QStringList OfficeProcess::arguments(const QString& profileDir, const QString& pipeName)
{
    const QString profileUrl = QUrl::fromLocalFile(QDir(profileDir).absolutePath()).toString(QUrl::FullyEncoded);
    return {profileArgument(profileUrl),
            QStringLiteral("--invisible"),
            QStringLiteral("--norestore"),
            QStringLiteral("--nologo"),
            QStringLiteral("--nodefault"),
            QStringLiteral("--nolockcheck"),
            QStringLiteral("--accept=pipe,name=") + pipeName + QStringLiteral(";urp;StarOffice.ComponentContext")};
}

bool OfficeProcess::start(const QString& profileDir, const QString& pipeName, QString* error)
{
    kill();
    QDir().mkpath(profileDir);
    profileDir_ = profileDir;
    pipeName_ = pipeName;
    restarts_ = 0;
    return launch(error);
}

bool OfficeProcess::launch(QString* error)
{
    process_ = std::make_unique<QProcess>();
    process_->setProgram(programPath());
    process_->setArguments(arguments(profileDir_, pipeName_));
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    // What the office's launcher would set: documents are locked against other programs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SAL_ENABLE_FILE_LOCKING"), QStringLiteral("1"));
    process_->setProcessEnvironment(environment);
    // Its own process group, so that the office and whatever it starts end together; and it is
    // killed when this program ends, also when this program is killed and cannot end it.
    const pid_t parent = ::getpid();
    process_->setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // This program may have ended before the request above was made.
        if (::getppid() != parent)
            ::_exit(1);
    });
    process_->start();
    if (!process_->waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("cannot start %1: %2").arg(programPath(), process_->errorString());
        process_.reset();
        return false;
    }
    groupId_ = process_->processId();
    std::lock_guard<std::mutex> lock(registryMutex());
    startedGroups().insert(groupId_);
    return true;
}

bool OfficeProcess::restartWhenAsked()
{
    if (!process_ || restarts_ >= kMostRestarts)
        return false;
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(1000))
        return false;
    if (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != kRestartRequested)
        return false;
    ++restarts_;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        startedGroups().erase(groupId_);
    }
    groupId_ = 0;
    return launch(nullptr);
}

bool OfficeProcess::groupAlive() const
{
    return groupExists(groupId_);
}

bool OfficeProcess::isRunning()
{
    if (!process_ || groupId_ <= 0)
        return false;
    return groupAlive() || (restartWhenAsked() && groupAlive());
}

qint64 OfficeProcess::processId() const
{
    return groupId_;
}

bool OfficeProcess::waitForExit(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (isRunning()) {
        if (clock.elapsed() >= msecs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool OfficeProcess::kill()
{
    bool ended = false;
    if (groupId_ > 0) {
        ended = killGroup(groupId_);
        if (process_)
            process_->waitForFinished(3000);
        std::lock_guard<std::mutex> lock(registryMutex());
        startedGroups().erase(groupId_);
    }
    process_.reset();
    groupId_ = 0;
    return ended;
}

int endOfficesOnProfile(const QString& profileUrl)
{
    const QByteArray wanted = profileArgument(profileUrl).toLocal8Bit();
    const qint64 self = ::getpid();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == self || QFileInfo(QStringLiteral("/proc/") + entry).ownerId() != ::geteuid())
            continue;
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The arguments, each ended by a NUL; only an argument equal to the profile's counts.
        if (cmdline.readAll().split('\0').contains(wanted))
            found << pid;
    }
    for (qint64 pid : std::as_const(found))
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    QElapsedTimer clock;
    clock.start();
    const auto anyAlive = [&found] {
        for (qint64 pid : std::as_const(found)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (close > 0 && line.mid(close + 2, 1) != "Z")
                return true;
        }
        return false;
    };
    while (anyAlive() && clock.elapsed() < 5000)
        QThread::msleep(20);
    return int(found.size());
}

bool killOwnOffice()
{
    std::set<qint64> groups;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        groups = startedGroups();
    }
    bool ended = false;
    for (qint64 group : groups)
        ended = killGroup(group) || ended;
    return ended;
}

} // namespace ffill
