// The office bridge on real workbooks, with one office shared by the whole suite (starting the
// office is the slow part). The workbooks are written into a temporary folder by the office.
#include "data_source/OfficeApp.h"
#include "data_source/OfficeProcess.h"
#include "data_source/OfficeSession.h"
#include "data_source/WorkbookInUse.h"
#include "support/ProcessState.h"
#include "support/WorkbookMaker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "common/Waits.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ffill {
namespace {

using test::CellInput;
using test::formulaCell;
using test::makeWorkbook;
using test::numberCell;
using test::textCell;
using test::WorkbookOptions;

const char* const kFormats[] = {"xlsx", "xls", "ods"};

// The office program itself (not its launcher) in the office's process group.
pid_t officeBinaryIn(qint64 group)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "soffice.bin")
            continue;
        if (::getpgid(entry.toInt()) == group)
            return entry.toInt();
    }
    return 0;
}

class OfficeBridge : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        app = new OfficeApp(folder->path());
        QElapsedTimer clock;
        clock.start();
        const bool started = app->start();
        std::printf("office start with a new profile: %lld ms\n", static_cast<long long>(clock.elapsed()));
        ASSERT_TRUE(started) << app->lastError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete app;
        app = nullptr;
        delete folder;
        folder = nullptr;
    }

    static QString pathOf(const QString& name) { return QDir(folder->path()).filePath(name); }

    static QString make(const QString& name, const QList<CellInput>& cells, const WorkbookOptions& options = {})
    {
        const QString path = pathOf(name);
        QString error;
        EXPECT_TRUE(makeWorkbook(*app, path, cells, options, &error)) << name.toStdString() << ": " << error.toStdString();
        return path;
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline OfficeApp* app = nullptr;
};

TEST_F(OfficeBridge, ReadsSheetOneAsTextInEveryFormat)
{
    // Used range B3:F7 with a title row; the second sheet is active when saved.
    const QList<CellInput> cells = {
        textCell(3, 2, "姓名"), textCell(3, 3, "电话"), textCell(3, 4, "日期"), textCell(3, 5, "金额"), textCell(3, 6, "备注"),
        textCell(4, 2, "张三"), numberCell(4, 3, 13800138000.0, "0.00E+00"), numberCell(4, 4, 45292, "YYYY-MM-DD"),
        numberCell(4, 5, 1.5), textCell(4, 6, "第一行\n第二行"),
        textCell(5, 2, "李四"), numberCell(5, 3, 13800138000.0, "#,##0"), numberCell(5, 4, 45292.5, "YYYY-MM-DD HH:MM:SS"),
        numberCell(5, 5, 3, "0.00"),
        textCell(6, 2, "=1+1"), formulaCell(6, 3, "=2*3"), numberCell(6, 4, 0.75, "HH:MM:SS"), formulaCell(6, 5, "=1/0"),
        formulaCell(6, 6, "=\"ab\"&\"c\""),
        textCell(7, 2, "王五"), textCell(7, 3, "00123"), formulaCell(7, 4, "=TRUE()"), numberCell(7, 5, -2.25), textCell(7, 6, "x"),
    };
    const struct {
        int row, column;
        const char* text;
        bool ok;
        const char* exceptIn = "";
    } expected[] = {
        {4, 2, "张三", true}, {4, 3, "13800138000", true}, {4, 4, "2024-01-01", true}, {4, 5, "1.5", true},
        {4, 6, "第一行\n第二行", true},
        {5, 3, "13800138000", true}, {5, 4, "2024-01-01 12:00:00", true}, {5, 5, "3", true}, {5, 6, "", true},
        {6, 2, "=1+1", true}, {6, 3, "6", true}, {6, 4, "18:00:00", true}, {6, 6, "abc", true},
        {7, 3, "00123", true}, {7, 4, "True", true, "xls"}, // .xls keeps the result, not its truth-value format {7, 5, "-2.25", true},
        // Outside the used range, an error value, and a column the sheet does not have.
        {1, 1, "", true}, {6, 5, "", false}, {4, 20000, "", false}, {0, 1, "", false},
    };
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        WorkbookOptions options;
        options.secondSheetActive = true;
        const QString path = make(QStringLiteral("values.%1").arg(format), cells, options);
        auto book = app->openWorkbook(path);
        ASSERT_TRUE(book) << app->lastError().toStdString();
        EXPECT_TRUE(book->isOpen());

        const auto range = book->usedRange();
        ASSERT_TRUE(range);
        EXPECT_EQ(range->firstRow, 3);
        EXPECT_EQ(range->rowCount, 5);
        EXPECT_EQ(range->firstColumn, 2);
        EXPECT_EQ(range->columnCount, 5);

        for (const auto& e : expected) {
            if (qstrcmp(e.exceptIn, format) == 0)
                continue;
            bool ok = !e.ok;
            EXPECT_EQ(book->readCellText(e.row, e.column, &ok), QString::fromUtf8(e.text)) << e.row << "," << e.column;
            EXPECT_EQ(ok, e.ok) << e.row << "," << e.column;
        }
        EXPECT_EQ(book->readRowTexts(3, 2, 6), QStringList({"姓名", "电话", "日期", "金额", "备注"}));
        // A record's cells read in one go are the cells read one by one: in any order, twice,
        // and with positions the sheet does not have among them.
        const QList<QList<int>> columnLists = {{6, 2, 3, 4, 5, 3, 1}, {2, 20000, 0, 4}};
        for (const QList<int>& columns : columnLists) {
            for (int row = 0; row <= 8; ++row) {
                const QList<OfficeWorkbook::CellRead> cells = book->readRowCells(row, columns);
                ASSERT_EQ(cells.size(), columns.size());
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    bool ok = false;
                    const QString text = book->readCellText(row, columns[i], &ok);
                    EXPECT_EQ(cells[i].text, text) << row << "," << columns[i];
                    EXPECT_EQ(cells[i].ok, ok) << row << "," << columns[i];
                }
            }
        }
        book->close();
        EXPECT_FALSE(book->isOpen());
    }
}

