// The external browser mode on Debian's Chromium, started by the program itself: the user's
// whole road (switch, open, initialise, test, confirm, try-fill, fill, submit with a file) and
// the pages that get lost on the way (a window closed by the user, a crashed page, a crashed
// browser, a page that never answers). One window, its office and its browser serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <signal.h>

#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "common/Processes.h"
#include "common/Waits.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindow.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageWait.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "ExternalBrowserControl.h"
#include "support/ConfigLoad.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"
#include "support/UserScript.h"
#include "support/WindowGeometry.h"

namespace ffill {
namespace {

using test::HttpRequest;
using test::textCell;
using test::CellInput;

const QString kForm = QStringLiteral("/ext_form.html");
const QString kPageClosed = QStringLiteral("critical|目标网页已经被异常关闭，操作失败！\n请重新登录打开目标网页后重试！");

class ExternalModeTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        // Site 5 (always in the external browser) on a loopback page whose re-login button
        // leads to the service's own pages.
        useWindow(new test::OfficeWindow(kForm, [](test::UiOptions& options, const test::LoopbackServer& server) {
            options.config.insert("sites/site5", server.url("/ext_site5.html"));
            options.config.insert("sites/site5home", server.url("/ext_site5_home"));
            options.config.insert("sites/site5auth", server.url("/oauth/authorize"));
        }));
        server->addEchoPage();
        ASSERT_TRUE(window->startWithOffice());
    }
    void SetUp() override
    {
        FFill& w = win();
        w.FillRunning = w.TryRunning = w.AutoRunActive = false;
        server->clearRequests();
        ui->clearTrace();
    }

    // The addresses of the external browser's page windows, first seen first.
    static QStringList windowAddresses()
    {
        QStringList out;
        for (PageBrowser* window : externalWindows(win()))
            out << window->locationUrl();
        return out;
    }

    static QString valueIn(PageBrowser* browser, const QString& function, const QString& id)
    {
        if (!browser)
            return QStringLiteral("<no window>");
        const JsResult r = browser->call({}, function, {Locator::byId(id)});
        return r.ok ? r.value.toString() : QStringLiteral("<none>");
    }

    // The user's upload file.
    static QString uploadFile(const QString& name, const QByteArray& content)
    {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The external mode switched on by the user; with "不打开网页" ticked the switch starts no
    // browser, and the address is opened by Enter in the address box.
    static void openExternally(bool noOpen)
    {
        FFill& w = win();
        ui->setChecked("ChNoOpen", noOpen);
        if (!w.ChIE->isChecked()) {
            ui->answer("ok");
            ui->setChecked("ChIE", true);
        }
        ASSERT_TRUE(w.ChIE->isChecked());
        ui->type("CmbUrls", "\r");
        ASSERT_TRUE(w.ExternalIE) << "no external window was bound";
        ASSERT_EQ(w.PageBrowser.data(), w.ExternalIE.data());
    }

    // The user loads a configuration with a script of the name field (column 1), the file field
    // (column 2) and the submit button (kept by later initialisations). The file selects no
    // address: loading a selected one would pick it, and the pick switches the external mode off.
    static void loadScript()
    {
        win().MS->SetRows(1);
        loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"),
                               QStringLiteral("文件域\tid\tdoc\t\t2\t\t\t\t0\t"),
                               QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")},
                         test::StoredAddress::NoneSelected);
        ASSERT_EQ(win().MS->Rows(), 4);
    }

    // The record of `name` with the file at `path`, in a workbook the user chooses.
    static void chooseRecord(const QString& book, const QString& name, const QString& path)
    {
        chooseWorkbook(make(book, {textCell(1, 1, "姓名"), textCell(1, 2, "文件"), textCell(2, 1, name),
                                   textCell(2, 2, path)}));
    }

    static QStringList boxesBut(const QString& start)
    {
        QStringList out;
        for (const QString& box : boxTexts()) {
            if (!box.section(QLatin1Char('|'), 1).startsWith(start))
                out << box;
        }
        return out;
    }

    // The browser's newest window that shows `address`, once `ready` holds for it (15 s at
    // most); null when none does.
    static ExternalWindow* windowShowing(ExternalBrowser& browser, const QString& address,
                                         const std::function<bool(ExternalWindow&)>& ready)
    {
        ExternalWindow* window = nullptr;
        const bool shown = waitUntil([&] {
            for (ExternalWindow* candidate : browser.windows()) {
                if (candidate->locationUrl() == address)
                    window = candidate;
            }
            return window && ready(*window);
        }, 15000);
        return shown ? window : nullptr;
    }
};

