// Closing the main window: the question, Cancel keeping everything, and OK cleaning up the
// input helper, the workbook and the office before the program ends, also from inside a
// pause of another handler. The final end of the process is replaced by a recorder here, so
// the test can look at everything up to it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>

#include "support/FullFolder.h"
#include "support/UiDriver.h"
#include "common/UserSettings.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SourceWorkbook.h"
#include "main_window/Shutdown.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// Whether a live process (not a zombie) of the process group `group` still exists.
bool processGroupAlive(qint64 group)
{
    if (group <= 0)
        return false;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks, so read after ")".
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z" && fields[0] != "X")
            return true;
    }
    return false;
}

// What the program looked like when it would have ended.
struct EndSnapshot {
    int ends = 0;
    bool windowVisible = true;
    bool waitsEnded = false;
    bool helperExists = true;
    bool officeAlive = true;
    bool bookDirty = true;
};

class Shutdown : public testing::Test {
protected:
    void SetUp() override { clearShutdownRequest(); }
    void TearDown() override
    {
        setProgramEnd(nullptr);
        clearShutdownRequest();
    }

    // Records the state at the end; `office` is the office's process group (0: none).
    void recordEnd(FFill& w, qint64 office = 0)
    {
        end = EndSnapshot();
        setProgramEnd([this, &w, office] {
            ++end.ends;
            end.windowVisible = w.isVisible();
            end.waitsEnded = shutdownRequested();
            end.helperExists = QFileInfo::exists(helperPath(w));
            end.officeAlive = processGroupAlive(office);
            end.bookDirty = w.BookDirty;
        });
    }
    static QString helperPath(const FFill& w) { return QDir(w.UserDir).filePath(QStringLiteral("Keyfeeder.exe")); }

    // The window's own office started with the workbook `book` open as the data source.
    static void holdWorkbook(FFill& w, const QString& book)
    {
        w.XlsApp = std::make_unique<OfficeApp>(w.UserDir);
        ASSERT_TRUE(w.XlsApp->start()) << w.XlsApp->lastError().toStdString();
        w.XlsBook = w.XlsApp->openWorkbook(book);
        ASSERT_TRUE(w.XlsBook);
        w.LXls->setText(book);
    }

    EndSnapshot end;
};

TEST_F(Shutdown, TheQuestionInsideAPauseCancelKeepsTheWindowOkEndsEveryWaitAndTheProgram)
{
    UiDriver ui;
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    recordEnd(w);
    ASSERT_TRUE(QFileInfo::exists(helperPath(w)));
    // A workbook path that no longer exists and no office: nothing to save, nothing fails.
    w.LXls->setText(QDir(ui.tempDir()).filePath(QStringLiteral("gone.xlsx")));
    ui.clearTrace();

    // Cancel, asked while a handler pauses: the pause runs its full time, the window stays,
    // only the hand-over setting is already empty.
    UserSettings::write(QStringLiteral("File"), QStringLiteral("/tmp/photo.jpg"));
    ui.answer(QStringLiteral("cancel"));
    bool closed = true;
    QTimer::singleShot(100, &w, [&] { closed = w.close(); });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(1.0);
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(end.ends, 0);
    EXPECT_FALSE(shutdownRequested());
    EXPECT_TRUE(QFileInfo::exists(helperPath(w)));
    EXPECT_EQ(UserSettings::read(QStringLiteral("File"), QStringLiteral("unset")), QString());
    const QList<QJsonObject> boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]["text"].toString(), QStringLiteral("确定要关闭？"));
    EXPECT_EQ(boxes[0]["title"].toString(), QStringLiteral("消息"));
    EXPECT_EQ(boxes[0]["icon"].toString(), QStringLiteral("information"));
    EXPECT_EQ(boxes[0]["buttons"].toString(), QStringLiteral("okcancel"));
    EXPECT_EQ(boxes[0]["default"].toString(), QStringLiteral("cancel"));

    // OK, asked two pauses deep: both pauses end at once, the window is hidden, the helper's
    // program deleted, and the program ends.
    ui.answer(QStringLiteral("ok"));
    qint64 innerMs = -1;
    QTimer::singleShot(50, &w, [&] {
        QElapsedTimer inner;
        inner.start();
        QTimer::singleShot(100, &w, [&] { w.close(); });
        WaitSeconds(5.0);
        innerMs = inner.elapsed();
    });
    clock.restart();
    WaitSeconds(5.0);
    const qint64 outerMs = clock.elapsed();
    EXPECT_LT(outerMs, 2000);
    EXPECT_GE(innerMs, 0);
    EXPECT_LT(innerMs, 2000);
    EXPECT_EQ(end.ends, 1);
    EXPECT_TRUE(end.waitsEnded);
    EXPECT_FALSE(end.windowVisible);
    EXPECT_FALSE(end.helperExists);
    EXPECT_EQ(ui.boxes().size(), 2);
}

