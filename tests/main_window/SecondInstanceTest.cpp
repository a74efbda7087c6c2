// A second start of the program while it runs beeps and ends at once; the first goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <iostream>

#include "common/Waits.h"

namespace {

QProcessEnvironment programEnvironment(const QString& home, const QString& trace, const QString& config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("FFILL_TRACE"), trace);
    env.insert(QStringLiteral("FFILL_ANSWERS"), home + QStringLiteral("/answers.txt"));
    env.insert(QStringLiteral("FFILL_CONFIG"), config);
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.remove(QStringLiteral("programfiles"));
    env.remove(QStringLiteral("programdata"));
    return env;
}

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
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString config = home.filePath(QStringLiteral("ffill.ini"));
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString form = QUrl::fromLocalFile(QStringLiteral(FFILL_DEMO_DIR "/form.html")).toString();
        file.write(QStringLiteral("[addresses]\npreset1=%1\n").arg(form).toUtf8());
    }

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home.path(), home.filePath(QStringLiteral("first.jsonl")), config));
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
    second.setProcessEnvironment(programEnvironment(home.path(), home.filePath(QStringLiteral("second.jsonl")), config));
    QElapsedTimer clock;
    clock.start();
    second.start(QStringLiteral(FFILL_PROGRAM_PATH), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    std::cout << "[ measure  ] a second instance ended after " << clock.elapsed() << " ms" << std::endl;
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(traceLines(home.filePath(QStringLiteral("second.jsonl"))), QStringList({QStringLiteral("{\"kind\":\"beep\"}")}));

    // The first instance is untouched.
    ffill::WaitSeconds(0.5);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

} // namespace
