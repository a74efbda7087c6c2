#include "fill_engine/KeyHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/ShippedHelper.h"

namespace ffill {

bool provideKeyHelper(const QString& programDir, const QString& dataDir)
{
    return provideShippedHelper(programDir, dataDir, kKeyHelperPackage, kKeyHelperProgram);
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
