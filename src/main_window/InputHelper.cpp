#include "main_window/InputHelper.h"

#include <QDir>

#include "common/ShippedHelper.h"

namespace ffill {

bool provideInputHelper(const QString& programDir, const QString& dataDir)
{
    return provideShippedHelper(programDir, dataDir, kInputHelperPackage, kInputHelperProgram);
}

QString missingInputHelperText(const QString& programDir)
{
    return QStringLiteral("文件输入助手程序未找到，网页中的文件上传栏将无法填写！\r\n")
        + missingHelperLine(QDir(programDir).filePath(kInputHelperPackage));
}

} // namespace ffill
