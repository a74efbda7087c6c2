#pragma once
// The version check: the update server's version file "Fill.txt" holds the latest version
// text in its first line. It is fetched into the data folder, read and deleted at once, and
// compared with the program's own version text.
#include <QByteArray>
#include <QString>

namespace ffill {

inline const QString kVersionFile = QStringLiteral("Fill.txt");

enum class VersionAnswer {
    NoAnswer,  // the version file could not be fetched
    Same,      // its first line, without blanks at its ends, is the program's version text
    Differs,   // any other text, an older version, an empty or unreadable file included
};

// The first line of a version file: its text up to the first line end (CR or LF).
QString versionLine(const QByteArray& bytes);

// Fetches `url` into `dataDir` as "Fill.txt" (at most `timeoutMs` without data), reads its
// first line, deletes the file and compares.
VersionAnswer checkVersion(const QString& url, const QString& dataDir, const QString& ownVersion,
                           int timeoutMs);

} // namespace ffill
