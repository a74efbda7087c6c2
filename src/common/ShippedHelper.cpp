#include "common/ShippedHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/SafeFile.h"

namespace ffill {

namespace {

bool sameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

} // namespace

bool provideShippedHelper(const QString& programDir, const QString& dataDir, const QString& shippedName,
                          const QString& programName)
{
    const QString shipped = QDir(programDir).filePath(shippedName);
    const QString program = QDir(dataDir).filePath(programName);
    if (!QFileInfo(shipped).isFile()) {
        QFile::remove(program);
        return false;
    }
    if (QFileInfo(program).isExecutable() && sameContent(shipped, program))
        return true;
    if (copyFileSafely(shipped, program, nullptr, kOwnerOnlyProgram, Permissions::Exactly))
        return true;
    QFile::remove(program);
    return false;
}

QString missingHelperLine(const QString& shippedPath)
{
    return QStringLiteral("缺少：%1（它随本程序一同构建，请重新构建或安装本程序：bash scripts/build.sh）")
        .arg(QDir::toNativeSeparators(shippedPath));
}

} // namespace ffill
