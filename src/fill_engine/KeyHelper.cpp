#include "fill_engine/KeyHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "common/MessageService.h"
#include "common/Processes.h"

namespace ffill {

bool provideKeyHelper(const QString& programDir, const QString& dataDir)
{
    const QString program = QDir(dataDir).filePath(kKeyHelperProgram);
    if (!QFileInfo::exists(program))
        QFile::copy(QDir(programDir).filePath(kKeyHelperPackage), program);
    if (!QFileInfo::exists(program))
        return false;
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

bool startKeyHelper(const QString& dataDir)
{
    const QString program = QDir(dataDir).filePath(kKeyHelperProgram);
    const bool started = QProcess::startDetached(program, {kKeyHelperArgument}, dataDir);
    Messages::trace(QStringLiteral("start"), program + QLatin1Char(' ') + kKeyHelperArgument);
    return started;
}

void endKeyHelper(const QString& dataDir)
{
    KillProcess(kKeyHelperProgram, dataDir);
}

} // namespace ffill
