// An auto-submit run whose program is killed (SIGKILL) or asked to terminate (SIGTERM) in the
// middle, and the next start of the program, which goes on after the last record sent. The
// program is this test program started again as a process of its own (RunChild.h), which
// opens the form, confirms the script, chooses the workbook and starts the run by clicks,
// answering the question whether to go on; the loopback server here receives its posts, and
// the program is ended while the second one's answer is held back. All starts are one user's: they share the program folder
// and the user's own folder, which holds the office's private profile and the rows sent.
#include "RunChild.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "common/Waits.h"
#include "data_source/RecordsSent.h"
#include "data_source/ResultJournal.h"
#include "data_source/SubmittedRows.h"
#include "support/LoopbackServer.h"

namespace ffill {
namespace {

class ProgramRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // The post at which the program is to be ended: its answer is held back a while, and
        // the signal goes once the result of the record before it is in the journal (the run
        // writes it while it awaits that answer), so that the end comes with a result kept and
        // a record in flight, however busy the machine.
        server.setHandler(QStringLiteral("/run_answer"), [this](const test::HttpRequest& request) {
            if (++posts == endAtPost) {
                server.delay(QStringLiteral("/run_answer"), kHeldAnswerMs);
                endAfterRow = int(test::kRunPosts.indexOf(request.field("name") + "|" + request.field("phone") + "|"
                                                          + request.field("city")))
                    + 1;
            }
            return test::HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                           "<title>answer</title></head><body>已收到</body></html>"));
        });
        programDir = QDir(folder.path()).filePath(QStringLiteral("program"));
        workbook = QDir(folder.path()).filePath(QStringLiteral("records.xlsx"));
        ASSERT_TRUE(QDir().mkpath(programDir));
        QString error;
        ASSERT_TRUE(test::makeRunWorkbook(workbook, QDir(folder.path()).filePath(QStringLiteral("maker")), &error))
            << error.toStdString();
    }

    // One start of the program, ended by `signal` at post `at` (0: not ended), that answers
    // `answer` to the question whether to go on. Returns its output; its message boxes go to
    // `boxes` ("icon|text"). Every start is the same user's: one program folder and one data
    // home.
    QString runProgram(int signal, int at, const QString& answer = {})
    {
        posts = 0;
        endSignal = signal;
        endAtPost = at;
        server.clearRequests();
        test::RunChildPlace place;
        place.form = server.url(QStringLiteral("/run_form.html"));
        place.program = programDir;
        place.workbook = workbook;
        place.answer = answer;
        place.dataHome = QDir(folder.path()).filePath(QStringLiteral("share"));
        server.delay(QStringLiteral("/run_answer"), 0);
        endAfterRow = 0;
        EXPECT_TRUE(test::startRunChild(child, place));
        // The server answers the child's requests on this thread: wait with events flowing.
        QElapsedTimer held;
        EXPECT_TRUE(waitUntil(
            [&] {
                if (endAfterRow > 0 && !held.isValid())
                    held.start();
                if (endAfterRow > 0 && child.state() == QProcess::Running
                    && (journalHoldsRow(endAfterRow) || held.elapsed() > kHeldAnswerMs / 2)) {
                    ::kill(pid_t(child.processId()), endSignal);
                    endAfterRow = 0;
                }
                return child.state() == QProcess::NotRunning;
            },
            120000, 10));
        const test::RunChildReport report = test::readRunChild(child);
        profileUrl = report.profileUrl;
        userDir = report.userDir;
        boxes = report.boxes;
        return report.output;
    }

    bool journalHoldsRow(int row) const
    {
        const QList<JournalEntry> entries = readJournal(workbook);
        return std::any_of(entries.cbegin(), entries.cend(), [row](const JournalEntry& e) { return e.row == row; });
    }

    QStringList postsOfTheStart() const
    {
        QStringList out;
        for (const test::HttpRequest& r : server.requestsTo(QStringLiteral("/run_answer")))
            out << r.field("name") + "|" + r.field("phone") + "|" + r.field("city");
        return out;
    }

    // The last record sent as kept in the user's own folder (0: none).
    int keptRow() const
    {
        const auto kept = readSubmittedRow(userDir, workbook);
        return kept ? kept->row : 0;
    }

    bool officeGone() const
    {
        return waitUntil([&] { return test::officesOnProfile(profileUrl).isEmpty(); }, 5000, 50);
    }

    QTemporaryDir folder;
    test::LoopbackServer server;
    QProcess child;
    QString programDir, workbook, profileUrl, userDir;
    QStringList boxes;
    static constexpr int kHeldAnswerMs = 3000;
    int posts = 0, endAtPost = 0, endSignal = 0, endAfterRow = 0;
};

TEST_F(ProgramRestart, KilledOrTerminatedRunsLeaveNoOfficeLoseNoResultAndTheNextStartGoesOnWithoutPostingARecordTwice)
{
    // Killed: the office goes with the program, the result written is on the disk, and so is
    // the record whose answer was awaited.
    runProgram(SIGKILL, 2);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_FALSE(profileUrl.isEmpty());
    EXPECT_EQ(postsOfTheStart(), test::kRunPosts.mid(0, 2));
    EXPECT_TRUE(officeGone()) << "no office outlives the killed program";
    const QList<JournalEntry> kept = readJournal(workbook);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].row, 2);
    EXPECT_EQ(kept[0].text, test::runStatusOf(1));
    EXPECT_EQ(keptRow(), 3);

    // The next start asks, goes on from the third record and is asked to terminate at its
    // second post: it ends in order, its results saved and its office quit.
    runProgram(SIGTERM, 2, QStringLiteral("yes"));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(boxes.contains("question|" + goOnQuestion(3, 4).replace("\r\n", "\n"))) << boxes.join('\n').toStdString();
    EXPECT_EQ(postsOfTheStart(), test::kRunPosts.mid(2, 2)) << "no record posted twice";
    EXPECT_TRUE(officeGone());
    EXPECT_TRUE(readJournal(workbook).isEmpty()) << "saved into the workbook";
    EXPECT_EQ(keptRow(), 5);

    // The start after that goes on with the last record and completes the workbook, every
    // result in one status column; nothing is left to go on from.
    const QString output = runProgram(0, 0, QStringLiteral("yes"));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(postsOfTheStart(), test::kRunPosts.mid(4)) << "no record posted twice";
    EXPECT_EQ(boxes.mid(1), QStringList({"question|" + goOnQuestion(5, 6).replace("\r\n", "\n"),
                                         "information|指定记录数自动填写提交完毕！\n已提交1条记录（共1条）。"}))
        << "after the first try-fill's tip";
    EXPECT_TRUE(output.contains(QStringLiteral("CHILD:STATUS %1||%2||%3").arg(test::runStatusOf(1), test::runStatusOf(3), test::runStatusOf(5))))
        << output.toStdString();
    EXPECT_EQ(keptRow(), 0);
    EXPECT_TRUE(officeGone());
}

} // namespace
} // namespace ffill
