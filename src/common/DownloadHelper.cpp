#include "common/DownloadHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>

#include "common/DownloadFile.h"
#include "common/DownloadRequest.h"
#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/Waits.h"

namespace ffill {

namespace {

constexpr double kStartPauseSeconds = 4.0;
constexpr int kPollMs = 200;

void makeRunnable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Puts the helper's program into the data folder when it is missing there: a copy of the
// shipped one, else a download. False only when the shipped one cannot be copied; a failed
// download leaves no program, so that its start fails.
bool provideHelper(const DownloadHelperPlace& place, const QString& program)
{
    if (QFileInfo::exists(program))
        return true;
    const QString shipped = QDir(place.programDir).filePath(kDownloadHelperPackage);
    if (QFileInfo::exists(shipped)) {
        if (!QFile::copy(shipped, program))
            return false;
        makeRunnable(program);
        return true;
    }
    // Only a complete download is kept, and only then may it run.
    if (!place.helperUrl.isEmpty() && DownloadFile(place.helperUrl, program))
        makeRunnable(program);
    return true;
}

} // namespace

DownloaderOutcome RunDownloader(const QString& fileList, const QString& title, bool flag1,
                                bool flag2, bool flag3, qint16 waitFlag,
                                const DownloadHelperPlace& place)
{
    const QString request = QDir(place.dataDir).filePath(kDownloadRequestFile);
    const QString program = QDir(place.dataDir).filePath(kDownloadHelperProgram);

    if (!writeLegacyLines(request, downloadRequestLines(fileList, title, flag1, flag2, flag3, waitFlag)))
        return DownloaderOutcome::NotHandedOver;
    if (!provideHelper(place, program)) {
        // No helper will read it.
        QFile::remove(request);
        return DownloaderOutcome::NotHandedOver;
    }

    qint64 pid = 0;
    const bool started = QProcess::startDetached(program, {}, place.dataDir, &pid);
    Messages::trace(QStringLiteral("start"), program);
    if (!started)
        return DownloaderOutcome::NotStarted;
    if (waitFlag != -1)
        return DownloaderOutcome::Started;

    QElapsedTimer clock;
    clock.start();
    const qint64 limitMs = qint64(place.waitLimitSeconds) * 1000;
    WaitSeconds(qMin(kStartPauseSeconds, place.waitLimitSeconds * 1.0));
    const auto helperRuns = [pid] { return processAlive(pid_t(pid)); };
    waitUntil([&] { return !QFileInfo::exists(request) || !helperRuns(); },
              int(qMax<qint64>(0, limitMs - clock.elapsed())), kPollMs);

    DownloaderOutcome outcome = DownloaderOutcome::Finished;
    if (QFileInfo::exists(request))
        outcome = helperRuns() ? DownloaderOutcome::TimedOut : DownloaderOutcome::Unfinished;
    if (helperRuns())
        ::kill(pid_t(pid), SIGKILL);
    QFile::remove(request);
    return outcome;
}

} // namespace ffill