TEST_F(ExternalModeTest, MainRoadFromTheSwitchToASubmittedRecordWithAFile)
{
    FFill& w = win();
    const QString form = server->url(kForm);

    // The switch: after the warning the browser is started on the address and the window docks.
    ui->setChecked("ChNoOpen", false);
    ui->answer("ok");
    ui->setChecked("ChIE", true);
    ASSERT_TRUE(w.ChIE->isChecked());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes().first().value("text").toString().startsWith(QStringLiteral("仅在内置浏览器")));
    EXPECT_TRUE(externalBrowserRunning(w));
    EXPECT_FALSE(w.WB->isVisible()) << "docked as a strip of the controls";
    // Its controls are reached over the program's pipes alone: no process of it listens on a
    // TCP port that another account of the machine could connect to. Nor does the address it
    // shows stand on a command line, which every account can read.
    EXPECT_EQ(test::listeningTcpPorts(externalBrowserOf(w)), QList<int>{});
    const QStringList commandLines = test::commandLines(externalBrowserOf(w));
    ASSERT_FALSE(commandLines.isEmpty());
    for (const QString& line : commandLines) {
        EXPECT_FALSE(line.contains(QStringLiteral("127.0.0.1:%1").arg(server->port()))) << line.toStdString();
        EXPECT_FALSE(line.contains(kForm)) << line.toStdString();
    }

    // Enter in the address box opens the page: the window the switch started is found and bound.
    ui->type("CmbUrls", "\r");
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_EQ(w.ExternalIE->locationUrl(), form);
    EXPECT_EQ(windowAddresses(), QStringList{form}) << "found without starting another window";

    // Initialising scans the page in the window that shows it, without a new start.
    PageBrowser* opened = w.ExternalIE;
    ui->click("CmdInit");
    ASSERT_EQ(w.List1->count(), 1);
    ASSERT_EQ(w.List6->count(), 1);
    ASSERT_EQ(w.List5->count(), 1);
    EXPECT_EQ(windowAddresses(), QStringList{form});
    PageBrowser* page = w.ExternalIE;
    EXPECT_EQ(page, opened) << "the window 打开网页 bound";

    // Text field: the click reads the window's value, the test writes the test value into it.
    ui->select("List1", 0);
    EXPECT_EQ(w.TTest->toPlainText(), "初值");
    EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
    w.TTest->setPlainText(QStringLiteral("测试者"));
    ui->click("CmdTest");
    EXPECT_EQ(valueIn(page, "getValue", "name"), "测试者");
    ui->click("CmdConfirm");

    // File field: the file the user picks lands in the window's field.
    const QString testFile = uploadFile("test upload.txt", "test bytes");
    ui->select("List6", 0);
    ASSERT_TRUE(ui->answerFileDialog(testFile));
    ui->click("CmdTest");
    EXPECT_EQ(valueIn(page, "chosenFile", "doc"), testFile);
    ui->click("CmdConfirm");

    // Submit element: its test posts the form once, with the tested values.
    ui->select("List5", 0);
    ui->click("CmdTest");
    ASSERT_TRUE(server->waitForRequest("/echo"));
    ASSERT_EQ(server->requestsTo("/echo").size(), 1);
    EXPECT_EQ(server->requestsTo("/echo").first().field("name"), "测试者");
    ui->click("CmdConfirm");
    ASSERT_EQ(w.MS->Rows(), 4);
    EXPECT_EQ(w.MS->RowCells(1).mid(0, 5), QStringList({"文本域", "id", "name", "", "1"}));
    EXPECT_EQ(w.MS->RowCells(2).mid(0, 5), QStringList({"文件域", "id", "doc", "", "2"}));
    EXPECT_EQ(w.MS->TextMatrix(3, ColKind), "提交/登录");

    // Fill and submit one record: the try-fill loads the form again in the bound window, the
    // fill writes the record into it and the submit posts it, file and all.
    server->clearRequests();
    ui->clearTrace();
    const QString recordFile = uploadFile("record.txt", "record bytes");
    chooseRecord("ext.xlsx", "张三", recordFile);
    ASSERT_TRUE(w.CmdTry->isEnabled());
    ui->click("CmdTry");
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");
    PageBrowser* filled = w.PageBrowser;
    ASSERT_EQ(filled, page) << "one window serves the records";
    EXPECT_EQ(windowAddresses(), QStringList{form});
    EXPECT_EQ(valueIn(filled, "getValue", "name"), "张三");
    EXPECT_EQ(valueIn(filled, "chosenFile", "doc"), recordFile);
    ASSERT_TRUE(w.CmdSubmit->isEnabled());
    const int record = w.CurRecordRow;
    ui->click("CmdSubmit");

    const QList<HttpRequest> posts = server->requestsTo("/echo");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().field("name"), "张三");
    bool fileSent = false;
    for (const test::FormPart& part : posts.first().multipartParts())
        fileSent = fileSent || (part.name == "doc" && part.fileName == "record.txt" && part.data == "record bytes");
    EXPECT_TRUE(fileSent);
    EXPECT_EQ(w.CurRecordRow, record + 1);
    EXPECT_EQ(boxesBut(QStringLiteral("友情提示")), QStringList{}) << "no message on the way";
}

