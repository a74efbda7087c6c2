// Start-up of the main window: the first page, the settings, the grid, the data folder, the
// input helper and the generic site, driven through the UI driver.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include <iostream>

#include "support/LoopbackServer.h"
#include "support/ServerThread.h"
#include "support/UiDriver.h"
#include "support/WindowGeometry.h"
#include "common/UserSettings.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/DataFolders.h"
#include "main_window/StatusBar.h"
#include "main_window/VersionCheck.h"
#include "page_host/EmbeddedBrowser.h"
#include "script_editor/ScriptGrid.h"
#include "sites/Sites.h"

using namespace ffill;
using namespace ffill::test;

namespace {

TEST(Startup, OnALoopbackFormPage)
{
    LoopbackServer server(QStringLiteral(FFILL_DEMO_DIR));
    ASSERT_TRUE(server.start());
    UserSettings::write(QStringLiteral("File"), QStringLiteral("/tmp/left-over.txt"));

    UiOptions options;
    options.presets = {server.url(QStringLiteral("/form.html")), QStringLiteral("https://www.example.com/")};
    options.config.insert(QStringLiteral("sites/site6query"), QStringLiteral("a=1&b=%E4%B8%AD"));
    UiDriver ui(options);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ui.start());
    const qint64 startupMs = clock.elapsed();
    std::cout << "[ measure  ] start-up on a loopback page: " << startupMs << " ms" << std::endl;
    FFill& w = ui.window();

    // The generic site beeps once; the first address is loaded twice (first page, then the
    // open command raised by the address combo).
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/form.html")).size(), 2);
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_EQ(UserSettings::read(QStringLiteral("File"), QStringLiteral("unset")), QString());
    EXPECT_EQ(w.TFrames->text(), QStringLiteral("0"));
    EXPECT_EQ(w.WB->url().toString(), server.url(QStringLiteral("/form.html")));

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("岚杉青禾云枢"));
    EXPECT_EQ(w.PageBrowser, w.WBBrowser);
    EXPECT_EQ(w.Web_V, w.WBBrowser);
    EXPECT_TRUE(w.PageDocument.isNull());
    EXPECT_EQ(w.CurRecordRow, 2);
    EXPECT_EQ(w.UserNameColumn, 3);
    EXPECT_EQ(w.NextRecordRow, 2);
    EXPECT_EQ(w.MS->Rows(), 1);
    EXPECT_EQ(w.MS->TextMatrix(0, 4), QStringLiteral("Xls列号"));
    EXPECT_EQ(w.MS->ColWidth(5), 2200);
    EXPECT_TRUE(w.UsedColumns.isEmpty());
    EXPECT_FALSE(w.FillRunning || w.TryRunning || w.BookDirty || w.ConfigLoading);

    // Site 6's query string sits in element 0 of a list one longer than CmbParams' items.
    EXPECT_EQ(w.SiteQueryStrings, QStringList({QStringLiteral("a=1&b=%E4%B8%AD"), QString()}));
    EXPECT_EQ(w.sites->Vol.VolCountry, QStringLiteral("中国"));
    EXPECT_EQ(w.sites->Vol.VolBirthFrom, QStringLiteral("四川省"));
    EXPECT_EQ(w.sites->Vol.VolHouse, QStringLiteral("成都市"));

    // Design states that start-up leaves alone; the parameter choice opened nothing and
    // left the station combo hidden like the parameter combo.
    EXPECT_EQ(w.CmbCustm->currentIndex(), 0);
    EXPECT_EQ(w.CmbCustm->count(), 8);
    EXPECT_EQ(w.CmbCustm->itemText(0), QStringLiteral("通用型"));
    EXPECT_TRUE(w.CmbParams->isHidden());
    EXPECT_TRUE(w.CmbVol->isHidden());
    EXPECT_FALSE(w.CmdUpdate->isEnabled());
    EXPECT_FALSE(w.TUser->isEnabled());
    EXPECT_FALSE(w.ChNoUpScript->isEnabled()) << "until a configuration is loaded";
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(tag(w.TTime), QStringLiteral("共耗时："));
    EXPECT_EQ(tag(w.Timer1), QStringLiteral("0"));
    EXPECT_EQ(tag(w.CmdInit), QString());
    EXPECT_EQ(w.LS->text(), QStringLiteral("状态：未就绪"));
    EXPECT_EQ(w.SB->panelText(1), QStringLiteral("主页"));

    // Folders: the desktop of the test home; a program outside the install prefixes keeps its
    // files in its own folder.
    EXPECT_EQ(w.DesktopDir, QDir::home().filePath(QStringLiteral("Desktop")));
    EXPECT_EQ(w.DataDir, ui.programDir() + QLatin1Char('/'));
}

