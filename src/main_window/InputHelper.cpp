#include "main_window/InputHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/DownloadFile.h"

namespace ffill {

bool provideInputHelper(const QString& programDir, const QString& dataDir,
                        const QString& packageUrl)
{
    const QString shipped = QDir(programDir).filePath(kInputHelperPackage);
    const QString fetched = QDir(dataDir).filePath(kInputHelperPackage);
    const QString program = QDir(dataDir).filePath(kInputHelperProgram);

    if (!QFileInfo::exists(shipped) && !packageUrl.isEmpty())
        DownloadFile(packageUrl, fetched);
    if (!QFileInfo::exists(shipped) && !QFileInfo::exists(fetched))
        return false;

    if (!QFileInfo::exists(program)) {
        if (!QFile::copy(shipped, program))
            QFile::copy(fetched, program);
    }
    if (QFileInfo::exists(program)) {
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner
                                           | QFileDevice::ExeUser);
    }
    return true;
}

} // namespace ffill