TEST_F(ExternalModeTest, AnAutoSubmitRunClosesTheWindowsItsTryFillsReplaceButNotTheUsersOwn)
{
    FFill& w = win();
    // The form opened and initialised in the window that "不打开网页" keeps, then the box
    // unticked: each record's try-fill opens a new window on the form.
    openExternally(true);
    loadScript();
    ui->click("CmdInit");
    ASSERT_EQ(w.List1->count(), 1);
    ui->setChecked("ChNoOpen", false);
    ExternalBrowser& browser = externalBrowserOf(w);
    test::openWindowAsUser(browser, QStringLiteral("about:blank"));
    const QStringList before = test::pageWindows(browser);
    ASSERT_EQ(before.size(), 2) << before.join(' ').toStdString();

    const QString file = uploadFile("run.txt", "run bytes");
    chooseWorkbook(make("windows.xlsx", {textCell(1, 1, "姓名"), textCell(1, 2, "文件"), textCell(2, 1, "甲"),
                                         textCell(2, 2, file), textCell(3, 1, "乙"), textCell(3, 2, file)}));
    ui->setChecked("ChAuto", true);
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");

    QStringList names;
    for (const HttpRequest& post : server->requestsTo("/echo"))
        names << post.field("name");
    EXPECT_EQ(names, QStringList({"甲", "乙"}));
    // Only the bound window and the user's own are left, however many records were tried.
    const QStringList after = test::pageWindows(browser);
    EXPECT_EQ(after.size(), 2) << after.join(' ').toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("about:blank")));
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_TRUE(w.ExternalIE->isAlive());
    EXPECT_TRUE(after.contains(w.ExternalIE->locationUrl()));
}

