// Two users of one program folder: the program unpacked in a folder of its own (the data folder
// of both) and started under two homes, as two accounts or two desktops sharing the folder
// start it. Each runs a workbook to the end while the other starts and ends its office: the
// office's profile, the helpers' copies and the rows sent are each user's own, so neither start
// ends the other's office or touches its files. Each program is this test program started
// again as a process of its own (RunChild.h), which starts its run by clicks.
#include "RunChild.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/Waits.h"
#include "support/LoopbackServer.h"

namespace ffill {
namespace {

struct User {
    QString name;
    // The answer to each of the user's posts comes this late, so that each run lasts while the
    // other program starts, opens its workbook and ends: the second run, started later, lasts
    // longer.
    int answerDelayMs = 0;
    QString workbook;
    QString dataHome;
    QProcess child;
    test::RunChildReport report;
};

QString answerPath(const User& user)
{
    return QStringLiteral("/%1/run_answer").arg(user.name);
}

QStringList postsOf(const test::LoopbackServer& server, const User& user)
{
    QStringList out;
    for (const test::HttpRequest& r : server.requestsTo(answerPath(user)))
        out << r.field("name") + "|" + r.field("phone") + "|" + r.field("city");
    return out;
}

TEST(TwoUsers, RunsFromOneProgramFolderUnderTwoHomesDoNotStopEachOther)
{
    QTemporaryDir folder;
    test::LoopbackServer server;
    ASSERT_TRUE(server.start());
    const QString program = QDir(folder.path()).filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    QFile fixture(QStringLiteral(FFILL_FIXTURES_DIR "/run_form.html"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString form = QString::fromUtf8(fixture.readAll());

    User users[2];
    users[0].name = QStringLiteral("first");
    users[0].answerDelayMs = 2500;
    users[1].name = QStringLiteral("second");
    users[1].answerDelayMs = 4000;
    for (User& user : users) {
        // Each user's form posts to a path of its own; the answers come late.
        const QString page = QString(form).replace(QStringLiteral("action=\"/run_answer\""),
                                                   QStringLiteral("action=\"%1\"").arg(answerPath(user)));
        server.setResponse(QStringLiteral("/%1/run_form.html").arg(user.name), test::HttpResponse::html(page));
        server.setResponse(answerPath(user),
                           test::HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                                   "<title>answer</title></head><body>已收到</body></html>")));
        server.delay(answerPath(user), user.answerDelayMs);
        user.workbook = QDir(folder.path()).filePath(user.name + QStringLiteral(".xlsx"));
        user.dataHome = QDir(folder.path()).filePath(user.name + QStringLiteral("-home/.local/share"));
        QString error;
        ASSERT_TRUE(test::makeRunWorkbook(user.workbook, QDir(folder.path()).filePath(QStringLiteral("maker")), &error))
            << error.toStdString();
    }
    const auto start = [&](User& user) {
        test::RunChildPlace place;
        place.form = server.url(QStringLiteral("/%1/run_form.html").arg(user.name));
        place.program = program;
        place.workbook = user.workbook;
        place.dataHome = user.dataHome;
        return test::startRunChild(user.child, place);
    };
    const qsizetype records = test::kRunPosts.size();

    // The first user's run is under way (its first record posted) when the second user starts
    // the program, opens a workbook in an office of its own and runs it; the first run ends
    // (and its office with the program) while the second still runs. The server answers on
    // this thread: every wait lets events flow.
    ASSERT_TRUE(start(users[0]));
    ASSERT_TRUE(waitUntil([&] { return !postsOf(server, users[0]).isEmpty() || users[0].child.state() == QProcess::NotRunning; },
                          120000, 50));
    ASSERT_TRUE(start(users[1]));
    qsizetype firstPostsAtSecondsFirst = -1;
    qsizetype secondPostsAtFirstsEnd = -1;
    const bool ended = waitUntil(
        [&] {
            if (firstPostsAtSecondsFirst < 0 && !postsOf(server, users[1]).isEmpty())
                firstPostsAtSecondsFirst = postsOf(server, users[0]).size();
            if (secondPostsAtFirstsEnd < 0 && users[0].child.state() == QProcess::NotRunning)
                secondPostsAtFirstsEnd = postsOf(server, users[1]).size();
            return users[0].child.state() == QProcess::NotRunning && users[1].child.state() == QProcess::NotRunning;
        },
        240000, 50);
    ASSERT_TRUE(ended);

    for (User& user : users) {
        SCOPED_TRACE(user.name.toStdString());
        user.report = test::readRunChild(user.child);
        EXPECT_EQ(user.child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(user.child.exitCode(), 0) << user.report.output.toStdString();
        EXPECT_EQ(postsOf(server, user), test::kRunPosts) << "every record posted once";
        EXPECT_TRUE(user.report.boxes.contains(QStringLiteral("information|指定记录数自动填写提交完毕！\n已提交%1条记录（共%1条）。")
                                                   .arg(records)))
            << user.report.boxes.join('\n').toStdString();
        QStringList statuses;
        for (int record = 1; record <= records; ++record)
            statuses << test::runStatusOf(record);
        EXPECT_TRUE(user.report.output.contains(QStringLiteral("CHILD:STATUS ") + statuses.join('|')))
            << user.report.output.toStdString();
        // What the run kept for itself lies in its own user's folder, in its own home.
        EXPECT_TRUE(user.report.userDir.startsWith(user.dataHome + QLatin1Char('/'))) << user.report.userDir.toStdString();
        EXPECT_TRUE(QFileInfo::exists(user.report.userDir + QStringLiteral("office-profile")));
        EXPECT_TRUE(test::officesOnProfile(user.report.profileUrl).isEmpty()) << "its office ended with it";
    }
    // The runs overlapped as described: the second office started while the first run had
    // records left, and the first program ended while the second run had records left.
    EXPECT_GE(firstPostsAtSecondsFirst, 1);
    EXPECT_LT(firstPostsAtSecondsFirst, records) << "the second office came only after the first run";
    EXPECT_GE(secondPostsAtFirstsEnd, 0);
    EXPECT_LT(secondPostsAtFirstsEnd, records) << "the first program ended only after the second run";
    EXPECT_NE(users[0].report.profileUrl, users[1].report.profileUrl);
    // The program folder, shared, holds none of one user's own files.
    for (const QString& own : {QStringLiteral("office-profile"), QStringLiteral("SubmittedRows.txt"),
                               QStringLiteral("Keyfeeder.exe"), QStringLiteral("extbrowser")})
        EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath(own))) << own.toStdString();
}

} // namespace
} // namespace ffill
