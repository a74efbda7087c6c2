#pragma once
// Where the program keeps its files (the installation's in DataDir, one user's own in UserDir)
// and where the user's desktop is.
//
// The data folder: a program installed below a system-wide install prefix (/usr, /usr/local,
// /opt; the environment variable "programfiles" can name another prefix) keeps its files in
// the per-user data home ("programdata", by default the XDG data home) under its own name; a
// program anywhere else, a build tree for one, keeps them in its own folder, which every
// account and home that starts it shares. What must not be shared lies in the user's own
// folder (userFolder below).
#include <QString>
#include <QStringList>

namespace ffill {

struct DataDirChoice {
    QString dataDir;             // always ends with "/"
    bool inProgramData = false;  // true: the folder may have to be created
};

// The rule itself. A program folder lies below a prefix when it is the prefix or a folder
// inside it (whole path components, letter case counts). An empty dataHome keeps the program
// folder.
DataDirChoice chooseDataDir(const QString& programDir, const QString& programName,
                            const QStringList& installPrefixes, const QString& dataHome);

// The install prefixes: "programfiles" from the environment when it is set and not empty,
// otherwise /usr, /usr/local and /opt.
QStringList installPrefixesFromEnvironment();
// "programdata" from the environment (an empty value stays empty); the XDG data home when
// it is not set.
QString programDataFromEnvironment();
// The program's name: the file name of the running executable.
QString programName();

// The user's own folder: what one user's run keeps for itself and shares with no other account
// or home using the same program folder (the office's and the external browser's private
// profiles, the runnable copies of the helpers, the download request, the rows kept in
// "SubmittedRows.txt"). It is the XDG data home under the program's name (ends with "/"),
// whatever "programdata" says; empty when there is no data home.
QString userFolder(const QString& programName);

// Makes `folder` when it is missing (the folder itself owner-only: what it holds is the user's)
// and answers whether it is there and writable; false for an empty path.
bool provideWritableFolder(const QString& folder);

// The XDG desktop folder when it exists, else the home folder; no trailing "/".
QString desktopFolder();

} // namespace ffill
