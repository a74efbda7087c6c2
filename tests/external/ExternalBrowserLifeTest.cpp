// The external browser belongs to the program: the closing ends it, and a browser that an
// earlier run of the program left running (same profile) is ended at the next start, while a
// browser of another profile (the user's own) is never touched. A browser program that starts
// but never answers holds the open command no longer than its search rounds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTimer>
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
bool startBrowserOutside(const QString& profile)
{
    QStringList arguments = ExternalBrowser::arguments(profile);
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
    // Both starts are one user's: the browser's profile lies in that user's own folder.
    options.environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(shared.path()).filePath(QStringLiteral("share")));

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
    ASSERT_TRUE(startBrowserOutside(profile));
    ASSERT_TRUE(startBrowserOutside(usersProfile));

    test::UiDriver again(options);
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(processesOfProfile(profile).isEmpty()) << "the left browser still runs";
    EXPECT_FALSE(processesOfProfile(usersProfile).isEmpty()) << "the user's own browser was ended";
    endProcesses(processesOfProfile(usersProfile), 3000);
}

TEST(ExternalBrowserLife, ABrowserThatNeverAnswersTimesOutWithinTheSearchRounds)
{
    test::LoopbackServer server;
    ASSERT_TRUE(server.start());
    QTemporaryDir folder;
    // The user's configured browser: a program that starts and then does nothing at all.
    const QString silent = QDir(folder.path()).filePath(QStringLiteral("silent-browser"));
    QFile script(silent);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 600\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    test::UiOptions options;
    options.presets = {server.url(QStringLiteral("/ext_form.html"))};
    options.config.insert(QStringLiteral("browser/external"), silent);
    test::UiDriver ui(options);
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();

    ui.setChecked(QStringLiteral("ChNoOpen"), false);
    ui.answer(QStringLiteral("ok"));
    ui.setChecked(QStringLiteral("ChIE"), true);
    ASSERT_TRUE(w.ChIE->isChecked());
    ui.clearTrace();

    // Enter in the address box opens the page: two rounds of start, 2 s pause and 10 s search,
    // each ending with the time-out's beeps and message.
    qint64 firstMessageMs = -1;
    QElapsedTimer clock;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (firstMessageMs < 0 && !ui.boxes().isEmpty())
            firstMessageMs = clock.elapsed();
    });
    watch.start(100);
    clock.start();
    ui.type(QStringLiteral("CmbUrls"), QStringLiteral("\r"));
    const qint64 openMs = clock.elapsed();
    watch.stop();
    RecordProperty("firstMessageMs", int(firstMessageMs));
    RecordProperty("openMs", int(openMs));

    const QString fault = QStringLiteral("information|网络故障，目标网页未能成功打开，请稍后重试！");
    QStringList boxes;
    for (const QJsonObject& box : ui.boxes())
        boxes << box.value(QStringLiteral("icon")).toString() + QLatin1Char('|') + box.value(QStringLiteral("text")).toString();
    EXPECT_EQ(boxes, QStringList({fault, fault}));
    EXPECT_EQ(ui.beeps(), 12);
    EXPECT_GT(firstMessageMs, 11000);
    EXPECT_LT(firstMessageMs, 15000) << "the first round, about 12 s";
    EXPECT_LT(openMs, 28000) << "two rounds";
    EXPECT_FALSE(w.ExternalIE);
}

} // namespace
} // namespace ffill
