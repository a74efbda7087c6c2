// An auto-submit run whose program is killed (SIGKILL) or asked to terminate (SIGTERM) in the
// middle, and the next start of the program, which goes on after the last record sent. The
// program is this test program started again as a process of its own (the test RunChild
// below), which opens the form, confirms the script, chooses the workbook and starts the run
// by clicks, answering the question whether to go on; the loopback server here receives its
// posts and ends it at the second one. All starts share one program folder, so they share the
// data folder and the office's private profile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeProcess.h"
#include "data_source/RecordsSent.h"
#include "data_source/ResultJournal.h"
#include "data_source/SourceWorkbook.h"
#include "data_source/SubmittedRows.h"
#include "fill_engine/SubmitStatus.h"
#include "main_window/FFill.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

namespace ffill {
namespace {

const char* const kForm = "FFILL_CHILD_FORM";
const char* const kProgram = "FFILL_CHILD_PROGRAM";
const char* const kWorkbook = "FFILL_CHILD_WORKBOOK";
const char* const kAnswer = "FFILL_CHILD_ANSWER";

// What a run posted, one "name|phone|city" per record.
const QStringList kPosts = {"张三|13800000001|北京", "李四|13900000002|上海", "王五|13700000003|成都",
                            "赵六|13600000004|北京", "钱七|13500000005|上海"};

QString statusOf(int record)
{
    return QStringLiteral("第%1条已收到").arg(record);
}

// The processes whose command line names the office profile `profileUrl`.
QList<qint64> officesOnProfile(const QString& profileUrl)
{
    QList<qint64> found;
    const QByteArray wanted = profileArgument(profileUrl).toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray state = stat.readAll();
        if (cmdline.readAll().split('\0').contains(wanted) && state.mid(state.lastIndexOf(')') + 2, 1) != "Z")
            found << entry.toLongLong();
    }
    return found;
}

// The program's side: a run started by the user's clicks, with each submitted record's result
// written into the workbook as a site writes its statuses.
TEST(RunChild, AutoRunByClicks)
{
    if (qEnvironmentVariableIsEmpty(kForm))
        GTEST_SKIP() << "started by ProgramRestart only";
    test::UiOptions options;
    options.presets = {qEnvironmentVariable(kForm)};
    // Every start of the program has the same program and data folders.
    options.programDir = qEnvironmentVariable(kProgram);
    options.environment.insert(QStringLiteral("programdata"), QDir(options.programDir).filePath(QStringLiteral("data")));
    test::UiDriver ui(options);
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    std::printf("CHILD:OFFICE-PROFILE %s\n", qPrintable(officeApp(w).profileUrl()));
    std::printf("CHILD:DATA-DIR %s\n", qPrintable(w.DataDir));
    // The boxes of a child ended by a signal are read from its trace.
    std::printf("CHILD:TRACE %s\n", qPrintable(ui.tracePath()));
    std::fflush(stdout);

    ui.click("CmdInit");
    for (const auto& [name, item] : QList<QPair<QString, int>>{{"List1", 0}, {"List1", 1}, {"List4", 0}, {"List5", 0}}) {
        ui.select(name, item);
        ui.middleClickItem(name, item);
    }
    ASSERT_TRUE(ui.answerFileDialog(qEnvironmentVariable(kWorkbook)));
    ui.click("CmdXls");
    // The first try-fill's tip, then the question whether to go on (when there is one).
    ui.answer("ok");
    ui.answer(qEnvironmentVariable(kAnswer));

    // Each record's result is written once it was submitted, from the record the run starts
    // with (known once the first try-fill has opened the workbook).
    int reached = 0;
    const auto writeResults = [&] {
        if (!w.XlsBook || w.TryRunning)
            return;
        if (reached == 0)
            reached = w.CurRecordRow;
        for (; reached < w.CurRecordRow; ++reached)
            writeRecordStatus(w, reached, statusOf(reached - 1));
    };
    QTimer results;
    QObject::connect(&results, &QTimer::timeout, writeResults);
    results.start(10);
    ui.setChecked("ChAuto", true);
    ui.click("CmdFill");
    results.stop();
    writeResults();
    for (const QJsonObject& box : ui.boxes()) {
        std::printf("CHILD:BOX %s|%s\n", qPrintable(box.value("icon").toString()),
                    qPrintable(box.value("text").toString().replace('\n', QLatin1String("\\n"))));
    }
    QStringList statuses;
    for (int row = 2; row <= kPosts.size() + 1 && w.XlsBook; ++row)
        statuses << w.XlsBook->readCellText(row, 4);
    std::printf("CHILD:STATUS %s\n", qPrintable(statuses.join('|')));
    std::fflush(stdout);
}

class ProgramRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setHandler(QStringLiteral("/run_answer"), [this](const test::HttpRequest&) {
            if (++posts == endAtPost && child.state() == QProcess::Running)
                ::kill(pid_t(child.processId()), endSignal);
            return test::HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                           "<title>answer</title></head><body>已收到</body></html>"));
        });
        programDir = QDir(folder.path()).filePath(QStringLiteral("program"));
        workbook = QDir(folder.path()).filePath(QStringLiteral("records.xlsx"));
        ASSERT_TRUE(QDir().mkpath(programDir));
        OfficeApp maker(QDir(folder.path()).filePath(QStringLiteral("maker")));
        QList<test::CellInput> cells = {test::textCell(1, 1, "姓名"), test::textCell(1, 2, "电话"),
                                        test::textCell(1, 3, "城市")};
        for (int i = 0; i < kPosts.size(); ++i) {
            const QStringList fields = kPosts[i].split('|');
            for (int c = 0; c < 3; ++c)
                cells << test::textCell(i + 2, c + 1, fields[c]);
        }
        QString error;
        ASSERT_TRUE(test::makeWorkbook(maker, workbook, cells, {}, &error)) << error.toStdString();
    }

    // One start of the program, ended by `signal` at post `at` (0: not ended), that answers
    // `answer` to the question whether to go on. Returns its output; its message boxes go to
    // `boxes` ("icon|text").
    QString runProgram(int signal, int at, const QString& answer = {})
    {
        posts = 0;
        endSignal = signal;
        endAtPost = at;
        server.clearRequests();
        boxes.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kForm, server.url(QStringLiteral("/run_form.html")));
        env.insert(kProgram, programDir);
        env.insert(kWorkbook, workbook);
        env.insert(kAnswer, answer);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RunChild.*")});
        EXPECT_TRUE(child.waitForStarted(10000));
        // The server answers the child's requests on this thread: wait with events flowing.
        EXPECT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }, 120000, 50));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        for (const QString& line : output.split('\n')) {
            if (line.startsWith(QLatin1String("CHILD:OFFICE-PROFILE ")))
                profileUrl = line.section(' ', 1);
            if (line.startsWith(QLatin1String("CHILD:DATA-DIR ")))
                dataDir = line.section(' ', 1);
            if (line.startsWith(QLatin1String("CHILD:TRACE ")))
                readBoxes(line.section(' ', 1));
        }
        for (const QString& line : output.split('\n')) {
            if (line.startsWith(QLatin1String("CHILD:BOX ")))
                boxes << line.section(' ', 1).replace(QLatin1String("\\n"), QLatin1String("\n"));
        }
        return output;
    }

    // The boxes of the trace of a child ended by a signal, which leaves its own folder behind
    // (it is removed here).
    void readBoxes(const QString& tracePath)
    {
        QFile trace(tracePath);
        if (trace.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : trace.readAll().split('\n')) {
                const QJsonObject event = QJsonDocument::fromJson(line).object();
                if (event.value("kind").toString() == "box")
                    boxes << event.value("icon").toString() + "|" + event.value("text").toString();
            }
        }
        QDir(QFileInfo(tracePath).absolutePath()).removeRecursively();
    }

    QStringList postsOfTheStart() const
    {
        QStringList out;
        for (const test::HttpRequest& r : server.requestsTo(QStringLiteral("/run_answer")))
            out << r.field("name") + "|" + r.field("phone") + "|" + r.field("city");
        return out;
    }

    // The last record sent as kept in the shared data folder (0: none).
    int keptRow() const
    {
        const auto kept = readSubmittedRow(dataDir, workbook);
        return kept ? kept->row : 0;
    }

    bool officeGone() const
    {
        return waitUntil([&] { return officesOnProfile(profileUrl).isEmpty(); }, 5000, 50);
    }

    QTemporaryDir folder;
    test::LoopbackServer server;
    QProcess child;
    QString programDir, workbook, profileUrl, dataDir;
    QStringList boxes;
    int posts = 0, endAtPost = 0, endSignal = 0;
};

