#include "common/DownloadHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <signal.h>

#include "common/DownloadRequest.h"
#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/ShippedHelper.h"
#include "common/Waits.h"

namespace ffill {

namespace {

constexpr double kStartPauseSeconds = 4.0;
constexpr int kPollMs = 200;

} // namespace

DownloaderOutcome RunDownloader(const QString& fileList, const QString& title, bool flag1,
                                bool flag2, bool flag3, qint16 waitFlag,
                                const DownloadHelperPlace& place)
{
    const QString request = QDir(place.dataDir).filePath(kDownloadRequestFile);
    const QString program = QDir(place.dataDir).filePath(kDownloadHelperProgram);

    if (!provideShippedHelper(place.programDir, place.dataDir, kDownloadHelperPackage, kDownloadHelperProgram))
        return DownloaderOutcome::Missing;
    if (!writeLegacyLines(request, downloadRequestLines(fileList, title, flag1, flag2, flag3, waitFlag)))
        return DownloaderOutcome::NotHandedOver;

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