TEST_F(OfficeBridge, WritesTextThatSurvivesSaveAndDropsUnsavedChangesOnClose)
{
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        const QString path = make(QStringLiteral("status.%1").arg(format),
                                  {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(2, 1, "张三"),
                                   numberCell(2, 2, 13800138000.0), textCell(3, 1, "李四")});
        auto book = app->openWorkbook(path);
        ASSERT_TRUE(book) << app->lastError().toStdString();
        EXPECT_TRUE(book->writeCellText(2, 3, "提交成功"));
        EXPECT_TRUE(book->writeCellText(3, 3, "=1+1"));
        EXPECT_TRUE(book->writeCellText(2, 2, "0123"));
        EXPECT_EQ(book->readCellText(3, 3), "=1+1");
        ASSERT_TRUE(book->save()) << book->lastError().toStdString();
        EXPECT_TRUE(book->writeCellText(3, 2, "never saved"));
        book->close();

        book = app->openWorkbook(path);
        ASSERT_TRUE(book) << app->lastError().toStdString();
        EXPECT_EQ(book->readCellText(2, 3), "提交成功");
        EXPECT_EQ(book->readCellText(3, 3), "=1+1");
        EXPECT_EQ(book->readCellText(2, 2), "0123");
        EXPECT_EQ(book->readCellText(3, 2), "");
        const auto range = book->usedRange();
        ASSERT_TRUE(range);
        EXPECT_EQ(range->columnCount, 3);
    }
}

TEST_F(OfficeBridge, PasswordProtectedWorkbookOpensOnlyWithItsPasswordAndKeepsIt)
{
    const QString password = QStringLiteral("Secret-7");
    for (const char* format : kFormats) {
        SCOPED_TRACE(format);
        WorkbookOptions options;
        options.password = password;
        const QString path = make(QStringLiteral("protected.%1").arg(format),
                                  {textCell(1, 1, "姓名"), textCell(2, 1, "张三")}, options);
        EXPECT_FALSE(app->openWorkbook(path));
        EXPECT_FALSE(app->lastError().isEmpty());
        EXPECT_FALSE(app->openWorkbook(path, QStringLiteral("wrong")));
        EXPECT_TRUE(app->isRunning());

        auto book = app->openWorkbook(path, password);
        ASSERT_TRUE(book) << app->lastError().toStdString();
        EXPECT_EQ(book->readCellText(2, 1), "张三");
        EXPECT_TRUE(book->writeCellText(2, 2, "提交成功"));
        ASSERT_TRUE(book->save()) << book->lastError().toStdString();
        book->close();

        EXPECT_FALSE(app->openWorkbook(path)) << "the saved workbook lost its password";
        book = app->openWorkbook(path, password);
        ASSERT_TRUE(book) << app->lastError().toStdString();
        EXPECT_EQ(book->readCellText(2, 2), "提交成功");
    }
}

