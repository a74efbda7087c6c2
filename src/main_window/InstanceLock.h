#pragma once
// The per-user lock file that marks a running instance of the program. The program holds it
// for its whole run; a second start finds it taken and ends. The input helper watches it to
// end together with the program.
#include <QDir>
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

} // namespace ffill