TEST_F(ExternalModeTest, LostPagesEndTheSubmitWithTheMessageAndKeepTheRecord)
{
    FFill& w = win();
    chooseRecord("lost.xlsx", "李四", uploadFile("lost.txt", "lost bytes"));
    struct Case {
        const char* what;
        std::function<void()> lose;
    };
    const QList<Case> cases = {
        {"the user closed the browser's windows", [&] { test::closeEveryWindow(externalBrowserOf(w)); }},
        {"the page's renderer crashed", [&] { test::killRenderers(externalBrowserOf(w)); }},
        {"the browser crashed", [&] { test::killBrowser(externalBrowserOf(w)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // "不打开网页": the user keeps the one window; the try-fill loads no page.
        openExternally(true);
        loadScript();
        ui->click("CmdInit");
        ASSERT_EQ(w.List1->count(), 1);
        ASSERT_TRUE(w.CmdTry->isEnabled());
        ui->click("CmdTry");
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
        ASSERT_EQ(valueIn(w.PageBrowser, "getValue", "name"), "李四");
        ASSERT_TRUE(w.CmdSubmit->isEnabled());
        const int record = w.CurRecordRow;

        ui->clearTrace();
        c.lose();
        QElapsedTimer clock;
        clock.start();
        ui->click("CmdSubmit");

        EXPECT_LT(clock.elapsed(), 15000) << "no search of 20 s for a page that cannot come back";
        EXPECT_EQ(boxTexts(), QStringList{kPageClosed});
        EXPECT_EQ(ui->beeps(), 1);
        EXPECT_TRUE(server->requestsTo("/echo").isEmpty());
        EXPECT_EQ(w.CurRecordRow, record) << "the record is submitted again later";
        EXPECT_TRUE(w.ChIE->isEnabled());
        EXPECT_TRUE(externalBrowserRunning(w)) << "the browser was asked for the page again";
    }
}

TEST_F(ExternalModeTest, AConfigurationSavedInExternalModeLoadsIntoTheWindowTheSwitchGives)
{
    FFill& w = win();
    ui->setChecked("ChIE", false);
    ui->setChecked("ChNoOpen", false);
    // The form the switch gives: ticked by hand, then unticked again.
    ui->answer("ok");
    ui->setChecked("ChIE", true);
    ASSERT_TRUE(w.ChIE->isChecked());
    ASSERT_TRUE(waitUntil([&] { return test::dockedAsStrip(w); }, test::kGeometryWaitMs));
    const QRect docked = w.frameGeometry();
    ASSERT_FALSE(w.WB->isVisible());
    ui->setChecked("ChIE", false);
    ASSERT_TRUE(w.WB->isVisible());

    // Loaded from the generic window, a file saved with "外置IE" ticked gives the same.
    ui->setChecked("ChNoOpen", false);
    loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t")}, test::StoredAddress::NoneSelected,
                     test::SavedMode::External);
    EXPECT_TRUE(w.ChIE->isChecked());
    EXPECT_FALSE(w.WB->isVisible()) << "the embedded browser stays hidden";
    EXPECT_TRUE(waitUntil([&] { return test::dockedAsStrip(w); }, test::kGeometryWaitMs));
    EXPECT_EQ(w.frameGeometry(), docked);
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_EQ(w.ExternalIE->locationUrl(), server->url(kForm));
}

TEST_F(ExternalModeTest, ALoadAfterTheBrowserRestartedKeepsTheAddressTheBoxHad)
{
    FFill& w = win();
    // A window bound on the form; then the user leaves the external mode, adds to the address
    // and switches the mode on again, which starts the browser anew on the new address.
    ui->setChecked("ChIE", false);
    openExternally(false);
    ASSERT_EQ(w.ExternalIE->locationUrl(), server->url(kForm));
    ui->setChecked("ChIE", false);
    ui->setChecked("ChNoOpen", false);
    ui->type("CmbUrls", "?again");
    const QString address = server->url(kForm) + "?again";
    ASSERT_EQ(w.CmbUrls->currentText(), address);
    ui->answer("ok");
    ui->setChecked("ChIE", true);
    ASSERT_TRUE(w.ExternalIE);
    ASSERT_FALSE(w.ExternalIE->isAlive()) << "the window of the ended browser";

    // A file that selects no address keeps the box's address (the ended window's is not
    // read), and the load binds a window on it.
    loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t")}, test::StoredAddress::NoneSelected);
    EXPECT_EQ(w.CmbUrls->currentText(), address);
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_TRUE(w.ExternalIE->isAlive());
    EXPECT_EQ(w.ExternalIE->locationUrl(), address);
}

// A form in a frame of the page's origin, and in a frame inside a frame: with "多框架型" ticked and
// the frame's number in the frame box the initialisation finds it in the external window, and a
// run fills and submits every record into the frame of each window its try-fills bind.
TEST_F(ExternalModeTest, FormsInFramesAreFilledAndSubmittedInTheExternalWindow)
{
    FFill& w = win();
    server->setHandler("/shape_answer", [](const HttpRequest&) {
        return test::HttpResponse::html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>a</title></head>"
                                        "<body>已收到</body></html>");
    });
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "城市")};
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString phone = QStringLiteral("1390000%1").arg(i, 4, 10, QChar('0'));
        cells << textCell(i + 2, 1, QStringLiteral("己%1").arg(i)) << textCell(i + 2, 2, phone)
              << textCell(i + 2, 3, i % 2 ? "成都" : "北京");
        expected << QStringLiteral("己%1|%2|%3").arg(i).arg(phone, i % 2 ? "cd" : "bj");
    }
    const struct {
        const char* what;
        QString page;
        FramePath frame;
    } cases[] = {
        {"a frame", "/framed_top.html", {0}},
        {"a frame inside a frame", "/framed_nested_top.html", {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No window of an earlier test (of the same server, so of the same address prefix)
        // stands in for the page.
        if (externalBrowserRunning(w))
            externalBrowserOf(w).end();
        ui->type("CmbUrls", QString());
        QTest::keyClick(w.CmbUrls, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.CmbUrls, server->url(c.page));
        ui->setChecked("ChFrames", true);
        openExternally(false);
        ASSERT_EQ(w.ExternalIE->locationUrl(), server->url(c.page));
        w.TFrames->selectAll();
        ui->type("TFrames", QString::number(c.frame.constFirst()));
        ui->clearTrace();
        ui->click("CmdInit");
        EXPECT_EQ(boxesBut(QStringLiteral("友情提示")), QStringList{});
        ASSERT_EQ(w.List1->count(), 2) << "the lists describe the frame's form";
        EXPECT_EQ(w.PageDocument.frame(), c.frame);
        chooseWorkbook(make(QStringLiteral("framed-%1.xlsx").arg(c.frame.size()), cells));
        win().MS->SetRows(1);
        loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"),
                               QStringLiteral("文本域\tname\tphone\t\t2\t\t\t\t0\t"),
                               QStringLiteral("列表项\tid\tcity\t\t3\t\t\t\t0\t"),
                               QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")},
                         test::StoredAddress::NoneSelected);
        server->clearRequests();
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");

        QStringList posted;
        for (const HttpRequest& post : server->requestsTo("/shape_answer"))
            posted << post.field("name") + "|" + post.field("phone") + "|" + post.field("city");
        EXPECT_EQ(posted, expected);
        EXPECT_EQ(boxesBut(QStringLiteral("友情提示")),
                  QStringList{"information|指定记录数自动填写提交完毕！\n已提交10条记录（共10条）。"});
    }
    ui->setChecked("ChFrames", false);
}

