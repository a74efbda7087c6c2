// Every kind of file the program writes, written on a small file system that then fills up:
// the first version is written owner-only, the second fails, and the first stays byte for
// byte, with nothing half-written left beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "common/DownloadFile.h"
#include "common/LegacyText.h"
#include "common/SafeFile.h"
#include "common/ShippedHelper.h"
#include "common/UserSettings.h"
#include "data_source/ResultJournal.h"
#include "data_source/SubmittedRows.h"
#include "support/FullFolder.h"
#include "support/ServerThread.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// More than the free rest of a file's last block: an append needs a new block.
const QString kLong(9000, QLatin1Char('x'));

TEST(SafeWrites, OnAFullDiskEveryWriterFailsAndKeepsTheEarlierFile)
{
    ServerThread server;
    server.start();
    HttpResponse first;
    first.body = "first version";
    HttpResponse second;
    second.body = kLong.toUtf8();
    server.change([&](LoopbackServer& s) {
        s.setResponse(QStringLiteral("/first"), first);
        s.setResponse(QStringLiteral("/second"), second);
    });

    QTemporaryDir sources;
    writeFileSafely(QDir(sources.path()).filePath("1"), "template");
    writeFileSafely(QDir(sources.path()).filePath("2"), kLong.toUtf8());

    struct Case {
        const char* name;
        QString file;  // in the folder
        std::function<bool(const FullFolder&, int version)> write;
    };
    const QString book = QStringLiteral("book.xlsx");
    const Case cases[] = {
        {"a file replaced whole", "config.ini",
         [](const FullFolder& f, int v) { return writeFileSafely(f.filePath("config.ini"), QByteArray(v == 1 ? "one" : "two")); }},
        {"legacy lines (request file, station defaults, a new failed list)", "DLInfo.txt",
         [](const FullFolder& f, int v) { return writeLegacyLines(f.filePath("DLInfo.txt"), {v == 1 ? "-1 " : "-2 ", "title"}); }},
        {"legacy lines appended (the failed list)", "list.txt",
         [](const FullFolder& f, int v) { return writeLegacyLines(f.filePath("list.txt"), {v == 1 ? QStringLiteral("row") : kLong}, true); }},
        {"the submitted rows", "SubmittedRows.txt",
         [](const FullFolder& f, int v) { return keepSubmittedRow(f.path(), QStringLiteral("/tmp/book.xlsx"), {v + 4, 3}); }},
        {"the results journal", resultJournalPath(book),
         [book](const FullFolder& f, int v) {
             return appendJournalEntry(f.filePath(book), {2 + v, 5, v == 1 ? QStringLiteral("成功") : kLong});
         }},
        {"a download", "Korvenfield.rar",
         [&server](const FullFolder& f, int v) {
             return DownloadFile(server.url(v == 1 ? QStringLiteral("/first") : QStringLiteral("/second")),
                                 f.filePath("Korvenfield.rar"));
         }},
        {"a copy", "copy.xls",
         [&sources](const FullFolder& f, int v) {
             return copyFileSafely(QDir(sources.path()).filePath(QString::number(v)), f.filePath("copy.xls"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullFolder folder;
        if (!folder.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
        const QString target = folder.filePath(QFileInfo(c.file).fileName());
        ASSERT_TRUE(c.write(folder, 1));
        EXPECT_EQ(fileMode(target), 0600) << "files that hold rows or settings are owner-only";
        const QByteArray earlier = fileBytes(target);
        ASSERT_FALSE(earlier.isEmpty());
        const QStringList names = folder.names();

        folder.fill();
        EXPECT_FALSE(c.write(folder, 2));
        EXPECT_EQ(fileBytes(target), earlier);
        EXPECT_EQ(folder.names(), names) << "no part of the new file is left";
    }
}

TEST(SafeWrites, SettingsOnAFullDiskAreReportedAndKept)
{
    const QString path = UserSettings::filePath();
    FullFolder folder(QFileInfo(path).absolutePath());
    if (!folder.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    QStringList failures;
    UserSettings::setWriteFailureHandler([&](const QString& failed) { failures << failed; });

    ASSERT_TRUE(UserSettings::write(QStringLiteral("FrameN"), QStringLiteral("2")));
    ASSERT_TRUE(UserSettings::write(QStringLiteral("PWD"), QStringLiteral("s,e;c=r\"e t ")));
    EXPECT_EQ(fileMode(path), 0600);
    const QByteArray earlier = fileBytes(path);
    const QStringList names = folder.names();

    // One key, and a login's keys written together: neither reaches the file, which stays as
    // it was, and the keys read back as the file holds them.
    folder.fill();
    EXPECT_FALSE(UserSettings::write(QStringLiteral("FrameN"), kLong));
    EXPECT_FALSE(UserSettings::write({{QStringLiteral("CusmUser"), kLong},
                                      {QStringLiteral("CusmPwd"), QStringLiteral("new")},
                                      {QStringLiteral("PWD"), QStringLiteral("new")}}));
    EXPECT_EQ(failures, QStringList({path, path}));
    EXPECT_EQ(fileBytes(path), earlier);
    EXPECT_EQ(folder.names(), names) << "no part of a new file is left";
    EXPECT_EQ(UserSettings::read(QStringLiteral("FrameN")), QStringLiteral("2"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("PWD")), QStringLiteral("s,e;c=r\"e t "));
    EXPECT_EQ(UserSettings::read(QStringLiteral("CusmUser"), QStringLiteral("none")), QStringLiteral("none"));
    UserSettings::setWriteFailureHandler(nullptr);
}

// A file the user made readable to others stays so when the program replaces it; the program's
// helper programs get their own bits whatever the file they replace had.
TEST(SafeWrites, AReplacedFileKeepsItsPermissionBitsButAHelperProgramGetsItsOwn)
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath(QStringLiteral("Helper.dll"));
    ASSERT_TRUE(writeFileSafely(shipped, "#!/bin/sh\n"));
    struct Case {
        const char* name;
        QString file;
        std::function<bool()> write;
    };
    const QString settings = UserSettings::filePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    const Case cases[] = {
        {"a file replaced whole", dir.filePath("config.ini"), [&] { return writeFileSafely(dir.filePath("config.ini"), "new"); }},
        {"a copy", dir.filePath("copy.xls"), [&] { return copyFileSafely(shipped, dir.filePath("copy.xls")); }},
        {"the settings", settings, [] { return UserSettings::write(QStringLiteral("FrameN"), QStringLiteral("3")); }},
    };
    for (const Case& c : cases) {
        for (const int mode : {0644, 0640, 0604}) {
            SCOPED_TRACE(std::string(c.name) + " over " + QString::number(mode, 8).toStdString());
            const QByteArray old = "[Default]\nFrameN=0\n";
            ASSERT_TRUE(writeFileSafely(c.file, old));
            ASSERT_EQ(::chmod(QFile::encodeName(c.file).constData(), mode_t(mode)), 0);
            EXPECT_TRUE(c.write());
            EXPECT_NE(fileBytes(c.file), old);
            EXPECT_EQ(fileMode(c.file), mode);
        }
        QFile::remove(c.file);
    }

    // A program of unknown origin, open to everyone, where the helper's copy goes.
    const QString program = dir.filePath(QStringLiteral("Helper.exe"));
    ASSERT_TRUE(writeFileSafely(program, "stranger"));
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0777), 0);
    ASSERT_TRUE(provideShippedHelper(dir.path(), dir.path(), QStringLiteral("Helper.dll"), QStringLiteral("Helper.exe")));
    EXPECT_EQ(fileBytes(program), fileBytes(shipped));
    EXPECT_EQ(fileMode(program), 0700);
}

// What a program killed while it wrote leaves behind goes, and only that: the safe writer's
// new files ("<name>.new-" and six letters or digits) of the files the program writes there;
// a name of that pattern for any other file is the user's, and so are names that only look
// alike, links, folders and other files.
TEST(SafeWrites, StaleTemporariesOfTheProgramGoAndNothingElse)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"SubmittedRows.txt.new-Ab12Cd", true},
        {"失败的志愿者记录名单.txt.new-000000", true},
        {".hidden.new-zzzzzz", true},
        {"SubmittedRows.txt.new-Ab12C", false},
        {"SubmittedRows.txt.new-Ab12Cd7", false},
        {"SubmittedRows.txt.new-Ab12Cd.bak", false},
        {"SubmittedRows.txt.new-Ab_2Cd", false},
        {".new-Ab12Cd", false},
        {"Korvenfield.ini.Xy12Zw", false},
        {"report.txt", false},
        {"客户名单.xlsx.new-backup", false},
        {"x.new-design", false},
        {"y.new-123456", false},
        {"notes.txt.new-Ab12Cd", false},
    };
    const QStringList own = {"SubmittedRows.txt", "失败的志愿者记录名单.txt", ".hidden", "report.txt"};
    const auto isOwnFile = [&own](const QString& name) { return own.contains(name); };
    for (const auto& c : cases)
        ASSERT_TRUE(writeFileSafely(dir.filePath(QString::fromUtf8(c.name)), "left"));
    // A folder and a link of that pattern are none of the program's files.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.new-Ab12Cd"));
    ASSERT_TRUE(QFile::link(dir.filePath("report.txt"), dir.filePath("link.new-Ab12Cd")));

    EXPECT_EQ(removeStaleTemporaries(dir.path(), [&](const QString& name) { return isTemporaryOf(name, isOwnFile); }),
              3);
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromUtf8(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.new-Ab12Cd")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("link.new-Ab12Cd")).isSymLink());
    EXPECT_EQ(replacedFileName(QStringLiteral("SubmittedRows.txt.new-Ab12Cd")), QStringLiteral("SubmittedRows.txt"));
}

} // namespace
