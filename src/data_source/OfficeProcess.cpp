#include "data_source/OfficeProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <mutex>
#include <set>
#include <sys/types.h>
#include <unistd.h>

#ifndef FFILL_OFFICE_PROGRAM_DIR
#define FFILL_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

namespace ffill {

namespace {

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
    return QStringLiteral(FFILL_OFFICE_PROGRAM_DIR "/soffice");
}

QStringList OfficeProcess::arguments(const QString& profileDir, const QString& pipeName)
{
    const QString profileUrl = QUrl::fromLocalFile(QDir(profileDir).absolutePath()).toString(QUrl::FullyEncoded);
    return {QStringLiteral("-env:UserInstallation=") + profileUrl,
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
    process_ = std::make_unique<QProcess>();
    process_->setProgram(programPath());
    process_->setArguments(arguments(profileDir, pipeName));
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so that the launcher and the office it starts end together.
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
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

bool OfficeProcess::groupAlive() const
{
    return groupExists(groupId_);
}

bool OfficeProcess::isRunning()
{
    if (!process_ || groupId_ <= 0)
        return false;
    return groupAlive();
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