// A page whose own document holds a search form above the frame that shows the form to fill,
// and a frameset whose top frame holds a log-in bar with the same field names: with "多框架型"
// ticked and the frame confirmed by its marker, the initialisation scans that frame, and the
// element tests and a run go to it, in the embedded and in the external browser: 8 records sent
// once each, and a ninth that the form refuses named with its field.
// Without "多框架型" a framed page is refused as before.
TEST_F(ExternalModeTest, AFramePickedByItsMarkerIsScannedTestedAndFilledInBothBrowsers)
{
    FFill& w = win();
    // The script begins anew at each initialisation, and the workbook has a title row.
    beginOnIdleWindow({"ChAuto", "ChNoTitle", "ChNoUpScript"});
    server->setHandler("/picked_answer", [](const HttpRequest&) {
        return test::HttpResponse::html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>a</title></head>"
                                        "<body>已保存</body></html>");
    });
    const QStringList cities = {"北京", "成都"};
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "城市")};
    QStringList expected;
    for (int i = 0; i < 8; ++i) {
        const QString phone = QStringLiteral("1370000%1").arg(i, 4, 10, QChar('0'));
        cells << textCell(i + 2, 1, QStringLiteral("庚%1").arg(i)) << textCell(i + 2, 2, phone)
              << textCell(i + 2, 3, cities[i % 2]);
        expected << QStringLiteral("庚%1|%2|%3").arg(i).arg(phone, i % 2 ? "cd" : "bj");
    }
    // A ninth record without the phone number that the frame's form requires.
    cells << textCell(10, 1, QStringLiteral("庚8")) << textCell(10, 3, cities[0]);
    const QString refused = QStringLiteral("critical|第10行的记录未能提交，自动填写提交已中止！\n原因：网页拒绝提交：字段phone（电话）");
    const auto typeOver = [](const QString& box, const QString& text) {
        ui->type(box, QString());
        QTest::keyClick(ui->control(box), Qt::Key_A, Qt::ControlModifier);
        ui->type(box, text);
    };
    const struct {
        const char* what;
        QString page;
        QString frame;  // the frame that holds the form to fill
    } pages[] = {
        {"a search form above an iframe", "/picked_iframe_top.html", "0"},
        {"a frameset under a log-in bar", "/picked_frameset.html", "1"},
    };
    for (const bool external : {false, true}) {
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(external ? "external, " : "embedded, ") + page.what);
            ui->setChecked("ChFrames", false);
            if (external) {
                ui->setChecked("ChNoOpen", false);
                test::openExternallyByUser(*ui, server->url(page.page));
            } else {
                if (w.ChIE->isChecked())
                    ui->setChecked("ChIE", false);
                ui->setChecked("ChNoOpen", false);
                test::openPageByUser(*ui, server->url(page.page));
            }

            // Without "多框架型": refused as before.
            ui->clearTrace();
            ui->click("CmdInit");
            EXPECT_EQ(boxTexts(), QStringList{"information|暂未支持多Frames网页，敬请期待或者定制！"});
            EXPECT_EQ(w.List1->count(), 0);

            // The user ticks "多框架型", types the marker and the frame number and picks the frame.
            ui->setChecked("ChFrames", true);
            typeOver("TToken", QStringLiteral("联系人登记"));
            typeOver("TFrames", page.frame);
            ui->clearTrace();
            ui->click("CmdGetFrame");
            EXPECT_EQ(boxTexts(), QStringList{}) << "a confirmed pick says nothing";
            ui->click("CmdInit");
            EXPECT_EQ(boxTexts(), QStringList{});
            EXPECT_EQ(itemTexts(w.List1), QStringList({"name", "phone"})) << "the picked frame's fields";
            EXPECT_EQ(itemTexts(w.List5), QStringList{"send"});
            EXPECT_EQ(w.PageDocument.frame(), FramePath{page.frame.toInt()});
            EXPECT_EQ(w.TFrames->text(), page.frame);
            ASSERT_EQ(w.MS->Rows(), 1);

            // Test and confirm each element; the submit element's test posts the tested values.
            const int answersBefore = int(server->requestsTo("/picked_answer").size());
            test::selectListItem(*ui, "List1", "name");
            ui->type("TTest", QStringLiteral("测试者"));
            ui->click("CmdTest");
            ui->click("CmdConfirm");
            test::selectListItem(*ui, "List1", "phone");
            ui->type("TTest", QStringLiteral("13900000000"));
            ui->click("CmdTest");
            ui->click("CmdConfirm");
            test::selectListItem(*ui, "List4", "city");
            test::chooseTestValue(*ui, QStringLiteral("成都"));
            ui->click("CmdTest");
            ui->click("CmdConfirm");
            test::selectListItem(*ui, "List5", "send");
            ui->click("CmdTest");
            ASSERT_TRUE(waitUntil([&] { return server->requestsTo("/picked_answer").size() > answersBefore; }, 10000));
            ui->click("CmdConfirm");
            ASSERT_EQ(w.MS->Rows(), 5);
            const HttpRequest tested = server->requestsTo("/picked_answer").constLast();
            EXPECT_EQ(QStringList({tested.field("name"), tested.field("phone"), tested.field("city")}),
                      QStringList({"测试者", "13900000000", "cd"}));

            // The run: every record once, into the picked frame; the page's refusal of the last
            // one is read in that frame too.
            test::runRecordsByUser(*window, QStringLiteral("picked-%1-%2.xlsx").arg(int(external)).arg(page.frame),
                                   cells);
            QStringList posted;
            for (const HttpRequest& post : server->requestsTo("/picked_answer"))
                posted << post.field("name") + "|" + post.field("phone") + "|" + post.field("city");
            EXPECT_EQ(posted, expected);
            EXPECT_EQ(server->requestsTo("/picked_search").size() + server->requestsTo("/picked_login").size(), 0);
            const QStringList boxes = boxesBut(QStringLiteral("友情提示"));
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes.first().startsWith(refused)) << boxes.first().toStdString();
        }
    }
    ui->setChecked("ChFrames", false);
}