TEST(Startup, UnreachableFirstAddressIsWaitedForTwiceWithinTheBound)
{
    LoopbackServer server(QStringLiteral(FFILL_DEMO_DIR));
    ASSERT_TRUE(server.start());
    server.hang(QStringLiteral("/never.html"));
    UiOptions options;
    options.presets = {server.url(QStringLiteral("/never.html"))};
    UiDriver ui(options);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ui.start());
    const double seconds = clock.elapsed() / 1000.0;
    std::cout << "[ measure  ] start-up on a page that never answers: " << seconds << " s" << std::endl;
    // Two bounded waits of about 10 seconds each: the first page and the open command.
    EXPECT_GE(seconds, 18.5);
    EXPECT_LE(seconds, 24.0);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/never.html")).size(), 2);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(ui.window().isVisible());
}

TEST(Startup, DataFolderRuleFromTheEnvironment)
{
    QTemporaryDir root;
    const QString install = QDir(root.path()).filePath(QStringLiteral("prefix/ffill-app"));
    QDir().mkpath(install);

    // Below the prefix: the data folder is programdata/<program name>/, made anew.
    {
        UiOptions options;
        options.programDir = install;
        options.environment.insert(QStringLiteral("programfiles"), QDir(root.path()).filePath(QStringLiteral("prefix")));
        options.environment.insert(QStringLiteral("programdata"), QDir(root.path()).filePath(QStringLiteral("pd")));
        UiDriver ui(options);
        ASSERT_TRUE(ui.start());
        EXPECT_EQ(ui.window().DataDir, QDir(root.path()).filePath(QStringLiteral("pd/")) + programName() + '/');
        EXPECT_TRUE(QFileInfo(ui.window().DataDir).isDir());
        EXPECT_TRUE(QFileInfo::exists(ui.window().UserDir + QStringLiteral("Keyfeeder.exe")));
    }
    // The same prefix in other letter case counts as outside: the program folder is used.
    {
        UiOptions options;
        options.programDir = install;
        options.environment.insert(QStringLiteral("programfiles"), QDir(root.path()).filePath(QStringLiteral("PREFIX")));
        options.environment.insert(QStringLiteral("programdata"), QDir(root.path()).filePath(QStringLiteral("pd2")));
        UiDriver ui(options);
        ASSERT_TRUE(ui.start());
        EXPECT_EQ(ui.window().DataDir, install + QLatin1Char('/'));
        EXPECT_FALSE(QFileInfo::exists(QDir(root.path()).filePath(QStringLiteral("pd2"))));
    }
}

TEST(Startup, DataFolderThatCannotBeMadeEndsWithAMessage)
{
    QTemporaryDir root;
    const QString blocker = QDir(root.path()).filePath(QStringLiteral("a-file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    UiOptions options;
    options.programDir = QDir(root.path()).filePath(QStringLiteral("prefix/app"));
    options.environment.insert(QStringLiteral("programfiles"), QDir(root.path()).filePath(QStringLiteral("prefix")));
    options.environment.insert(QStringLiteral("programdata"), blocker);
    UiDriver ui(options);
    EXPECT_FALSE(ui.start());
    EXPECT_FALSE(ui.window().isVisible());
    const QList<QJsonObject> boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].value(QStringLiteral("icon")).toString(), QStringLiteral("critical"));
    EXPECT_EQ(boxes[0].value(QStringLiteral("title")).toString(), QStringLiteral("消息"));
    EXPECT_TRUE(boxes[0].value(QStringLiteral("text")).toString().contains(blocker + QLatin1Char('/') + programName()));
    EXPECT_EQ(ui.beeps(), 0);  // ended before the site choice
}

