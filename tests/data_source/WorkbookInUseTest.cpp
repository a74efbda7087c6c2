// The in-use test of a workbook: lock files and file locks, without changing the workbook.
#include "data_source/WorkbookInUse.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace ffill {
namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(WorkbookInUse, LockFileOfAnotherOfficeOrAFileLockMeansInUseAndNothingChanges)
{
    QTemporaryDir folder;
    const QString book = QDir(folder.path()).filePath(QStringLiteral("数据 源.xlsx"));
    writeFile(book, QByteArray("PK workbook bytes"));
    const QDateTime modified = QFileInfo(book).lastModified();
    const QString ownProfile = QStringLiteral("file:///home/u/.local/share/ffill/office-profile");

    EXPECT_EQ(officeLockFilePath(book), QDir(folder.path()).filePath(QStringLiteral(".~lock.数据 源.xlsx#")));
    EXPECT_FALSE(isWorkbookInUse(book, ownProfile));

    const QString lock = officeLockFilePath(book);
    writeFile(lock, ",someone,desk,01.02.2024 10:00,file:///home/someone/.config/libreoffice/4;");
    EXPECT_TRUE(isWorkbookInUse(book));
    EXPECT_TRUE(isWorkbookInUse(book, ownProfile));
    writeFile(lock, QByteArray(",u,vm,01.02.2024 10:00,") + ownProfile.toUtf8() + ";");
    EXPECT_FALSE(isWorkbookInUse(book, ownProfile));
    EXPECT_TRUE(isWorkbookInUse(book));
    QFile::remove(lock);

    // A lock on the file itself, held through another open description of it.
    const int fd = ::open(QFile::encodeName(book).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock hold = {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &hold), 0);
    EXPECT_TRUE(isWorkbookInUse(book, ownProfile));
    ::close(fd);
    EXPECT_FALSE(isWorkbookInUse(book, ownProfile));

    QFile check(book);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("PK workbook bytes"));
    EXPECT_EQ(QFileInfo(book).lastModified(), modified);
}

} // namespace
} // namespace ffill
