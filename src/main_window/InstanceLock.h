#pragma once
// The per-user lock file that marks a running instance of the program. The program holds it
// for its whole run; a second start finds it taken and ends. The input helper watches it to
// end together with the program.
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>

#include <unistd.h>

namespace ffill {

inline QString instanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::temp().filePath(QStringLiteral("ffill-%1").arg(getuid()));
        QDir().mkpath(folder);
    }
    return QDir(folder).filePath(QStringLiteral("ffill.lock"));
}

// Takes the instance lock; true when another running instance holds it. A lock file that
// cannot be made at all (runtime folder missing, unwritable or read-only) is no sign of
// another instance: the program then runs without the guard rather than not at all.
inline bool anotherInstanceHolds(QLockFile& lock)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return false;
    return lock.error() == QLockFile::LockFailedError;
}

} // namespace ffill