// Settings that cannot be written (a folder in the settings file's place) are said once,
// naming the file, however often the program writes them.
TEST(Startup, UnwritableSettingsAreSaidOnceNamingTheFile)
{
    const QString path = UserSettings::filePath();
    const QString aside = path + QStringLiteral(".aside");
    QFile::remove(aside);
    if (QFileInfo::exists(path))
        ASSERT_TRUE(QFile::rename(path, aside));
    ASSERT_TRUE(QDir().mkpath(path));

    UiDriver ui;
    ASSERT_TRUE(ui.start());  // its start-up writes the file hand-over
    ui.answer(QStringLiteral("cancel"));
    ui.window().close();      // closing writes it again, then asks
    QStringList texts;
    for (const QJsonObject& box : ui.boxes())
        texts << box.value(QStringLiteral("text")).toString();
    EXPECT_EQ(texts, QStringList({QStringLiteral("设置无法保存，设置文件不能写入：\n") + path, QStringLiteral("确定要关闭？")}));

    QDir(path).removeRecursively();
    if (QFileInfo::exists(aside))
        QFile::rename(aside, path);
}

// A settings file that cannot be read is kept under another name and said once, naming both
// files; the program starts with defaults and saves its settings again.
TEST(Startup, DamagedSettingsAreMovedAsideAndSaidOnce)
{
    const QString path = UserSettings::filePath();
    const QString folder = QFileInfo(path).absolutePath();
    const QString stash = folder + QStringLiteral(".stash");
    QDir(stash).removeRecursively();
    if (QFileInfo::exists(folder))
        ASSERT_TRUE(QDir().rename(folder, stash));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray damaged = "[Default\n\xff\xfe\x01FrameN=[[7\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        UiDriver ui;
        ASSERT_TRUE(ui.start());
        EXPECT_EQ(ui.window().TFrames->text(), QStringLiteral("0")) << "defaults";
        const QStringList aside = QDir(folder).entryList({QFileInfo(path).fileName() + QStringLiteral(".unreadable-*")});
        ASSERT_EQ(aside.size(), 1) << QDir(folder).entryList(QDir::AllEntries | QDir::Hidden).join(' ').toStdString() << " in " << folder.toStdString();
        const QString asidePath = QDir(folder).filePath(aside[0]);
        QFile kept(asidePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        QStringList texts;
        for (const QJsonObject& box : ui.boxes())
            texts << box.value(QStringLiteral("text")).toString();
        if (start == 1)
            EXPECT_EQ(texts, QStringList{QStringLiteral("设置文件无法读取：\n%1\n已将其改名保留为：\n%2\n程序以默认设置启动。")
                                             .arg(path, asidePath)});
        else
            EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
        EXPECT_EQ(UserSettings::read(QStringLiteral("File"), QStringLiteral("none")), QString()) << "saved again";
    }

    QDir(folder).removeRecursively();
    if (QFileInfo::exists(stash))
        QDir().rename(stash, folder);
}

