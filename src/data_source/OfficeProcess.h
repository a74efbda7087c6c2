#pragma once
// The office process that the bridge starts for itself: its own process group, a private user
// profile, invisible, listening on a named pipe. The office program itself is started, not its
// launcher, so that it is this program's own child: it is told to end when this program ends,
// however that happens (also when this program is killed). Only processes started here, and
// offices left running on this program's own private profile, are ever ended here; an office
// the user runs is never touched.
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

    // The office program started (the office itself, in the office's program folder).
    static QString programPath();
    // The arguments given to it.
    static QStringList arguments(const QString& profileDir, const QString& pipeName);

private:
    bool launch(QString* error);
    bool groupAlive() const;
    // The office asks to be started again once it has set up a new profile: that start is
    // made here, as the office's own launcher would make it.
    bool restartWhenAsked();

    std::unique_ptr<QProcess> process_;
    qint64 groupId_ = 0;
    QString profileDir_;
    QString pipeName_;
    int restarts_ = 0;
};

// Ends every office process of this account that runs on the user profile at `profileUrl` (the
// exact "-env:UserInstallation=" argument of its command line) and waits until they are gone.
// Such an office was left running by an earlier run of this program that did not end in order;
// started afresh on the same profile, a new office would only hand its work over to it and
// exit. The profile lies in the user's own folder, so the office of a run under another
// account or home is never ended here.
// Returns how many processes were ended.
int endOfficesOnProfile(const QString& profileUrl);

// The argument that names the office's user profile.
QString profileArgument(const QString& profileUrl);

// Ends the office processes that this program started and that still run
// (the stand-in for ending "Excel.exe"). Returns whether one was ended.
bool killOwnOffice();

} // namespace ffill