// Forms that answer in place (a fetch posting JSON, an XMLHttpRequest posting the form) in the
// external browser, whose network events tell what the click sent: a run over 20 records sends
// each exactly once; an answer with an error status or none within the limit stops the run
// naming the row and the record is not sent again; a field the browser's validation refuses
// is named and nothing is sent.
TEST_F(ExternalModeTest, FormsAnsweringInPlaceGetEveryRecordOnceAndASentRecordIsNeverSentAgain)
{
    FFill& w = win();
    static QStringList failing;
    server->setHandler(QStringLiteral("/inplace_answer"), [](const HttpRequest& request) {
        const QJsonObject o = QJsonDocument::fromJson(request.body).object();
        const QString name = o.isEmpty() ? request.field("name") : o.value("name").toString();
        const bool fails = failing.contains(name);
        return test::HttpResponse{fails ? 500 : 200, {{"Content-Type", "application/json"}},
                                  fails ? "{\"ok\":false}" : "{\"ok\":true}"};
    });
    server->hang(QStringLiteral("/inplace_hang"));
    const auto names = [](const QString& path) {
        QStringList out;
        for (const HttpRequest& r : server->requestsTo(path)) {
            const QJsonObject o = QJsonDocument::fromJson(r.body).object();
            out << (o.isEmpty() ? r.field("name") : o.value("name").toString()) + "|" +
                       (o.isEmpty() ? r.field("phone") : o.value("phone").toString());
        }
        return out;
    };
    const auto address = [](const QString& mode) {
        return server->url(QStringLiteral("/inplace_form.html?mode=%1&required").arg(mode));
    };
    // The form of another mode typed into the address box and opened; no window of the mode
    // before stands in for it (the window search would take any page of the same server).
    const auto setAddress = [&](const QString& mode) {
        if (externalBrowserRunning(w))
            externalBrowserOf(w).end();
        ui->type("CmbUrls", QString());
        QTest::keyClick(w.CmbUrls, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.CmbUrls, address(mode));
    };
    // The form of `mode` opened as the user opens it, the script loaded and the page
    // initialised; each record's try-fill opens a window of its own.
    const auto openForm = [&](const QString& mode) {
        setAddress(mode);
        openExternally(false);
        win().MS->SetRows(1);
        loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"), QStringLiteral("文本域\tid\tphone\t\t2\t\t\t\t0\t"),
                               QStringLiteral("列表项\tid\tcity\t\t3\t\t\t\t0\t"), QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")},
                         test::StoredAddress::NoneSelected);
        ASSERT_EQ(w.MS->Rows(), 5);
        ui->click("CmdInit");
    };
    const auto book = [&](const QString& name, int count, int withoutPhone = 0) {
        QList<test::CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "城市")};
        QStringList sent;
        for (int i = 1; i <= count; ++i) {
            const QString phone = i == withoutPhone ? QString() : QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0'));
            cells << textCell(i + 1, 1, QStringLiteral("外%1").arg(i)) << textCell(i + 1, 3, "上海");
            if (!phone.isEmpty())
                cells << textCell(i + 1, 2, phone);
            sent << QStringLiteral("外%1|%2").arg(i).arg(phone);
        }
        chooseWorkbook(make(name, cells));
        return sent;
    };
    const auto run = [&] {
        server->clearRequests();
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
    };
    const auto completedBox = [](int n) { return test::runCompletedBox(n, n); };

    for (const QString mode : {"fetch", "xhr"}) {
        SCOPED_TRACE(mode.toStdString());
        openForm(mode);
        const QStringList records = book("ext-" + mode + ".xlsx", 20);
        run();
        EXPECT_EQ(names("/inplace_answer"), records);
        for (const HttpRequest& post : server->requestsTo("/inplace_answer"))
            EXPECT_EQ(post.header("Content-Type").startsWith("application/json"), mode == "fetch") << "posted by this mode";
        EXPECT_EQ(boxesBut(QStringLiteral("友情提示")), QStringList{completedBox(20)});
        EXPECT_EQ(w.CurRecordRow, 22);
    }

    // Answered with 500: the run stops on it; the next "录入" goes on after it.
    openForm("fetch");
    QStringList records = book("ext-error.xlsx", 3);
    failing = {QStringLiteral("外2")};
    run();
    EXPECT_EQ(names("/inplace_answer"), records.mid(0, 2));
    EXPECT_EQ(boxesBut(QStringLiteral("友情提示")),
              QStringList{"critical|" + runStoppedAfterSendingMessage(3, inPlaceErrorStatus(500)).replace("\r\n", "\n")});
    EXPECT_EQ(w.CurRecordRow, 4);
    failing.clear();
    run();
    EXPECT_EQ(names("/inplace_answer"), records.mid(2));
    EXPECT_EQ(boxesBut(QStringLiteral("友情提示")), QStringList{completedBox(1)});

    // Never answered: stopped at the limit, the record not sent again.
    w.fillEngine->submit.answerWaitSeconds = 3;
    openForm("hang");
    records = book("ext-hang.xlsx", 2);
    run();
    EXPECT_EQ(names("/inplace_hang"), records.mid(0, 1));
    EXPECT_EQ(boxesBut(QStringLiteral("友情提示")),
              QStringList{"critical|" + runStoppedAfterSendingMessage(2, kInPlaceAnswerMissing).replace("\r\n", "\n")});
    EXPECT_EQ(w.CurRecordRow, 3);
    w.fillEngine->submit.answerWaitSeconds = SubmitCommand::kAnswerWaitSeconds;
    setAddress("fetch");
    run();
    EXPECT_EQ(names("/inplace_answer"), records.mid(1));
    EXPECT_TRUE(server->requestsTo("/inplace_hang").isEmpty());

    // The phone left empty: refused by the browser, named, nothing sent.
    openForm("fetch");
    book("ext-required.xlsx", 1, 1);
    run();
    EXPECT_TRUE(server->requestsTo("/inplace_answer").isEmpty());
    const JsResult browserMessage =
        w.PageBrowser->call({}, "getProperty", {Locator::byId("phone"), QStringLiteral("validationMessage")});
    ASSERT_TRUE(browserMessage.ok);
    EXPECT_EQ(boxesBut(QStringLiteral("友情提示")),
              QStringList{"critical|" + runStoppedOnRecordMessage(2, validationRefusal("phone", "电话", browserMessage.value.toString()))
                                            .replace("\r\n", "\n")});
    EXPECT_EQ(w.CurRecordRow, 2);
}

