// The external browser belongs to the program: the closing ends it, and a browser that an
// earlier run of the program left running (same profile) is ended at the next start, while a
// browser of another profile (the user's own) is never touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "common/Processes.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/Shutdown.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "support/LoopbackServer.h"
#include "support/UiDriver.h"

namespace ffill {
namespace {

QList<pid_t> processesOfProfile(const QString& profile)
{
    return findProcessesWithArgument(QStringLiteral("--user-data-dir=") + QDir::cleanPath(profile));
}

// A browser started outside the program on `profile`; true once it runs. It has no DevTools
// pipe (a browser started with one ends as soon as nobody holds the pipe's other end).
bool startBrowserOutside(const QString& profile, const QString& address)
{
    QStringList arguments = ExternalBrowser::arguments(profile, QUrl(address));
    arguments.removeAll(QStringLiteral("--remote-debugging-pipe"));
    QProcess browser;
    browser.setProgram(QStringLiteral("/usr/bin/chromium"));
    browser.setArguments(arguments);
    browser.setStandardOutputFile(QProcess::nullDevice());
    browser.setStandardErrorFile(QProcess::nullDevice());
    if (!browser.startDetached())
        return false;
    return waitUntil([&] { return !processesOfProfile(profile).isEmpty(); }, 10000);
}

TEST(ExternalBrowserLife, TheClosingEndsItAndTheNextStartEndsOneLeftOverButNoOther)
{
    test::LoopbackServer server;
    ASSERT_TRUE(server.start());
    QTemporaryDir shared;
    test::UiOptions options;
    options.presets = {server.url(QStringLiteral("/ext_form.html"))};
    options.programDir = QDir(shared.path()).filePath(QStringLiteral("program"));
    options.environment.insert(QStringLiteral("programdata"), QDir(shared.path()).filePath(QStringLiteral("data")));

    QString profile;
    {
        test::UiDriver ui(options);
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        ExternalBrowser& browser = externalBrowserOf(w);
        profile = browser.profileDir();
        ASSERT_TRUE(browser.open(server.url(QStringLiteral("/ext_form.html"))));
        ASSERT_TRUE(waitUntil([&] { return !browser.windows().isEmpty(); }, 15000));

        // The user closes the program.
        QList<pid_t> atEnd = {-1};
        setProgramEnd([&] { atEnd = processesOfProfile(profile); });
        ui.answer(QStringLiteral("ok"));
        w.close();
        setProgramEnd(nullptr);
        clearShutdownRequest();
        EXPECT_TRUE(atEnd.isEmpty()) << "the browser outlived the program";
    }

    // A browser left running with the program's profile, and one of the user's own.
    QTemporaryDir users;
    const QString usersProfile = QDir(users.path()).filePath(QStringLiteral("own"));
    ASSERT_TRUE(startBrowserOutside(profile, server.url(QStringLiteral("/ext_form.html"))));
    ASSERT_TRUE(startBrowserOutside(usersProfile, server.url(QStringLiteral("/ext_form.html"))));

    test::UiDriver again(options);
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(processesOfProfile(profile).isEmpty()) << "the left browser still runs";
    EXPECT_FALSE(processesOfProfile(usersProfile).isEmpty()) << "the user's own browser was ended";
    endProcesses(processesOfProfile(usersProfile), 3000);
}

} // namespace
} // namespace ffill