TEST_F(Shutdown, OkSavesUnsavedResultsClosesTheWorkbookAndQuitsTheOffice)
{
    QTemporaryDir folder; // outlives both windows
    const QString book = folder.filePath(QStringLiteral("records.xlsx"));
    const QString status = QStringLiteral("提交成功");
    constexpr int kStatusColumn = 12;
    QString firstRecord;
    ASSERT_TRUE(QFile::copy(QStringLiteral(FFILL_DEMO_DIR "/records.xlsx"), book));
    QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The demo workbook, holding a written status that is not saved yet.
    {
        UiDriver ui;
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        w.XlsApp = std::make_unique<OfficeApp>(w.UserDir);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(w.XlsApp->start()) << w.XlsApp->lastError().toStdString();
        std::cout << "[ measure  ] office start: " << clock.elapsed() << " ms" << std::endl;
        w.XlsBook = w.XlsApp->openWorkbook(book);
        ASSERT_TRUE(w.XlsBook);
        w.LXls->setText(book);
        firstRecord = w.XlsBook->readCellText(2, 1);
        ASSERT_FALSE(firstRecord.isEmpty());
        ASSERT_TRUE(w.XlsBook->writeCellText(2, kStatusColumn, status));
        w.BookDirty = true;
        const QByteArray written = fileBytes(book);
        const qint64 office = w.XlsApp->processId();
        ASSERT_GT(office, 0);
        recordEnd(w, office);

        ui.answer(QStringLiteral("ok"));
        clock.restart();
        w.close();
        std::cout << "[ measure  ] closing with a save and the office quit: " << clock.elapsed() << " ms" << std::endl;
        clearShutdownRequest();
        EXPECT_EQ(end.ends, 1);
        EXPECT_FALSE(end.officeAlive);
        EXPECT_FALSE(end.bookDirty);
        EXPECT_FALSE(end.helperExists);
        EXPECT_FALSE(w.XlsBook);
        EXPECT_FALSE(w.XlsApp);
        EXPECT_NE(fileBytes(book), written) << "saved";
    }

    // The saved status is in the file. Then the workbook is moved away while it holds a new
    // unsaved status: closing leaves the moved file as it is, writes the workbook again where
    // it was opened, so the status is not lost, and still ends the office.
    {
        UiDriver ui;
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        holdWorkbook(w, book);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(w.XlsBook->readCellText(2, kStatusColumn), status);
        EXPECT_EQ(w.XlsBook->readCellText(2, 1), firstRecord);

        ASSERT_TRUE(w.XlsBook->writeCellText(3, kStatusColumn, QStringLiteral("第二条已提交")));
        w.BookDirty = true;
        const QString moved = folder.filePath(QStringLiteral("moved.xlsx"));
        ASSERT_TRUE(QFile::rename(book, moved));
        const QByteArray movedBytes = fileBytes(moved);
        const qint64 office = w.XlsApp->processId();
        recordEnd(w, office);

        ui.answer(QStringLiteral("ok"));
        w.close();
        clearShutdownRequest();
        EXPECT_EQ(end.ends, 1);
        EXPECT_FALSE(end.officeAlive);
        EXPECT_TRUE(QFileInfo::exists(book)) << "the unsaved status was written back";
        EXPECT_GT(QFileInfo(book).size(), 0);
        EXPECT_EQ(fileBytes(moved), movedBytes);
    }
}

// Results that cannot be saved (the workbook's folder is gone) are said when the window closes,
// naming the file, and the window stays open until the user chooses to close it all the same.
TEST_F(Shutdown, ResultsThatCannotBeSavedAreSaidAndTheWindowWaitsForTheUsersChoice)
{
    QTemporaryDir folder;
    const QString sub = folder.filePath(QStringLiteral("records"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString book = QDir(sub).filePath(QStringLiteral("records.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FFILL_DEMO_DIR "/records.xlsx"), book));
    QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    UiDriver ui;
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    holdWorkbook(w, book);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(w.XlsBook->writeCellText(2, 12, QStringLiteral("提交成功")));
    w.BookDirty = true;
    // Neither the workbook nor anything beside it can be written any more.
    ASSERT_TRUE(QDir().rename(sub, sub + QStringLiteral(".gone")));
    QFile blocker(sub);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    recordEnd(w, w.XlsApp->processId());

    ui.answer(QStringLiteral("ok"));
    ui.answer(QStringLiteral("cancel"));
    w.close();
    EXPECT_EQ(end.ends, 0);
    EXPECT_TRUE(w.isVisible()) << "the window waits for the user";
    EXPECT_TRUE(w.BookDirty);
    const QList<QJsonObject> boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2);
    QString expected = resultsNotSavedMessage(book) + QStringLiteral("\r\n仍要关闭吗？");
    EXPECT_EQ(boxes[1].value("text").toString(), expected.replace("\r\n", "\n"));
    EXPECT_TRUE(boxes[1].value("text").toString().contains(book));

    ui.answer(QStringLiteral("ok"));
    ui.answer(QStringLiteral("ok"));
    w.close();
    clearShutdownRequest();
    EXPECT_EQ(end.ends, 1);
    EXPECT_FALSE(end.officeAlive);
}

} // namespace
