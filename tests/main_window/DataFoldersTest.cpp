// The data-folder rule and the folders read from the environment.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "main_window/DataFolders.h"

using namespace ffill;

namespace {

TEST(DataFolders, RuleTable)
{
    struct Case {
        const char* programDir;
        const char* programFiles;
        const char* programData;
        const char* dataDir;
        bool inProgramData;
    };
    const Case cases[] = {
        // Installed below the install prefix: the per-user data folder, named as the program's.
        {"/usr/local/ffill", "/usr/local", "/home/u/.local/share", "/home/u/.local/share/ffill/", true},
        {"/usr/local/ffill/", "/usr/local", "/home/u/.local/share/", "/home/u/.local/share/ffill/", true},
        // A plain substring test, as before: the prefix may stand anywhere in the path.
        {"/srv/usr/local/app", "/usr/local", "/data", "/data/app/", true},
        // Elsewhere: the program's own folder.
        {"/opt/ffill", "/usr/local", "/home/u/.local/share", "/opt/ffill/", false},
        // A path that differs from the prefix only in letter case counts as outside.
        {"/USR/LOCAL/ffill", "/usr/local", "/home/u/.local/share", "/USR/LOCAL/ffill/", false},
        // An empty prefix counts as contained.
        {"/opt/ffill", "", "/home/u/.local/share", "/home/u/.local/share/ffill/", true},
        // An empty data folder keeps the program's folder.
        {"/usr/local/ffill", "/usr/local", "", "/usr/local/ffill/", false},
    };
    for (const Case& c : cases) {
        const DataDirChoice choice = chooseDataDir(c.programDir, c.programFiles, c.programData);
        EXPECT_EQ(choice.dataDir, QString::fromUtf8(c.dataDir)) << c.programDir << " | " << c.programFiles;
        EXPECT_EQ(choice.inProgramData, c.inProgramData) << c.programDir << " | " << c.programFiles;
    }
}

TEST(DataFolders, EnvironmentIsReadUnderTheExactNames)
{
    const QByteArray savedFiles = qgetenv("programfiles");
    const QByteArray savedData = qgetenv("programdata");
    const bool hadFiles = qEnvironmentVariableIsSet("programfiles");
    const bool hadData = qEnvironmentVariableIsSet("programdata");

    qunsetenv("programfiles");
    qunsetenv("programdata");
    qputenv("PROGRAMDATA", "/elsewhere");
    EXPECT_EQ(programFilesFromEnvironment(), QString());
    EXPECT_EQ(programDataFromEnvironment(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    qunsetenv("PROGRAMDATA");

    // A variable that is set but empty stays empty (the rule then keeps the program folder).
    qputenv("programdata", "");
    EXPECT_EQ(programDataFromEnvironment(), QString());
    qputenv("programfiles", "/usr/local");
    qputenv("programdata", "/var/lib/x");
    EXPECT_EQ(programFilesFromEnvironment(), "/usr/local");
    EXPECT_EQ(programDataFromEnvironment(), "/var/lib/x");

    hadFiles ? qputenv("programfiles", savedFiles) : qunsetenv("programfiles");
    hadData ? qputenv("programdata", savedData) : qunsetenv("programdata");
}

} // namespace
