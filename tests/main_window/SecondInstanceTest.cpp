// A second start of the program while it runs beeps and ends at once; the first goes on.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

#include "ProgramHome.h"
#include "common/Waits.h"
#include "main_window/InstanceLock.h"
#include "support/ProcessState.h"

namespace {

QStringList traceLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    }
    return lines;
}

TEST(SecondInstance, BeepsAndEndsWhileTheFirstRuns)
{
    const ffill::test::ProgramHome home;
    ASSERT_TRUE(home.ready());

    QProcess first;
    first.setProcessEnvironment(home.environment(home.filePath(QStringLiteral("first.jsonl"))));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(FFILL_PROGRAM_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));

    // The first instance holds the lock once it has started.
    QLockFile lock(home.filePath(QStringLiteral("run/ffill.lock")));
    qint64 holder = 0;
    const bool locked = ffill::waitUntil(
        [&] {
            QString host, app;
            return lock.getLockInfo(&holder, &host, &app) && holder == first.processId();
        },
        20000, 50);
    ASSERT_TRUE(locked);

    QProcess second;
    second.setProcessEnvironment(home.environment(home.filePath(QStringLiteral("second.jsonl"))));
    QElapsedTimer clock;
    clock.start();
    second.start(QStringLiteral(FFILL_PROGRAM_PATH), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    std::cout << "[ measure  ] a second instance ended after " << clock.elapsed() << " ms" << std::endl;
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(traceLines(home.filePath(QStringLiteral("second.jsonl"))), QStringList({QStringLiteral("{\"kind\":\"beep\"}")}));

    // The first instance is untouched: the second has ended, so a signal it had sent would be
    // waiting for the first or would have ended it.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(ffill::test::runsOn(pid_t(first.processId())));
    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

// Only a lock held by a running instance turns a start away; a lock file that cannot be made
// (its folder is missing or cannot be written) lets the program run.
TEST(SecondInstance, OnlyAHeldLockCountsAsAnotherInstance)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ffill.lock"));

    QLockFile first(path);
    EXPECT_FALSE(ffill::anotherInstanceHolds(first));
    EXPECT_TRUE(first.isLocked());
    QLockFile second(path);
    EXPECT_TRUE(ffill::anotherInstanceHolds(second));
    first.unlock();
    EXPECT_FALSE(ffill::anotherInstanceHolds(second));
    second.unlock();

    // A folder that cannot hold the file: below a plain file.
    const QString plainFile = dir.filePath(QStringLiteral("a-file"));
    QFile(plainFile).open(QIODevice::WriteOnly);
    QLockFile unmakeable(plainFile + QStringLiteral("/ffill.lock"));
    EXPECT_FALSE(ffill::anotherInstanceHolds(unmakeable));
    EXPECT_FALSE(unmakeable.isLocked());
}

} // namespace
