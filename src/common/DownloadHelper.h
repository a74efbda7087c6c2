#pragma once
// Handing a download to the download helper, a small program of the system's own that shows
// its own progress window. It is built with the program, shipped beside it as
// "LSDownloader.dll", and runs from the user's own folder as "LSDownloader.exe"
// (ShippedHelper.h). RunDownloader provides the helper there, writes the request file
// (DownloadRequest.h) there, starts the helper with that folder as its working folder and,
// when asked to, waits for it.
#include <QString>

namespace ffill {

inline const QString kDownloadHelperPackage = QStringLiteral("LSDownloader.dll");
inline const QString kDownloadHelperProgram = QStringLiteral("LSDownloader.exe");

struct DownloadHelperPlace {
    QString dataDir;      // the request file, the helper's program and its working folder
    QString programDir;   // where the shipped helper lies
    int waitLimitSeconds = 1800;
};

enum class DownloaderOutcome {
    Finished,       // the helper deleted the request file: it has finished its work
    Unfinished,     // the helper ended without deleting the request file
    TimedOut,       // the helper still ran at the wait's limit and was ended
    Started,        // started and not waited for; the request file stays
    Missing,        // no helper beside the program (or it could not be copied into place)
    NotHandedOver,  // the request file could not be written
    NotStarted,     // the helper's program could not be started
};

// `fileList`: the address and the local path joined by "|"; `waitFlag` -1 waits for the
// helper, any other value returns right after the start. The wait pauses 4 seconds, then
// runs while the request file exists and the started helper runs, at most
// `waitLimitSeconds` in all, with events flowing; a helper still running afterwards is ended
// (only the process started here, never another of that name), and the request file is
// deleted.
DownloaderOutcome RunDownloader(const QString& fileList, const QString& title, bool flag1,
                                bool flag2, bool flag3, qint16 waitFlag,
                                const DownloadHelperPlace& place);

} // namespace ffill