TEST_F(OfficeBridge, FilesThatAreNoWorkbookFailCleanly)
{
    // Damaged files of either kind: the office would take the old kind in as text.
    const QList<QPair<QString, QByteArray>> damaged = {{"corrupt.xlsx", QByteArray("PK\x03\x04 this is not a workbook", 30)},
                                                       {"corrupt.xls", QByteArray(5000, '\x07')}};
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name.toStdString());
        const QString corrupt = pathOf(name);
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        EXPECT_FALSE(app->openWorkbook(corrupt));
    }
    EXPECT_FALSE(app->openWorkbook(pathOf(QStringLiteral("missing.xls"))));
    EXPECT_TRUE(app->isRunning());
}

TEST_F(OfficeBridge, OwnOpenWorkbookIsNotInUseButOthersSeeItsLock)
{
    const QString path = make(QStringLiteral("inuse.xlsx"), {textCell(1, 1, "a"), textCell(2, 1, "b")});
    EXPECT_FALSE(isWorkbookInUse(path, app->profileUrl()));
    auto book = app->openWorkbook(path);
    ASSERT_TRUE(book);
    EXPECT_FALSE(isWorkbookInUse(path, app->profileUrl()));
    EXPECT_TRUE(isWorkbookInUse(path));
    book->close();
    EXPECT_FALSE(isWorkbookInUse(path));
}

// An office that stops answering does not hold the program up: the call fails after its limit,
// the office is ended and the next use starts a new one.
TEST_F(OfficeBridge, HungOfficeIsEndedAfterTheCallLimit)
{
    const QString path = make(QStringLiteral("hung.xlsx"), {textCell(1, 1, "姓名"), textCell(2, 1, "张三")});
    auto book = app->openWorkbook(path);
    ASSERT_TRUE(book);
    const qint64 group = app->processId();
    ASSERT_GT(group, 0);
    const int limit = officeCallLimitMs();
    setOfficeCallLimitMs(1500);
    ASSERT_EQ(::killpg(pid_t(group), SIGSTOP), 0);
    // The stop takes effect on each of the office's threads when it next runs.
    ASSERT_TRUE(waitUntil([&] { return test::stopped(officeBinaryIn(group)); }, 5000)) << "the office did not stop";

    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    EXPECT_EQ(book->readCellText(2, 1, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_FALSE(book->isOpen());
    EXPECT_FALSE(book->save());
    EXPECT_LT(clock.elapsed(), 15000);
    setOfficeCallLimitMs(limit);
    EXPECT_FALSE(app->isRunning());
    book.reset();

    book = app->openWorkbook(path);
    ASSERT_TRUE(book) << app->lastError().toStdString();
    EXPECT_NE(app->processId(), group);
    EXPECT_EQ(book->readCellText(2, 1), "张三");
}

// Offices that an earlier run of the program left running on its private profile are ended
// before a new one starts, and the lock they left beside a workbook keeps it neither in use nor
// read-only; an office on any other profile (the user's own) is never touched.
TEST_F(OfficeBridge, OfficesLeftOnTheOwnProfileAreEndedAndNoOtherOffice)
{
    const QString path = make(QStringLiteral("left.xlsx"), {textCell(1, 1, "姓名"), textCell(2, 1, "张三")});
    app->quit();
    // Both started as a user starts an office: through its launcher, which starts the office
    // program as its own child.
    const QString launcher = QFileInfo(OfficeProcess::programPath()).dir().filePath(QStringLiteral("soffice"));
    const auto startOffice = [&](QProcess& office, const QString& profile, const QString& pipe) {
        office.setProgram(launcher);
        office.setArguments(OfficeProcess::arguments(profile, pipe));
        office.setChildProcessModifier([] { ::setpgid(0, 0); });
        office.start();
        ASSERT_TRUE(office.waitForStarted(10000));
        // Up once it listens on its pipe (an office on a new profile starts itself twice).
        const QString socket = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe);
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(socket) && officeBinaryIn(office.processId()) > 0; },
                              30000, 50));
    };
    QTemporaryDir usersProfile;
    QProcess leftover, users;
    startOffice(leftover, app->profileDir(), QStringLiteral("ffill_test_left_%1").arg(::getpid()));
    startOffice(users, usersProfile.path(), QStringLiteral("ffill_test_users_%1").arg(::getpid()));
    const pid_t usersOffice = officeBinaryIn(users.processId());
    QFile lock(officeLockFilePath(path));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QStringLiteral(",host,user,01.01.2024 10:00,%1;").arg(app->profileUrl()).toUtf8());
    lock.close();

    ASSERT_TRUE(app->start()) << app->lastError().toStdString();
    leftover.waitForFinished(5000);
    EXPECT_EQ(leftover.state(), QProcess::NotRunning);
    EXPECT_EQ(officeBinaryIn(leftover.processId()), 0) << "the office left on the profile is ended";
    EXPECT_EQ(users.state(), QProcess::Running);
    EXPECT_EQ(officeBinaryIn(users.processId()), usersOffice) << "the user's own office runs on";

    auto book = app->openWorkbook(path);
    ASSERT_TRUE(book) << app->lastError().toStdString();
    EXPECT_TRUE(book->writeCellText(2, 2, "提交成功"));
    EXPECT_TRUE(book->save()) << book->lastError().toStdString();
    book.reset();
    book = app->openWorkbook(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->readCellText(2, 2), "提交成功");
    book.reset();

    ::killpg(pid_t(users.processId()), SIGKILL);
    users.waitForFinished(5000);
}

