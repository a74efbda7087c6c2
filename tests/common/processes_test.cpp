// Processes found and ended by their executable's file name, with real child processes.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <unistd.h>

#include "common/Processes.h"
#include "common/Waits.h"
#include "support/ProcessState.h"

using namespace ffill;

namespace {

// Copies of the sleep program under a name of our own (longer than the kernel's 15-character
// command name, as "LSDownloader.exe" is), unique to this test run.
class ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        name = QString("CommonProbe%1.exe").arg(::getpid());
        program = dir.filePath(name);
        ASSERT_TRUE(QFile::copy("/bin/sleep", program));
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        for (auto& p : children) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
    QProcess* start()
    {
        children.push_back(std::make_unique<QProcess>());
        QProcess* p = children.back().get();
        p->start(program, {"30"});
        EXPECT_TRUE(p->waitForStarted(3000));
        return p;
    }
    int running() const
    {
        int n = 0;
        for (const auto& p : children)
            n += p->state() != QProcess::NotRunning;
        return n;
    }

    QTemporaryDir dir;
    QString name;
    QString program;
    std::vector<std::unique_ptr<QProcess>> children;
};

} // namespace

TEST_F(ProcessesTest, MatchesTheWholeNameIgnoringCase)
{
    EXPECT_FALSE(IsProcessRunning(name, 0));
    EXPECT_EQ(KillProcess(name), 0);
    QProcess* child = start();

    EXPECT_TRUE(IsProcessRunning(name, 0));
    EXPECT_TRUE(IsProcessRunning(name.toUpper(), 0));
    EXPECT_EQ(findProcesses(name.toLower()), QList<pid_t>{pid_t(child->processId())});
    // A folder, a part of the name, or the name without its extension match nothing.
    for (const QString& other : {program, name.left(10), name.chopped(4), name + "x", QString()})
        EXPECT_EQ(KillProcess(other), 0) << other.toStdString();
    // The name the program was copied from is not its name (looked up only: never end
    // processes of a common name in a test).
    EXPECT_FALSE(findProcesses("sleep").contains(pid_t(child->processId())));
    EXPECT_EQ(child->state(), QProcess::Running);

    EXPECT_EQ(KillProcess(name.toUpper()), 1);
    EXPECT_TRUE(child->waitForFinished(3000));
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(IsProcessRunning(name, 0));
}

TEST_F(ProcessesTest, EndsOnlyOneOfTwoAndCountsMoreThanOne)
{
    start();
    EXPECT_TRUE(IsProcessRunning(name, 0));
    EXPECT_FALSE(IsProcessRunning(name, 1)) << "one process is not more than one";
    start();
    EXPECT_TRUE(IsProcessRunning(name, 1));
    EXPECT_TRUE(IsProcessRunning(name, -1));

    EXPECT_EQ(KillProcess(name), 1);
    // The signal went out before the call returned: the process still running has none waiting.
    ASSERT_TRUE(waitUntil([&] { return running() < 2; }, 3000));
    EXPECT_EQ(running(), 1) << "exactly one of the two ends";
    for (const auto& child : children) {
        if (child->state() != QProcess::NotRunning)
            EXPECT_TRUE(test::runsOn(pid_t(child->processId())));
    }
    EXPECT_TRUE(IsProcessRunning(name, 0));
    EXPECT_FALSE(IsProcessRunning(name, 1));
}

// The program's helpers are ended in its data folder only: a same-named program started from
// another folder (another installation, or another test program beside this one) runs on.
TEST_F(ProcessesTest, AFolderLimitsTheLookUpToProgramsStartedFromIt)
{
    QTemporaryDir otherDir;
    ASSERT_TRUE(otherDir.isValid());
    ASSERT_TRUE(QFile::copy(program, otherDir.filePath(name)));
    QFile::setPermissions(otherDir.filePath(name), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcess* here = start();
    QProcess elsewhere;
    elsewhere.start(otherDir.filePath(name), {"30"});
    ASSERT_TRUE(elsewhere.waitForStarted(3000));

    EXPECT_EQ(findProcesses(name).size(), 2);
    EXPECT_EQ(findProcesses(name, dir.path()), QList<pid_t>{pid_t(here->processId())});
    EXPECT_EQ(findProcesses(name, otherDir.path() + "/"), QList<pid_t>{pid_t(elsewhere.processId())});
    QTemporaryDir empty;
    EXPECT_EQ(KillProcess(name, empty.path()), 0);

    EXPECT_EQ(KillProcess(name, otherDir.path()), 1);
    EXPECT_TRUE(elsewhere.waitForFinished(3000));
    EXPECT_EQ(here->state(), QProcess::Running);
    EXPECT_EQ(findProcesses(name, otherDir.path()), QList<pid_t>{});
}

TEST(Processes, NeverMatchesOurOwnProcess)
{
    QFile self("/proc/self/exe");
    const QString own = QFileInfo(self.symLinkTarget()).fileName();
    ASSERT_FALSE(own.isEmpty());
    for (pid_t pid : findProcesses(own))
        EXPECT_NE(pid, ::getpid());
}

TEST(Processes, FindsAndEndsTheProcessesThatCarryAWholeArgument)
{
    QTemporaryDir dir;
    const QString argument = QStringLiteral("--user-data-dir=") + dir.filePath("a");
    std::vector<std::unique_ptr<QProcess>> children;
    const auto start = [&](const QString& program, const QStringList& args) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(program, args);
        EXPECT_TRUE(children.back()->waitForStarted(3000));
        return pid_t(children.back()->processId());
    };
    // The argument on its own, the argument inside the one blank-separated line of a process
    // that renamed itself, and a longer argument that merely starts like it.
    const auto named = [&](const QString& commandLine) {
        return start("/bin/bash", {"-c", "exec -a \"$0\" sleep 30", commandLine});
    };
    const pid_t plain = named(argument);
    const pid_t renamed = named("helper " + argument + " --type=renderer");
    const pid_t other = named(argument + "b");
    QList<pid_t> expected = {plain, renamed};
    std::sort(expected.begin(), expected.end());
    // A process between its shell and the exec shows no command line for a moment.
    QList<pid_t> found;
    waitUntil([&] {
        found = findProcessesWithArgument(argument);
        std::sort(found.begin(), found.end());
        return found == expected;
    }, 3000);
    EXPECT_EQ(found, expected);

    EXPECT_TRUE(endProcesses(found, 2000));
    EXPECT_TRUE(findProcessesWithArgument(argument).isEmpty());
    EXPECT_EQ(findProcessesWithArgument(argument + "b"), QList<pid_t>{other});
    for (auto& p : children) {
        p->kill();
        p->waitForFinished(2000);
    }
}
