#pragma once
// Facts about a process that owns a window, read from the proc file system.
#include <QString>

#include <sys/types.h>

namespace ffill {

// The full path of the process's executable; "" when it cannot be read.
QString executablePath(pid_t pid);

// The command line of every running process whose executable has that file name (case
// ignored), this process included, each as its arguments joined by blanks and followed by
// CR LF, in the order of the process list; "" when none has.
QString commandLinesOf(const QString& executableName);

} // namespace ffill
