#pragma once
// The office process that the bridge starts for itself: its own process group, a private user
// profile, invisible, listening on a named pipe. Only processes started here are ever ended
// here; an office the user runs is never touched.
#include <QString>
#include <memory>

class QProcess;

namespace ffill {

class OfficeProcess {
public:
    OfficeProcess();
    ~OfficeProcess(); // ends the process group when it still runs
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts the office with the user profile in `profileDir` and a pipe named `pipeName`.
    bool start(const QString& profileDir, const QString& pipeName, QString* error = nullptr);
    bool isRunning();
    // Process id of the started launcher (the leader of the office's process group); 0 when none.
    qint64 processId() const;
    // Waits up to `msecs` for the whole process group to end.
    bool waitForExit(int msecs);
    // Ends every process of the group at once (SIGKILL). Returns whether something ran.
    bool kill();

    // The office program started (the launcher in the office's program folder).
    static QString programPath();
    // The arguments given to it.
    static QStringList arguments(const QString& profileDir, const QString& pipeName);

private:
    bool groupAlive() const;
    std::unique_ptr<QProcess> process_;
    qint64 groupId_ = 0;
};

// Ends the office processes that this program started and that still run
// (the stand-in for ending "Excel.exe"). Returns whether one was ended.
bool killOwnOffice();

} // namespace ffill