// Setting up the connection to an office is under the call limit: an office that takes the
// pipe but never answers is ended, and the connection fails instead of holding the program.
TEST_F(OfficeBridge, AnOfficeThatTakesThePipeButNeverAnswersIsEndedWhileConnecting)
{
    const QString pipe = QStringLiteral("ffill_test_mute_%1").arg(::getpid());
    const QByteArray socketPath = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe).toLocal8Bit();
    ::unlink(socketPath.constData());
    // A process of its own group that listens where the office would and answers nothing.
    const pid_t mute = ::fork();
    ASSERT_GE(mute, 0);
    if (mute == 0) {
        ::setpgid(0, 0);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 4) != 0)
            ::_exit(1);
        for (;;) {
            if (::accept(listener, nullptr, nullptr) < 0)
                ::_exit(1);
        }
    }
    ::setpgid(mute, mute);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(QString::fromLocal8Bit(socketPath)); }, 5000, 20));

    const int limit = officeCallLimitMs();
    setOfficeCallLimitMs(1000);
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    try {
        connectOfficeSession(localUnoContext(), pipe, mute);
    } catch (const css::uno::Exception&) {
        failed = true;
    }
    setOfficeCallLimitMs(limit);
    EXPECT_TRUE(failed);
    EXPECT_LT(clock.elapsed(), 10000);
    int status = 0;
    EXPECT_EQ(::waitpid(mute, &status, 0), mute);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the mute office was ended";
    ::unlink(socketPath.constData());
}

// Runs last but one: it kills the shared office.
TEST_F(OfficeBridge, CrashedOfficeIsNoticedAndTheNextUseStartsANewOne)
{
    const QString path = make(QStringLiteral("crash.xlsx"), {textCell(1, 1, "姓名"), textCell(2, 1, "张三")});
    auto book = app->openWorkbook(path);
    ASSERT_TRUE(book);
    const qint64 firstGroup = app->processId();
    const pid_t office = officeBinaryIn(firstGroup);
    ASSERT_GT(office, 0);
    ::kill(office, SIGKILL);

    bool ok = true;
    EXPECT_EQ(book->readCellText(2, 1, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(book->writeCellText(2, 2, "x"));
    EXPECT_FALSE(book->save());
    EXPECT_FALSE(book->isOpen());
    EXPECT_FALSE(app->isRunning());
    book.reset(); // closing a workbook of a dead office is harmless

    // The dead office's lock file does not make the workbook look in use to us.
    EXPECT_FALSE(isWorkbookInUse(path, app->profileUrl()));
    book = app->openWorkbook(path);
    ASSERT_TRUE(book) << app->lastError().toStdString();
    EXPECT_NE(app->processId(), firstGroup);
    EXPECT_EQ(book->readCellText(2, 1), "张三");
    EXPECT_TRUE(book->writeCellText(2, 2, "提交成功"));
    EXPECT_TRUE(book->save()) << book->lastError().toStdString();
}

TEST_F(OfficeBridge, OwnOfficeIsKilledOrQuitAndRestarted)
{
    ASSERT_TRUE(app->start());
    const qint64 group = app->processId();
    EXPECT_TRUE(killOwnOffice());
    EXPECT_FALSE(app->isRunning());
    EXPECT_FALSE(killOwnOffice());

    ASSERT_TRUE(app->start());
    auto book = app->openWorkbook(make(QStringLiteral("quit.xls"), {textCell(1, 1, "a")}));
    ASSERT_TRUE(book);
    const qint64 restarted = app->processId();
    EXPECT_NE(restarted, group);
    EXPECT_TRUE(book->writeCellText(1, 2, "unsaved"));
    QElapsedTimer clock;
    clock.start();
    app->quit();
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(app->processId(), 0);
    EXPECT_EQ(officeBinaryIn(restarted), 0);
    EXPECT_FALSE(book->isOpen());
    EXPECT_TRUE(app->start());
}

} // namespace
} // namespace ffill
