#pragma once
// The request file "DLInfo.txt" through which the program hands a download to the download
// helper. The program writes it into the user's own folder and starts the helper there; the helper
// reads it from its working folder, saves each download at its local path and deletes the file
// when it has finished.
//
// One value a line, every line ended by CR LF (see LegacyText.h):
//   1      the wait flag, as a number is printed: "-" or a blank, the digits, one blank ("-1 ")
//   2      the title of the helper's window
//   3..5   three option flags, "True" or "False" (a reader also takes a trailing blank)
//   6..    the pieces of the file list: an address, then the local path to save it to, and
//          so on for further downloads
#include <QString>
#include <QStringList>

namespace ffill {

inline const QString kDownloadRequestFile = QStringLiteral("DLInfo.txt");

// The lines of a request. `fileList` holds the pieces joined by "|"; every piece is a line,
// an empty one too.
QStringList downloadRequestLines(const QString& fileList, const QString& title, bool flag1,
                                 bool flag2, bool flag3, qint16 waitFlag);

struct DownloadItem {
    QString url;
    QString localPath;
};

struct DownloadRequest {
    qint16 waitFlag = 0;
    QString title;
    bool flags[3] = {false, false, false};
    QList<DownloadItem> items;
};

// Reads the lines of a request; false when they are too few or a line is not of its kind.
// A last address without a local path is ignored.
bool parseDownloadRequest(const QStringList& lines, DownloadRequest* request);

} // namespace ffill
