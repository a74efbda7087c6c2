// Every kind of file the program writes, written on a small file system that then fills up:
// the first version is written owner-only, the second fails, and the first stays byte for
// byte, with nothing half-written left beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "common/DownloadFile.h"
#include "common/LegacyText.h"
#include "common/SafeFile.h"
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

    folder.fill();
    EXPECT_FALSE(UserSettings::write(QStringLiteral("FrameN"), kLong));
    EXPECT_EQ(failures, QStringList{path});
    EXPECT_EQ(fileBytes(path), earlier);
    EXPECT_EQ(UserSettings::read(QStringLiteral("FrameN")), QStringLiteral("2"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("PWD")), QStringLiteral("s,e;c=r\"e t "));
    UserSettings::setWriteFailureHandler(nullptr);
}

} // namespace
