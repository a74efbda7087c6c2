#pragma once
// Finding and ending processes by their executable's file name, over the proc file system.
//
// A process's name is the file name (without folder) of its first argument, or, when it has
// none, of its executable link. Names are compared whole, ignoring case; a name that holds a
// folder, or a part of a file name, matches nothing. Our own process never matches. The short
// command name of the kernel is not used: it is cut at 15 characters ("LSDownloader.exe").
#include <QList>
#include <QString>

#include <sys/types.h>

namespace ffill {

// The matching processes in the order the process list gives them. With a folder, only those
// whose program lies in that folder: the program's own helpers, started from the user's own folder,
// and never a same-named program that another installation (or another test) started elsewhere.
QList<pid_t> findProcesses(const QString& imageName, const QString& folder = QString());

// Ends (SIGKILL) the first process of that name (in that folder, when one is given) and returns
// 1, also when the signal could not be sent; 0 when none runs. Only one process is ended even
// when several match, and the call does not wait for it to disappear.
int KillProcess(const QString& imageName, const QString& folder = QString());

// moreThanOne 0: whether at least one such process runs; any other value: at least two.
// False on any failure.
bool IsProcessRunning(const QString& imageName, int moreThanOne);

// Whether the process `pid` exists and has not ended (an ended process that its parent has
// not collected yet counts as ended).
bool processAlive(pid_t pid);

// The running processes (our own excepted) whose command line holds `argument` as one whole
// argument (also in the single line of blank-separated arguments that a process which renamed
// itself shows), in the order the process list gives them. Ended processes that nobody has
// reaped yet do not count.
QList<pid_t> findProcessesWithArgument(const QString& argument);

// Waits up to `limitMs` for the processes to end by themselves; answers whether they all did.
bool waitForProcessesToEnd(const QList<pid_t>& pids, int limitMs);

// Asks each process to end (SIGTERM), waits up to `graceMs` for them to go, then kills
// (SIGKILL) those left and waits a moment more. Answers whether all of them are gone.
bool endProcesses(const QList<pid_t>& pids, int graceMs);

} // namespace ffill