// The input helper comes from beside the program only: without it the user is told where it
// belongs and how it gets there, nothing is fetched from the update server, and a copy of
// unknown origin in the user's own folder is not kept.
TEST(Startup, InputHelperProvision)
{
    const QByteArray package = "#!/bin/sh\nexit 0\n";
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped beside the program" : "missing");
        ServerThread server(QStringLiteral(FFILL_DEMO_DIR));
        test::HttpResponse response;
        response.body = package;
        UiOptions options;
        options.shipInputHelper = shipped;
        options.updateServer = server.start();
        server.change([&](LoopbackServer& s) {
            s.setResponse(QStringLiteral("/KeyfeederPack.rar"), response);
            s.setResponse(QStringLiteral("/Keyfeeder.dll"), response);
        });
        UiDriver ui(options);
        // A helper of unknown origin where the copy goes (the user's own folder).
        const QString program = QDir(ui.userDir()).filePath(QStringLiteral("Keyfeeder.exe"));
        ASSERT_TRUE(QDir().mkpath(ui.userDir()));
        {
            QFile stranger(program);
            ASSERT_TRUE(stranger.open(QIODevice::WriteOnly));
            stranger.write("#!/bin/sh\ntouch ran\n");
            stranger.setPermissions(stranger.permissions() | QFileDevice::ExeOwner);
        }
        ASSERT_TRUE(ui.start());
        FFill& w = ui.window();
        // The version check beside the window is the last thing the start asks the update
        // server for: once it has ended, nothing more comes.
        const auto* check = w.findChild<VersionCheck*>();
        ASSERT_TRUE(check);
        ASSERT_TRUE(waitUntil([&] { return !server.paths().filter(kVersionFile).isEmpty() && !check->running(); },
                              kVersionDeadlineMs + 5000));
        server.stop();
        ASSERT_EQ(w.UserDir, ui.userDir());

        EXPECT_EQ(server.paths().filter(QStringLiteral("Keyfeeder")), QStringList());
        EXPECT_EQ(QFileInfo(program).isExecutable(), shipped);
        if (shipped) {
            QFile copy(program);
            QFile original(QDir(ui.programDir()).filePath(QStringLiteral("Keyfeeder.dll")));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), original.readAll()) << "the copy beside the program replaces the stranger";
        }
        EXPECT_EQ(w.List6->isVisible(), shipped);
        EXPECT_EQ(w.Label13->isVisible(), shipped);
        QStringList texts;
        for (const QJsonObject& box : ui.boxes())
            texts << box.value(QStringLiteral("text")).toString();
        if (shipped) {
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        EXPECT_EQ(w.List5->height(), 40);
        EXPECT_EQ(texts, QStringList{QStringLiteral("文件输入助手程序未找到，网页中的文件上传栏将无法填写！\n"
                                                    "缺少：%1（它随本程序一同构建，请重新构建或安装本程序：bash scripts/build.sh）")
                                         .arg(QDir(ui.programDir()).filePath(QStringLiteral("Keyfeeder.dll")))});
    }
}

TEST(Startup, DemoWindowLayout)
{
    UiDriver ui;
    ASSERT_TRUE(ui.start());
    FFill& w = ui.window();
    EXPECT_TRUE(waitUntil([&] { return w.WB->title() == QStringLiteral("志愿者报名表（演示）") && test::layoutSettled(w, w.size()); },
                          test::kGeometryWaitMs));
    EXPECT_TRUE(w.WB->url().isLocalFile());
    EXPECT_TRUE(w.WB->url().toString().endsWith(QStringLiteral("demo/form.html")));
    EXPECT_EQ(w.WB->title(), QStringLiteral("志愿者报名表（演示）"));

    // The browser spans the window's width below the panels, down to the status bar.
    const QRect browser = w.WB->geometry();
    const QRect grid = w.MS->geometry();
    EXPECT_GE(browser.top(), grid.bottom());
    EXPECT_GE(browser.width(), w.centralWidget()->width() - 20);
    EXPECT_GE(browser.height(), 300);
    // Every list and its label sit inside the lists' frame, and all are shown.
    for (QListWidget* list : {w.List1, w.List2, w.List3, w.List4, w.List5, w.List6}) {
        EXPECT_TRUE(list->isVisible()) << list->objectName().toStdString();
        EXPECT_TRUE(w.Frame2->isAncestorOf(list));
    }

    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull());
    const QString target = qEnvironmentVariable("FFILL_WINDOW_SHOT");
    if (!target.isEmpty())
        shot.save(target);
}

} // namespace
