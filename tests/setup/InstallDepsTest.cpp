// The set-up command on a machine that has everything: it installs nothing, neither Debian's
// packages nor the test forms' libraries from the npm registry, so that the run and test
// commands need neither the network nor a package manager once set up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A stand-in for a command of the package manager that notes its call and fails.
void writeRecorder(const QDir& bin, const QString& name, const QString& log)
{
    const QString path = bin.filePath(name);
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\nexit 1\n").arg(name, log).toUtf8());
    script.close();
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

} // namespace

TEST(InstallDeps, EverythingInstalledAsksThePackageManagerNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir bin(dir.path());
    const QString log = dir.filePath(QStringLiteral("calls.log"));
    for (const char* name : {"apt-get", "apt", "sudo", "npm"})
        writeRecorder(bin, QString::fromLatin1(name), log);

    QProcess setup;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), dir.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    setup.setProcessEnvironment(env);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QStringLiteral("bash"), {QStringLiteral(FFILL_SOURCE_DIR "/scripts/install-deps.sh")});
    // The set-up command asks nobody, so it ends; the test program's own time limit bounds it.
    ASSERT_TRUE(setup.waitForFinished(-1));
    EXPECT_EQ(setup.exitCode(), 0) << setup.readAll().toStdString();
    QFile calls(log);
    EXPECT_FALSE(calls.exists()) << "a package manager was called: "
                                 << (calls.open(QIODevice::ReadOnly) ? calls.readAll().toStdString() : std::string());
}