TEST_F(ExternalModeTest, SiteFiveLogsInThroughTheExternalWindowThenReturnsToTheGenericSite)
{
    FFill& w = win();
    ui->setChecked("ChIE", false);
    ui->setChecked("ChNoOpen", false);
    // The windows that earlier work left are closed by the user: a window on another page of
    // the same server could match the site's address prefix.
    if (externalBrowserRunning(w))
        test::closeEveryWindow(externalBrowserOf(w));
    ui->clearTrace();

    // The choice of the site opens its page in the external browser; the page's re-login button
    // is pressed and the login ends on the service's own pages.
    ui->select("CmbCustm", 5);
    ASSERT_TRUE(w.ExternalIE) << "the page was opened in the external browser";
    EXPECT_EQ(w.ExternalIE->locationUrl(), server->url("/ext_site5_home.html"));
    EXPECT_EQ(boxTexts(), QStringList({"information|目标网站登录成功，稍后操作时，请勾选【不打开网页】选项！",
                                       "critical|功能尚未完结，有需要请定制开通！"}));
    EXPECT_TRUE(w.ChNoOpen->isChecked());
    EXPECT_EQ(w.CmbCustm->currentIndex(), 0) << "back on the generic site";
    EXPECT_FALSE(isExternalMode(w));

    // Back on the generic site the page commands go to the embedded browser, shown full size
    // again, as the switch leaves them: "打开网页" loads the address there and asks the external
    // browser for nothing.
    EXPECT_EQ(w.PageBrowser.data(), static_cast<PageBrowser*>(w.WBBrowser));
    EXPECT_TRUE(w.WB->isVisible());
    const QStringList windowsBefore = test::pageWindows(externalBrowserOf(w));
    ui->select("CmbCustm", 0);
    ASSERT_TRUE(w.CmdOpen->isEnabled());
    ui->click("CmdOpen");
    EXPECT_EQ(w.WBBrowser->locationUrl(), server->url("/ext_site5.html"));
    EXPECT_EQ(w.PageBrowser.data(), static_cast<PageBrowser*>(w.WBBrowser));
    EXPECT_EQ(test::pageWindows(externalBrowserOf(w)), windowsBefore);
}

