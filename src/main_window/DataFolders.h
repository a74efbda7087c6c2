#pragma once
// Where the program keeps its own files (DataDir) and where the user's desktop is.
//
// The data folder follows the old rule: a program installed below the system-wide install
// prefix (environment variable "programfiles") keeps its files in the per-user data folder
// ("programdata", by default the XDG data home) under the name of its own folder; a program
// anywhere else keeps them in its own folder. The variables are read under exactly these
// names, so that the rule can be driven from outside.
#include <QString>

namespace ffill {

struct DataDirChoice {
    QString dataDir;          // always ends with "/"
    bool inProgramData = false;  // true: the folder may have to be created
};

// The rule itself. The test "program folder lies below programFiles" is a case-sensitive
// substring test of the path, and an empty programFiles counts as contained; programData must
// not be empty.
DataDirChoice chooseDataDir(const QString& programDir, const QString& programFiles,
                            const QString& programData);

// "programfiles" from the environment; "" when it is not set.
QString programFilesFromEnvironment();
// "programdata" from the environment (an empty value stays empty); the XDG data home when
// it is not set.
QString programDataFromEnvironment();

// The XDG desktop folder when it exists, else the home folder; no trailing "/".
QString desktopFolder();

} // namespace ffill
