// The program killed (SIGKILL) in the middle of writing a file, and its next start: the new
// files a write leaves half-done are gone once the program has started, from every folder it
// writes (data folder, the user's own folder, desktop, settings folder), and nothing of the
// user's goes with them, not even a file whose name has the writer's pattern.
// The program is the real executable, started as the user starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "ProgramHome.h"
#include "common/SafeFile.h"
#include "common/Waits.h"
#include "support/FullFolder.h"

namespace {

using ffill::test::ProgramHome;

// The names in `folder` that the safe writer gives its new files.
QStringList newFilesIn(const QString& folder)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (ffill::isSafeFileTemporary(name))
            found << name;
    }
    return found;
}

// Starts the program and kills it as soon as it has made a new file in `folder` (the copy of
// its input helper in the user's own folder, the first file its start writes there). True when the program was killed
// that way; false when it made none within the limit.
bool killWhileWriting(QProcess& program, const QString& folder)
{
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE) < 0)
        return false;
    program.start();
    bool killed = false;
    QElapsedTimer clock;
    clock.start();
    alignas(inotify_event) char buffer[8192];
    while (!killed && program.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 200) <= 0)
            continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (char* at = buffer; n > 0 && at < buffer + n && !killed;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len && ffill::isSafeFileTemporary(QFile::decodeName(event->name))) {
                ::kill(pid_t(program.processId()), SIGKILL);
                killed = true;
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    if (!killed)
        program.kill();
    program.waitForFinished(10000);
    return killed;
}

void writeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left");
}

TEST(KilledWhileWriting, TheNextStartLeavesNoNewFileOfTheProgramBehind)
{
    const ProgramHome home;
    ASSERT_TRUE(home.ready());
    const QString data = home.dataDir();
    const QString own = home.userDir();
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    const QString settings = home.filePath(QStringLiteral(".config/Korvenfield"));
    for (const QString& folder : {data, own, desktop, settings})
        ASSERT_TRUE(QDir().mkpath(folder));
    QProcess program;
    program.setProgram(QStringLiteral(FFILL_PROGRAM_PATH));
    program.setProcessEnvironment(home.environment(home.filePath(QStringLiteral("trace.jsonl"))));
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());

    // Killed while it copies its input helper into the user's own folder. A kill that comes
    // only after the copy was put in place is tried again, with the copy taken away.
    const QString helper = QDir(own).filePath(QStringLiteral("Keyfeeder.exe"));
    QStringList left;
    for (int attempt = 0; attempt < 5 && left.isEmpty(); ++attempt) {
        QFile::remove(helper);
        ASSERT_TRUE(killWhileWriting(program, own)) << "the start wrote no new file";
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        left = newFilesIn(own);
    }
    ASSERT_FALSE(left.isEmpty()) << "no kill came in the middle of a write";

    // Left from other kills: in the data folder, in the user's own folder, on the desktop and
    // beside the settings file. And files of the user's that only look alike or have the
    // writer's pattern for a file the program does not write there: in every folder only the
    // new files of the program's own files count (a data folder that is the program's folder
    // holds the user's workbooks and notes).
    const QStringList stale = {QDir(data).filePath(QStringLiteral("VolParamssc.ini.new-Zz9Yy8")),
                               QDir(own).filePath(QStringLiteral("SubmittedRows.txt.new-4Df5Gh")),
                               QDir(desktop).filePath(QStringLiteral("失败的志愿者记录名单.txt.new-Q1w2E3")),
                               QDir(desktop).filePath(QStringLiteral("志愿者数据源7sc.xls.new-0a1B2c")),
                               QDir(settings).filePath(QStringLiteral("Korvenfield.ini.new-Ab12Cd")),
                               QDir(settings).filePath(QStringLiteral("Korvenfield.ini.new-Ab12Cd.lock"))};
    const QStringList users = {QDir(data).filePath(QStringLiteral("客户名单.xlsx.new-backup")),
                               QDir(data).filePath(QStringLiteral("x.new-design")),
                               QDir(data).filePath(QStringLiteral("y.new-123456")),
                               QDir(data).filePath(QStringLiteral("notes.new-draft")),
                               QDir(own).filePath(QStringLiteral("report.new-export")),
                               QDir(own).filePath(QStringLiteral("SubmittedRows.txt.new-12345")),
                               QDir(desktop).filePath(QStringLiteral("plan.txt.new-backup")),
                               QDir(desktop).filePath(QStringLiteral("plan.txt.new-a1b2c3")),
                               QDir(settings).filePath(QStringLiteral("other.ini.new-Ab12Cd")),
                               QDir(settings).filePath(QStringLiteral("Korvenfield.ini.backup"))};
    for (const QString& path : stale)
        writeFile(path);
    for (const QString& path : users)
        writeFile(path);

    // The next start: once the input helper is in place, the start is past its clean-up.
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    const QByteArray shipped = ffill::test::fileBytes(
        QDir(QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath()).filePath(QStringLiteral("Keyfeeder.dll")));
    ASSERT_FALSE(shipped.isEmpty());
    const bool started = ffill::waitUntil(
        [&] { return program.state() == QProcess::Running && ffill::test::fileBytes(helper) == shipped; }, 60000);
    EXPECT_TRUE(started);
    EXPECT_FALSE(QFileInfo::exists(QDir(own).filePath(left.first()))) << "the killed start's own new file";
    for (const QString& path : stale)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : users)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace
