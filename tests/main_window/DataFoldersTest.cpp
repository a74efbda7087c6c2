// The data-folder rule and the folders read from the environment.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "main_window/DataFolders.h"

using namespace ffill;

namespace {

TEST(DataFolders, RuleTable)
{
    const QStringList system = {"/usr", "/usr/local", "/opt"};
    struct Case {
        const char* programDir;
        QStringList prefixes;
        const char* dataHome;
        const char* dataDir;
        bool inProgramData;
    };
    const Case cases[] = {
        // Installed below a system prefix: the data home's folder named after the program.
        {"/usr/bin", system, "/home/u/.local/share", "/home/u/.local/share/ffill/", true},
        {"/usr/local/lib/ffill/", system, "/home/u/.local/share/", "/home/u/.local/share/ffill/", true},
        {"/opt/ffill", system, "/home/u/.local/share", "/home/u/.local/share/ffill/", true},
        {"/opt", system, "/d", "/d/ffill/", true},
        // Anywhere else, a build tree for one: the program's own folder.
        {"/home/u/src/ffill/build", system, "/home/u/.local/share", "/home/u/src/ffill/build/", false},
        // Whole path components count, and letter case does.
        {"/optics/ffill", system, "/d", "/optics/ffill/", false},
        {"/srv/usr/local/app", system, "/d", "/srv/usr/local/app/", false},
        {"/USR/LOCAL/ffill", system, "/d", "/USR/LOCAL/ffill/", false},
        // A prefix named in the environment stands for the system ones.
        {"/srv/apps/ffill", {"/srv/apps"}, "/d", "/d/ffill/", true},
        {"/usr/bin", {"/srv/apps"}, "/d", "/usr/bin/", false},
        // An empty data home keeps the program's folder.
        {"/usr/local/ffill", system, "", "/usr/local/ffill/", false},
    };
    for (const Case& c : cases) {
        const DataDirChoice choice = chooseDataDir(c.programDir, "ffill", c.prefixes, c.dataHome);
        EXPECT_EQ(choice.dataDir, QString::fromUtf8(c.dataDir)) << c.programDir;
        EXPECT_EQ(choice.inProgramData, c.inProgramData) << c.programDir;
    }
}

TEST(DataFolders, EnvironmentIsReadUnderTheExactNames)
{
    const QByteArray savedFiles = qgetenv("programfiles");
    const QByteArray savedData = qgetenv("programdata");
    const bool hadFiles = qEnvironmentVariableIsSet("programfiles");
    const bool hadData = qEnvironmentVariableIsSet("programdata");
    const QStringList system = {"/usr", "/usr/local", "/opt"};

    qunsetenv("programfiles");
    qunsetenv("programdata");
    qputenv("PROGRAMDATA", "/elsewhere");
    qputenv("PROGRAMFILES", "/elsewhere");
    EXPECT_EQ(installPrefixesFromEnvironment(), system);
    EXPECT_EQ(programDataFromEnvironment(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    qunsetenv("PROGRAMDATA");
    qunsetenv("PROGRAMFILES");

    // An empty data home stays empty (the rule then keeps the program folder); an empty
    // prefix leaves the system ones.
    qputenv("programdata", "");
    qputenv("programfiles", "");
    EXPECT_EQ(programDataFromEnvironment(), QString());
    EXPECT_EQ(installPrefixesFromEnvironment(), system);
    qputenv("programfiles", "/srv/apps");
    qputenv("programdata", "/var/lib/x");
    EXPECT_EQ(installPrefixesFromEnvironment(), QStringList{"/srv/apps"});
    EXPECT_EQ(programDataFromEnvironment(), "/var/lib/x");

    hadFiles ? qputenv("programfiles", savedFiles) : qunsetenv("programfiles");
    hadData ? qputenv("programdata", savedData) : qunsetenv("programdata");
}

} // namespace