TEST_F(ProgramRestart, KilledOrTerminatedRunsLeaveNoOfficeLoseNoResultAndTheNextStartGoesOnWithoutPostingARecordTwice)
{
    // Killed: the office goes with the program, the result written is on the disk, and so is
    // the record whose answer was awaited.
    runProgram(SIGKILL, 2);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_FALSE(profileUrl.isEmpty());
    EXPECT_EQ(postsOfTheStart(), kPosts.mid(0, 2));
    EXPECT_TRUE(officeGone()) << "no office outlives the killed program";
    const QList<JournalEntry> kept = readJournal(workbook);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].row, 2);
    EXPECT_EQ(kept[0].text, statusOf(1));
    EXPECT_EQ(keptRow(), 3);

    // The next start asks, goes on from the third record and is asked to terminate at its
    // second post: it ends in order, its results saved and its office quit.
    runProgram(SIGTERM, 2, QStringLiteral("yes"));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(boxes.contains("question|" + goOnQuestion(3, 4).replace("\r\n", "\n"))) << boxes.join('\n').toStdString();
    EXPECT_EQ(postsOfTheStart(), kPosts.mid(2, 2)) << "no record posted twice";
    EXPECT_TRUE(officeGone());
    EXPECT_TRUE(readJournal(workbook).isEmpty()) << "saved into the workbook";
    EXPECT_EQ(keptRow(), 5);

    // The start after that goes on with the last record and completes the workbook, every
    // result in one status column; nothing is left to go on from.
    const QString output = runProgram(0, 0, QStringLiteral("yes"));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(postsOfTheStart(), kPosts.mid(4)) << "no record posted twice";
    EXPECT_EQ(boxes.mid(1), QStringList({"question|" + goOnQuestion(5, 6).replace("\r\n", "\n"),
                                         "information|指定记录数自动填写提交完毕！\n已提交1条记录（共1条）。"}))
        << "after the first try-fill's tip";
    EXPECT_TRUE(output.contains(QStringLiteral("CHILD:STATUS %1||%2||%3").arg(statusOf(1), statusOf(3), statusOf(5))))
        << output.toStdString();
    EXPECT_EQ(keptRow(), 0);
    EXPECT_TRUE(officeGone());
}

} // namespace
} // namespace ffill