TEST_F(ExternalModeTest, AnExternalWindowTellsHowItsLatestLoadEnded)
{
    ExternalBrowser& browser = externalBrowserOf(win());
    const QString start = server->url(QStringLiteral("/ext_form.html?loads"));
    ASSERT_TRUE(browser.open(start));
    ExternalWindow* window = windowShowing(browser, start, [](ExternalWindow& shown) { return pageWait(shown, 5); });
    ASSERT_TRUE(window);

    server->setResponse(QStringLiteral("/missing.html"), test::HttpResponse::html(QStringLiteral("<p>gone</p>"), 404));
    struct Case {
        QString address;
        PageLoad::Status status;
        int httpStatus;
    };
    const QList<Case> cases = {
        {server->url(QStringLiteral("/missing.html")), PageLoad::Status::Failed, 404},
        {server->url(QStringLiteral("/ext_form.html")), PageLoad::Status::Succeeded, 0},
        // Nothing listens on port 9 of the loopback interface.
        {QStringLiteral("http://127.0.0.1:9/form.html"), PageLoad::Status::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const int loadsBefore = window->loadsStarted();
        window->navigate(c.address);
        pageWait(*window, 10);
        EXPECT_EQ(window->loadsStarted(), loadsBefore + 1);
        EXPECT_EQ(window->lastLoad().status, c.status);
        EXPECT_EQ(window->lastLoad().httpStatus, c.httpStatus);
        EXPECT_EQ(window->locationUrl(), c.address) << "the address asked for, also on the error page";
    }
}

TEST_F(ExternalModeTest, AValueLongerThanThePipeHoldsCrossesItWhole)
{
    ExternalBrowser& browser = externalBrowserOf(win());
    const QString start = server->url(QStringLiteral("/ext_form.html?long"));
    ASSERT_TRUE(browser.open(start));
    ExternalWindow* window = windowShowing(browser, start, [](ExternalWindow& shown) { return pageWait(shown, 5); });
    ASSERT_TRUE(window);

    // A cell of about 1.5 MB of UTF-8: the command and its answer each take many fills of the
    // pipe, in both directions.
    const QString text = QStringLiteral("长文本，第%1段；").arg(7).repeated(60000);
    const JsResult set = window->call({}, "setValue", {Locator::byId("name"), text}, 20000);
    ASSERT_TRUE(set.ok) << set.error.toStdString();
    EXPECT_EQ(set.value.toString().size(), text.size());
    EXPECT_TRUE(set.value.toString() == text);
    EXPECT_EQ(valueIn(window, "getValue", "name").size(), text.size()) << "the connection goes on";
}

TEST_F(ExternalModeTest, AWindowThatNeverAnswersFailsEachCallAtItsLimit)
{
    FFill& w = win();
    ExternalBrowser& browser = externalBrowserOf(w);
    const QString hang = server->url(QStringLiteral("/ext_hang.html"));
    ASSERT_TRUE(browser.open(hang));
    ExternalWindow* window = windowShowing(browser, hang, [](ExternalWindow& shown) { return !shown.isBusy() && shown.readyState() == 4; });
    ASSERT_TRUE(window);

    // The page's own script spins for ever from the click on.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(window->call({}, "click", {Locator::byId("spin")}, 500).ok);
    EXPECT_LT(clock.elapsed(), 1500);
    clock.restart();
    EXPECT_FALSE(window->call({}, "getValue", {Locator::byId("name")}, 1000).ok);
    EXPECT_LT(clock.elapsed(), 2000);
    clock.restart();
    // Given up at the limit; each look at the page in between takes a call's own limit.
    EXPECT_FALSE(pageWait(*window, 2));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(window->isAlive()) << "the window itself is still there";

    // Ending the browser ends every process of it, the spinning page's included.
    browser.end();
    EXPECT_FALSE(window->isAlive());
    EXPECT_FALSE(window->call({}, "getValue", {Locator::byId("name")}).ok);
    EXPECT_TRUE(findProcessesWithArgument(QStringLiteral("--user-data-dir=") + browser.profileDir()).isEmpty());
}

} // namespace
} // namespace ffill
