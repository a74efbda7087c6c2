// The fill command, the submit and next-record commands and the auto-submit run in the window,
// on a loopback form whose answer page records every post, with real workbooks in the office.
// One window, its office and the server serve the suite.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWebEngineView>

#include <iostream>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>

#include <signal.h>

#include "common/Dispatcher.h"
#include "common/Processes.h"
#include "common/UserSettings.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/RecordsSent.h"
#include "data_source/ResultJournal.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/FillRun.h"
#include "fill_engine/FillRunExternal.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/SubmitStatus.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/InputHelper.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "support/ConfigLoad.h"
#include "support/LoopbackServer.h"
#include "support/OfficeWindow.h"
#include "support/RunBoxes.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

namespace ffill {
namespace {

using test::CellInput;
using test::HttpRequest;
using test::HttpResponse;
using test::textCell;

const QString kTipStart = QStringLiteral("友情提示");
using test::runCompletedBox;

struct Record {
    QString name, phone, city;
};

const QList<Record> kRecords = {
    {"张三", "13800000001", "北京"},
    {"李四", "13900000002", "上海"},
    {"王五", "13700000003", "成都"},
    {"赵六", "13600000004", "北京"},
};

// A title row in `firstRow` and the first `count` records below it, from `firstColumn` on.
QList<CellInput> sheet(int count, int firstRow = 1, int firstColumn = 1)
{
    QList<CellInput> cells = {textCell(firstRow, firstColumn, "姓名"), textCell(firstRow, firstColumn + 1, "电话"),
                              textCell(firstRow, firstColumn + 2, "城市")};
    for (int i = 0; i < count; ++i) {
        const int row = firstRow + 1 + i;
        cells << textCell(row, firstColumn, kRecords[i].name) << textCell(row, firstColumn + 1, kRecords[i].phone)
              << textCell(row, firstColumn + 2, kRecords[i].city);
    }
    return cells;
}

QStringList texts(const QList<Record>& records)
{
    QStringList out;
    for (const Record& r : records)
        out << r.name + "|" + r.phone + "|" + r.city;
    return out;
}

// `count` records: names, phones and cities of their own.
QList<Record> manyRecords(int count)
{
    static const QStringList cities = {"北京", "上海", "成都"};
    QList<Record> out;
    for (int i = 1; i <= count; ++i)
        out << Record{QStringLiteral("记录%1").arg(i), QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')),
                      cities[i % 3]};
    return out;
}

// A title row and `records` below it.
QList<CellInput> sheetOf(const QList<Record>& records)
{
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "城市")};
    for (int i = 0; i < records.size(); ++i) {
        cells << textCell(i + 2, 1, records[i].name) << textCell(i + 2, 3, records[i].city);
        if (!records[i].phone.isEmpty())
            cells << textCell(i + 2, 2, records[i].phone);
    }
    return cells;
}

class FillRunTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/run_form.html")));
        setAnswerHandler();
        ASSERT_TRUE(window->startWithOffice());
    }

    static void setAnswerHandler()
    {
        server->setHandler(QStringLiteral("/run_answer"), [](const HttpRequest& request) {
            if (onPost)
                onPost(request);
            // Like most answer pages it holds a form of its own (the run initialises it before
            // the form is loaded again).
            return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                     "<title>answer</title></head><body>已收到"
                                                     "<form action=\"/run_form.html\"><input type=\"submit\" "
                                                     "id=\"back\" value=\"返回\"></form></body></html>"),
                                      answerStatus);
        });
    }

    // The script through the window as the user makes it: each element of the initialised
    // page selected in its list and confirmed with the next worksheet column by a middle click
    // on its item.
    static void confirmScriptByClicks()
    {
        for (const auto& [name, item] : QList<QPair<QString, int>>{{"List1", 0}, {"List1", 1}, {"List4", 0}, {"List5", 0}}) {
            ui->select(name, item);
            ui->middleClickItem(name, item);
        }
    }
    void SetUp() override
    {
        FFill& w = win();
        w.FillRunning = w.TryRunning = w.AutoRunActive = false;
        for (QCheckBox* box : {w.ChAuto, w.ChNoOpen, w.ChNoTitle, w.ChNoUpScript})
            setBox(box, false);
        onPost = nullptr;
        failingNames.clear();
        win().fillEngine->submit.answerWaitSeconds = SubmitCommand::kAnswerWaitSeconds;
        setFormAddress(server->url(QStringLiteral("/run_form.html")));
        server->clearRequests();
        ui->clearTrace();
    }

    // The form opened and initialised afresh (the open command resets the script).
    static void openForm()
    {
        FFill& w = win();
        Dispatcher::press(w.CmdOpen);
        ui->press("CmdInit");
        ASSERT_EQ(w.List1->count(), 2);
        ASSERT_EQ(w.List5->count(), 1);
    }

    // The user loads a configuration with a script of the three fields on columns
    // `firstColumn` .. + 2 and the submit button (kept by later initialisations).
    static void loadScript(int firstColumn)
    {
        win().MS->SetRows(1);
        loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t%1\t\t\t\t0\t").arg(firstColumn),
                               QStringLiteral("文本域\tid\tphone\t\t%1\t\t\t\t1\t").arg(firstColumn + 1),
                               QStringLiteral("列表项\tid\tcity\t\t%1\t\t\t\t0\t").arg(firstColumn + 2),
                               QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")});
        ASSERT_EQ(win().MS->Rows(), 5);
    }

    // The posts that reached the answer page, as "name|phone|city".
    static QStringList posts()
    {
        QStringList out;
        for (const HttpRequest& r : server->requestsTo(QStringLiteral("/run_answer")))
            out << r.field("name") + "|" + r.field("phone") + "|" + r.field("city");
        return out;
    }

    // Message boxes as "icon|text" (line ends as "\n"), without the one-time tip.
    static QStringList boxTexts()
    {
        QStringList out;
        for (const QString& box : OfficeWindowSuite::boxTexts()) {
            if (!box.section(QLatin1Char('|'), 1).startsWith(kTipStart))
                out << box;
        }
        return out;
    }

    static QString pageValue(const QString& id)
    {
        const JsResult r = PageDocument(win().PageBrowser).call(QStringLiteral("getValue"), {Locator::byId(id)});
        return r.ok ? r.value.toString() : QStringLiteral("<none>");
    }

    static int helperStarts()
    {
        int starts = 0;
        for (const QJsonObject& event : ui->trace())
            starts += event.value("kind").toString() == "start" &&
                      event.value("text").toString().endsWith(kInputHelperProgram);
        return starts;
    }

    // The answers of the in-place form (inplace_form.html): fetch and XMLHttpRequest posts to
    // /inplace_answer, plain posts to /see_other answered by a 303 redirect; a post of a record
    // named in `failingNames` is answered with 500 (in place) or 503 (the redirect's page).
    static void setInPlaceHandlers()
    {
        server->setHandler(QStringLiteral("/inplace_answer"), [](const HttpRequest& request) {
            const bool fails = failingNames.contains(postedRecord(request).section('|', 0, 0));
            HttpResponse answer{fails ? 500 : 200, {{"Content-Type", "application/json"}},
                                fails ? "{\"ok\":false}" : "{\"ok\":true}"};
            return answer;
        });
        server->setHandler(QStringLiteral("/see_other"), [](const HttpRequest& request) {
            if (failingNames.contains(request.field("name")))
                return HttpResponse::html(QStringLiteral("<html><body>维护中</body></html>"), 503);
            return HttpResponse{303, {{"Location", "/inplace_result"}}, {}};
        });
        server->setResponse(QStringLiteral("/inplace_result"),
                            HttpResponse::html(QStringLiteral("<html><head><title>result</title></head><body>已收到</body></html>")));
        server->hang(QStringLiteral("/inplace_hang"));
    }

    // A post as "name|phone|city", from a JSON body or from form fields.
    static QString postedRecord(const HttpRequest& request)
    {
        if (request.header("Content-Type").startsWith("application/json")) {
            const QJsonObject o = QJsonDocument::fromJson(request.body).object();
            return o.value("name").toString() + "|" + o.value("phone").toString() + "|" + o.value("city").toString();
        }
        return request.field("name") + "|" + request.field("phone") + "|" + request.field("city");
    }

    static QStringList postsTo(const QString& path)
    {
        QStringList out;
        for (const HttpRequest& r : server->requestsTo(path))
            out << postedRecord(r);
        return out;
    }

    // The address of the form as the user types it into the address box.
    static void setFormAddress(const QString& address)
    {
        const QSignalBlocker blocker(win().CmbUrls);
        win().CmbUrls->setEditText(address);
    }

    // An auto-submit run started by clicks: after a finished run the user opens the form again
    // and loads the script, which enables the box.
    static void runByClicks()
    {
        if (!win().ChAuto->isEnabled()) {
            openForm();
            loadScript(1);
        }
        server->clearRequests();
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(win().CmdFill->isEnabled());
        ui->click("CmdFill");
    }

    static QString inPlaceForm(const QString& mode)
    {
        return server->url(QStringLiteral("/inplace_form.html?mode=%1&required").arg(mode));
    }

    static inline std::function<void(const HttpRequest&)> onPost;
    static inline int answerStatus = 200;
    static inline QStringList failingNames;
};

TEST_F(FillRunTest, RefusalsOfTheFillCommand)
{
    FFill& w = win();
    const QString source = make("refusals.xlsx", sheet(1));
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* box;  // icon|text; empty: none
        int beeps;
        const char* focus;
        bool fillEnabled;  // CmdFill afterwards
    } cases[] = {
        {"a newer version announced", [&] { w.CmdUpdate->setEnabled(true); },
         "critical|请先更新之后方能继续使用！", 0, "CmdUpdate", true},
        {"no data source", [&] { w.LXls->setText("未指定Excel数据源"); },
         "critical|请先指定填表数据源Excel文档！", 1, "CmdXls", true},
        // Unticking the box sets the buttons of a fill by hand, which needs a try-fill first.
        {"a script without rows", [&] { w.MS->SetRows(1); }, "critical|请先添加填表脚本列表！", 1, "", false},
        {"a try-fill running", [&] { w.TryRunning = true; }, "", 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        w.LXls->setText(source);
        loadScript(1);
        setBox(w.ChAuto, true);
        w.ChAuto->setEnabled(true);
        w.CmdUpdate->setEnabled(false);
        w.CmdTry->setEnabled(true);
        w.CmdFill->setEnabled(true);
        setTag(w.CmdTry, "");
        c.arrange();
        const int formLoads = int(server->requestsTo("/run_form.html").size());

        ui->click("CmdFill");

        EXPECT_EQ(boxTexts(), *c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList());
        EXPECT_EQ(ui->beeps(), c.beeps);
        if (*c.focus)
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus);
        EXPECT_EQ(int(server->requestsTo("/run_form.html").size()), formLoads) << "no try-fill ran";
        EXPECT_FALSE(w.FillRunning);
        EXPECT_EQ(w.CmdFill->isEnabled(), c.fillEnabled);
        if (QString(c.what) == "no data source")
            EXPECT_FALSE(w.CmdTry->isEnabled());
        if (QString(c.what) == "a script without rows") {
            EXPECT_FALSE(w.ChAuto->isChecked());
            EXPECT_FALSE(w.ChAuto->isEnabled());
        }
    }
    w.TryRunning = false;
    w.CmdUpdate->setEnabled(false);
}

TEST_F(FillRunTest, AutoBoxSetsTheButtonsOfEachModeAndStaysTickedDuringARun)
{
    FFill& w = win();
    const QStringList buttons = {"CmdFill", "CmdSubmit", "CmdNext", "CmdTry", "ChCode"};
    const struct {
        const char* what;
        bool tick;
        bool tried;  // CmdTry's Tag set by an earlier try-fill
        QStringList enabledAfter;
    } cases[] = {
        {"ticked", true, false, {"CmdFill", "ChCode"}},
        {"unticked after a try-fill", false, true, {"CmdFill", "CmdTry"}},
        {"unticked before any try-fill", false, false, {"CmdTry"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setTag(w.CmdTry, c.tried ? "5" : "");
        setBox(w.ChAuto, !c.tick);
        for (const QString& name : buttons)
            ui->control(name)->setEnabled(!c.enabledAfter.contains(name));
        w.SubmitOkCount = 3;
        w.SubmitFailCount = 2;
        Dispatcher::setChecked(w.ChAuto, c.tick);
        EXPECT_EQ(enabled(buttons), c.enabledAfter);
        EXPECT_EQ(w.SubmitOkCount, 0);
        EXPECT_EQ(w.SubmitFailCount, 0);
    }

    // Busy: nothing changes, the counts included; during an auto-submit run the box is ticked
    // again at once.
    setBox(w.ChAuto, true);
    w.FillRunning = w.AutoRunActive = true;
    w.SubmitOkCount = 3;
    w.CmdFill->setEnabled(false);
    Dispatcher::setChecked(w.ChAuto, false);
    EXPECT_TRUE(w.ChAuto->isChecked());
    EXPECT_FALSE(w.CmdFill->isEnabled());
    EXPECT_EQ(w.SubmitOkCount, 3);
    w.FillRunning = w.AutoRunActive = false;
}

TEST_F(FillRunTest, AutoSubmitRunPostsEveryRecordOnceEndsAtTheLastRecordAndLeavesTheWindowIdle)
{
    FFill& w = win();
    chooseWorkbook(make("auto.xlsx", sheet(3)));
    // The script through the window: the page initialised, each element selected in its list
    // and confirmed with the next worksheet column.
    openForm();
    for (const auto& [list, item] : QList<QPair<QString, int>>{{"List1", 0}, {"List1", 1}, {"List4", 0}, {"List5", 0}}) {
        ui->select(list, item);
        Dispatcher::press(w.CmdConfirm);
    }
    ASSERT_EQ(w.MS->Rows(), 5);
    ASSERT_EQ(w.MS->RowCells(3).mid(0, 5), QStringList({"列表项", "id", "city", "", "3"}));
    ASSERT_EQ(w.MS->TextMatrix(4, ColKind), "提交/登录");

    QList<bool> tickerShown;
    QList<int> scriptRows;
    int widest = 0;
    onPost = [&](const HttpRequest&) {
        tickerShown << (w.Timer1->isActive() && w.TTime->isVisible());
        scriptRows << w.MS->Rows();
        widest = qMax(widest, w.frameGeometry().width());
    };
    ui->setChecked("ChAuto", true);
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");

    EXPECT_EQ(posts(), texts(kRecords.mid(0, 3))) << "one post per record, none for the row below the data";
    EXPECT_EQ(tickerShown, QList<bool>({true, true, true}));
    // The ticker and the status of the run never widen the window past the screen.
    EXPECT_LE(widest, w.screen()->availableGeometry().width());
    EXPECT_EQ(scriptRows, QList<int>({5, 5, 5})) << "the run's page initialisations keep the script";
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(3, 3)});
    EXPECT_EQ(helperStarts(), 1);

    EXPECT_FALSE(w.FillRunning);
    EXPECT_FALSE(w.AutoRunActive);
    EXPECT_FALSE(w.ChAuto->isChecked());
    EXPECT_EQ(enabled({"ChAuto", "CmdFill", "CmdSubmit", "CmdNext", "CmdTry", "ChIE"}),
              QStringList({"CmdTry", "ChIE"}));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.TTime->isVisible());
    EXPECT_EQ(w.TTime->text(), "00:00:00");
    EXPECT_EQ(UserSettings::read("File", "x"), "");
    EXPECT_EQ(w.CurRecordRow, 5);
    EXPECT_EQ(w.NextRecordRow, 5);
    EXPECT_EQ(w.MS->Rows(), 5);

    // The window is idle again: the next page is opened and initialised, its script confirmed,
    // another workbook chosen and the next run started, all by clicks.
    const QStringList idle = {"CmdOpen", "CmdInit", "CmdXls", "CmdTest", "CmdLoad", "ChNoTitle", "Frame1", "Frame2", "MS"};
    EXPECT_EQ(enabled(idle), idle);
    server->clearRequests();
    ui->clearTrace();
    ui->click("CmdOpen");
    ui->click("CmdInit");
    ASSERT_EQ(w.MS->Rows(), 1) << "opening the page cleared the script";
    confirmScriptByClicks();
    ASSERT_EQ(w.MS->Rows(), 5);
    ASSERT_TRUE(ui->answerFileDialog(make("auto-next.xlsx", sheet(2))));
    ui->click("CmdXls");
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 2)));
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(2, 2)});
    EXPECT_EQ(enabled(idle), idle);
}

// "保存设置" after a run, stopped by a fault or run to its end, writes the script the user built:
// the same bytes as the file saved before the run (no record values, the taken columns and the
// confirm marks kept through the run's own page initialisations).
TEST_F(FillRunTest, SaveAfterAStoppedOrFinishedRunWritesTheFileSavedBeforeIt)
{
    FFill& w = win();
    ASSERT_TRUE(ui->answerFileDialog(make("saved.xlsx", sheet(3))));
    ui->click("CmdXls");
    ui->click("CmdOpen");
    ui->click("CmdInit");
    confirmScriptByClicks();
    const auto save = [&](const QString& name) {
        const QString path = pathOf(name);
        EXPECT_TRUE(w.Cmdsave->isEnabled()) << qPrintable(name);
        EXPECT_TRUE(ui->answerFileDialog(path));
        ui->click("Cmdsave");
        QFile file(path);
        // As text, so that a difference shows where it is.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    const QString before = save("before.ini");
    ASSERT_TRUE(before.startsWith("hqvtzmorkeswadiln|;1;;2;;3;|0\r\n")) << "the taken columns";

    // The second record's answer fails: the run stops after it.
    int postCount = 0;
    onPost = [&](const HttpRequest&) { answerStatus = ++postCount == 2 ? 503 : 200; };
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    ASSERT_EQ(posts(), texts(kRecords.mid(0, 2)));
    ASSERT_EQ(w.CurRecordRow, 4);
    EXPECT_EQ(save("stopped.ini"), before);

    // "录入" goes on from the next record to the end.
    onPost = nullptr;
    answerStatus = 200;
    server->clearRequests();
    ui->clearTrace();
    ui->click("CmdFill");
    ASSERT_EQ(posts(), texts(kRecords.mid(2, 1)));
    ASSERT_EQ(boxTexts(), QStringList{runCompletedBox(1, 1)});
    EXPECT_EQ(save("finished.ini"), before);
}

// The user's own path by hand, every control clicked: the page initialised and the script
// confirmed, "试 填" then "录入" fills the record that the try-fill loaded (the fill initialises
// the reloaded page itself, without a refusal), "提 交" submits it and "下一条" moves on.
TEST_F(FillRunTest, ByHandTryFillFillSubmitAndNextWalkTheRecordsByClicks)
{
    FFill& w = win();
    // A title row and three records in rows 3 to 6, away from the first row.
    ASSERT_TRUE(ui->answerFileDialog(make("manual.xlsx", sheet(3, 3))));
    ui->click("CmdXls");
    ui->click("CmdOpen");
    ui->click("CmdInit");
    confirmScriptByClicks();
    ASSERT_EQ(w.MS->Rows(), 5);

    ui->click("CmdTry");
    EXPECT_EQ(w.CurRecordRow, 4);
    EXPECT_EQ(w.MS->TextMatrix(1, ColValue), kRecords[0].name) << "the try-fill loaded the first record";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int row = 4 + i;
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
        EXPECT_EQ(boxTexts(), QStringList()) << "no refusal";
        EXPECT_EQ(w.CurRecordRow, row);
        EXPECT_EQ(pageValue("name") + "|" + pageValue("phone") + "|" + pageValue("city"), texts({kRecords[i]})[0]);
        EXPECT_EQ(w.MS->Rows(), 5) << "the fill's initialisation keeps the script";
        EXPECT_EQ(posts().size(), i) << "a pass by hand never submits";
        EXPECT_EQ(enabled({"CmdSubmit", "CmdFill", "CmdTry", "ChIE"}), QStringList({"CmdSubmit", "CmdTry", "ChIE"}));

        ui->click("CmdSubmit");
        EXPECT_EQ(posts(), texts(kRecords.mid(0, i + 1)));
        EXPECT_EQ(w.CurRecordRow, row + 1);
        EXPECT_EQ(enabled({"CmdSubmit", "CmdNext", "CmdTry", "ChIE"}), QStringList({"CmdNext", "CmdTry", "ChIE"}));

        const int beeps = ui->beeps();
        const int formLoads = int(server->requestsTo("/run_form.html").size());
        ui->click("CmdNext");
        EXPECT_FALSE(w.CmdNext->isEnabled());
        EXPECT_EQ(w.LS->text(), QStringLiteral("状态：读取数据源，第%1/3条数据待自动填写！").arg(row + 1));
        if (i < 2) {
            EXPECT_EQ(ui->beeps(), beeps);
            EXPECT_EQ(int(server->requestsTo("/run_form.html").size()), formLoads + 1) << "the form is loaded afresh";
        } else {
            // No record after the last used row: a beep, the page stays, nothing more to fill.
            EXPECT_EQ(ui->beeps(), beeps + 1);
            EXPECT_EQ(int(server->requestsTo("/run_form.html").size()), formLoads);
            EXPECT_FALSE(w.CmdFill->isEnabled());
        }
        ui->clearTrace();
    }
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 3)));
}

// Faults of the form page and a click that sends nothing: the record is neither counted nor
// passed over. The run stops with a message that names the record's worksheet row and the cause, the pointers
// stay on it, and the next "录入", clicked once the fault is gone, goes on from it.
TEST_F(FillRunTest, FaultyPagesStopTheRunOnTheRecordWithItsRowAndCause)
{
    FFill& w = win();
    chooseWorkbook(make("faults.xlsx", sheet(2)));
    openForm();
    loadScript(1);
    const QString formAddress = w.CmbUrls->currentText();
    const auto form = [](const QString& submit) {
        return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>f</title></head><body>"
                              "<form action=\"/run_answer\" method=\"post\"><input id=\"name\" name=\"name\">"
                              "<input id=\"phone\" name=\"phone\"><select id=\"city\" name=\"city\">"
                              "<option value=\"北京\">北京</option></select>%1</form></body></html>")
            .arg(submit);
    };
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/form.html").arg(closed.serverPort());
    closed.close();
    server->hang("/hanging_form.html");

    const struct {
        const char* what;
        QString address;       // the form page's address
        HttpResponse formPage;
        int answerStatus;      // of the answer to the post
        QString cause;
        int posts;
    } cases[] = {
        {"connection refused", refused, {}, 200, "目标网页无法打开（net::ERR_CONNECTION_REFUSED）", 0},
        {"the form page fails", server->url("/fault_form.html"),
         HttpResponse::html(form("<input type=\"submit\" id=\"send\">"), 500), 200, "目标网页返回了HTTP错误状态500", 0},
        {"the form page hangs", server->url("/hanging_form.html"), {}, 200, "目标网页未能在限定时间内载入完毕", 0},
        // The record's first value finds no field, before any submit button is looked for.
        {"the form is gone", server->url("/fault_form.html"), HttpResponse::html("<html><body>维护中</body></html>"), 200,
         unplacedValueCause({UnplacedValue::Reason::FieldMissing, "name", kRecords[0].name}), 0},
        {"the submit button is gone", server->url("/fault_form.html"), HttpResponse::html(form("")), 200,
         "网页上找不到提交按钮", 0},
        {"the submit button starts nothing", server->url("/fault_form.html"),
         HttpResponse::html(form("<input type=\"button\" id=\"send\" value=\"提交\">")), 200,
         kNothingSent, 0},
    };
    const auto nextClick = [&] {
        ui->clearTrace();
        server->clearRequests();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nextClick();
        server->setResponse("/fault_form.html", c.formPage);
        answerStatus = c.answerStatus;
        {
            const QSignalBlocker blocker(w.CmbUrls);
            w.CmbUrls->setEditText(c.address);
        }
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");

        const QString message = runStoppedOnRecordMessage(2, c.cause).replace("\r\n", "\n");
        EXPECT_EQ(boxTexts(), QStringList{"critical|" + message});
        EXPECT_EQ(int(posts().size()), c.posts);
        EXPECT_EQ(w.CurRecordRow, 2) << "the record is the next one to submit";
        EXPECT_EQ(w.NextRecordRow, 2);
        EXPECT_FALSE(w.FillRunning);
        EXPECT_FALSE(w.AutoRunActive);
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_EQ(enabled({"CmdFill", "CmdOpen", "CmdInit", "CmdXls", "ChAuto", "CmdSubmit"}),
                  QStringList({"CmdFill", "CmdOpen", "CmdInit", "CmdXls", "ChAuto"}));
    }

    // By hand, a form page that failed is not filled and offers no submission.
    nextClick();
    server->setResponse("/fault_form.html", HttpResponse::html(form("<input type=\"submit\" id=\"send\">"), 500));
    ui->setChecked("ChAuto", false);
    {
        const QSignalBlocker blocker(w.CmbUrls);
        w.CmbUrls->setEditText(server->url("/fault_form.html"));
    }
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(boxTexts(),
              QStringList{"critical|" + recordNotFilledMessage(2, "目标网页返回了HTTP错误状态500").replace("\r\n", "\n")});
    EXPECT_EQ(pageValue("name"), "");
    EXPECT_FALSE(w.CmdSubmit->isEnabled());

    // The fault gone, the next run starts by clicks from the record that was not submitted.
    nextClick();
    answerStatus = 200;
    {
        const QSignalBlocker blocker(w.CmbUrls);
        w.CmbUrls->setEditText(formAddress);
    }
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 2)));
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(2, 2)});
    server->clearRequests();
}

// Forms that answer without a page load (a fetch posting JSON, an XMLHttpRequest posting the
// form, the answer shown in place) and one that answers a post with a 303 redirect: a run over
// 20 records sends every record exactly once and counts every one as submitted.
TEST_F(FillRunTest, FormsAnsweringInPlaceOrByRedirectGetEveryRecordExactlyOnce)
{
    FFill& w = win();
    setInPlaceHandlers();
    const QList<Record> records = manyRecords(20);
    chooseWorkbook(make("inplace-fetch.xlsx", sheetOf(records)));
    setFormAddress(inPlaceForm("fetch"));
    openForm();
    loadScript(1);
    for (const QString mode : {"fetch", "xhr", "redirect"}) {
        SCOPED_TRACE(mode.toStdString());
        if (mode != "fetch")
            chooseWorkbook(make("inplace-" + mode + ".xlsx", sheetOf(records)));
        setFormAddress(inPlaceForm(mode));
        runByClicks();
        EXPECT_EQ(postsTo(mode == "redirect" ? "/see_other" : "/inplace_answer"), texts(records));
        EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(20, 20)});
        EXPECT_EQ(w.CurRecordRow, 22);
    }
    // The result page of the redirect was loaded after each post.
    EXPECT_EQ(server->requestsTo("/inplace_result").size(), 20);
}

// A record that reached the server is never sent again by the run: an answer with an HTTP error
// status (in place, or the page the post loaded) or no answer at all within the limit stops the
// run naming the row, and the next "录入" goes on after that record. A form that the browser's
// own validation refuses sends nothing: the run stops naming the row and the field, and the
// record stays the next one.
TEST_F(FillRunTest, AnErrorOrMissingAnswerStopsTheRunAndTheSentRecordIsNeverSentAgain)
{
    FFill& w = win();
    setInPlaceHandlers();
    const QList<Record> records = manyRecords(3);
    QList<Record> noPhone = records;
    noPhone[1].phone.clear();
    const struct {
        const char* what;
        QString mode;
        QList<Record> records;
        QString failing;     // the name of the record answered with an error
        QString cause;
        int stopRow;         // the row named
        int nextRow;         // the record the next "录入" starts with
        QString postPath;
        QStringList sentBeforeStop;
    } cases[] = {
        {"fetch answered with 500", "fetch", records, records[1].name, inPlaceErrorStatus(500), 3, 4,
         "/inplace_answer", texts(records.mid(0, 2))},
        {"answer page with 503", "redirect", records, records[1].name, "提交之后的应答网页返回了HTTP错误状态503", 3, 4,
         "/see_other", texts(records.mid(0, 2))},
        {"fetch never answered", "hang", records, QString(), kInPlaceAnswerMissing, 2, 3, "/inplace_hang",
         texts(records.mid(0, 1))},
        {"required field empty", "fetch", noPhone, QString(), QString(), 3, 3, "/inplace_answer",
         texts(records.mid(0, 1))},
    };
    openForm();
    loadScript(1);
    w.fillEngine->submit.answerWaitSeconds = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chooseWorkbook(make(QStringLiteral("stop-%1.xlsx").arg(c.mode), sheetOf(c.records)));
        setFormAddress(inPlaceForm(c.mode));
        failingNames = QStringList{c.failing};
        runByClicks();

        EXPECT_EQ(postsTo(c.postPath), c.sentBeforeStop);
        const bool refused = c.cause.isEmpty();
        QString message;
        if (refused) {
            const JsResult browserMessage = PageDocument(w.PageBrowser).call(
                "getProperty", {Locator::byId("phone"), QStringLiteral("validationMessage")});
            ASSERT_TRUE(browserMessage.ok);
            ASSERT_FALSE(browserMessage.value.toString().isEmpty());
            message = runStoppedOnRecordMessage(c.stopRow, validationRefusal("phone", "电话", browserMessage.value.toString()));
        } else {
            message = runStoppedAfterSendingMessage(c.stopRow, c.cause);
        }
        EXPECT_EQ(boxTexts(), QStringList{"critical|" + message.replace("\r\n", "\n")});
        EXPECT_EQ(w.CurRecordRow, c.nextRow);
        EXPECT_EQ(w.NextRecordRow, c.nextRow);
        EXPECT_FALSE(w.FillRunning);

        // The next "录入", the fault gone (the hanging form replaced by the answering one):
        // the records after the one that was sent, never that one again.
        if (refused)
            continue;
        failingNames.clear();
        setFormAddress(inPlaceForm(c.mode == "hang" ? "fetch" : c.mode));
        runByClicks();
        const QString path = c.mode == "hang" ? QStringLiteral("/inplace_answer") : c.postPath;
        EXPECT_EQ(postsTo(path), texts(records.mid(c.nextRow - 2)));
        EXPECT_EQ(server->requestsTo("/inplace_hang").size(), 0);
        EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(4 - c.nextRow + 1, 4 - c.nextRow + 1)});
    }
}

// By hand, clicked through: "试 填", "录入", "提 交" and "下一条" on a form that answers in
// place. A record answered in place is submitted once and the pointer moves on; one answered
// with an error was sent all the same: the message names it and the pointer moves past it; one
// the browser's validation refuses was not sent and stays the current record.
TEST_F(FillRunTest, ByHandAnswersInPlaceCountAndASentRecordIsPassed)
{
    FFill& w = win();
    setInPlaceHandlers();
    QList<Record> records = manyRecords(3);
    records[2].phone.clear();
    failingNames = QStringList{records[1].name};
    ASSERT_TRUE(ui->answerFileDialog(make("inplace-manual.xlsx", sheetOf(records))));
    ui->click("CmdXls");
    setFormAddress(inPlaceForm("fetch"));
    ui->click("CmdOpen");
    ui->click("CmdInit");
    confirmScriptByClicks();
    ASSERT_EQ(w.MS->Rows(), 5);
    ui->click("CmdTry");

    const auto fillAndSubmit = [&] {
        ui->clearTrace();
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
        ASSERT_TRUE(w.CmdSubmit->isEnabled());
        ui->click("CmdSubmit");
    };
    // Answered in place.
    fillAndSubmit();
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(postsTo("/inplace_answer"), texts(records.mid(0, 1)));
    EXPECT_EQ(w.CurRecordRow, 3);
    EXPECT_EQ(enabled({"CmdSubmit", "CmdNext", "CmdTry"}), QStringList({"CmdNext", "CmdTry"}));

    // Answered with 500: sent, so passed.
    ui->click("CmdNext");
    fillAndSubmit();
    EXPECT_EQ(boxTexts(), QStringList{"critical|" + recordSentWithoutAnswerMessage(3, inPlaceErrorStatus(500))
                                                        .replace("\r\n", "\n")});
    EXPECT_EQ(postsTo("/inplace_answer"), texts(records.mid(0, 2)));
    EXPECT_EQ(w.CurRecordRow, 4);
    EXPECT_EQ(enabled({"CmdSubmit", "CmdNext", "CmdTry"}), QStringList({"CmdNext", "CmdTry"}));

    // Refused by the browser: nothing sent, the record stays.
    ui->click("CmdNext");
    fillAndSubmit();
    const JsResult browserMessage =
        PageDocument(w.PageBrowser).call("getProperty", {Locator::byId("phone"), QStringLiteral("validationMessage")});
    ASSERT_TRUE(browserMessage.ok);
    EXPECT_EQ(boxTexts(),
              QStringList{"critical|" + recordNotSubmittedMessage(4, validationRefusal("phone", "电话", browserMessage.value.toString()))
                                            .replace("\r\n", "\n")});
    EXPECT_EQ(postsTo("/inplace_answer"), texts(records.mid(0, 2)));
    EXPECT_EQ(w.CurRecordRow, 4);
    EXPECT_EQ(enabled({"CmdSubmit", "CmdNext", "CmdFill", "CmdTry"}), QStringList({"CmdFill", "CmdTry"}));
}

// A workbook that cannot be read (random bytes under either name, a workbook cut short), or
// one without records: the run says so in one message, naming the unreadable file, submits
// nothing and never ends with the completion message.
TEST_F(FillRunTest, AnUnreadableOrEmptyWorkbookGivesOneMessageAndNoCompletion)
{
    FFill& w = win();
    const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return pathOf(name);
    };
    QByteArray noise;
    for (int i = 0; i < 5000; ++i)
        noise += char((i * 7919 + 13) % 251);
    QFile whole(make("whole.xlsx", sheet(3)));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray workbook = whole.readAll();
    QByteArray garbled = workbook;
    for (qsizetype i = garbled.size() / 3; i < garbled.size() / 3 + 200; ++i)
        garbled[i] = char(garbled[i] ^ 0x55);
    const QString unreadable = "exclamation|该Excel文档可能有密码保护或者已损坏，无法打开！\n";
    const struct {
        const char* what;
        QString path;
        QString box;
    } cases[] = {
        {"random bytes named .xls", writeFile("damaged.xls", noise), unreadable + pathOf("damaged.xls")},
        {"random bytes named .xlsx", writeFile("damaged.xlsx", noise), unreadable + pathOf("damaged.xlsx")},
        {"a workbook cut short", writeFile("cut.xlsx", workbook.left(workbook.size() / 2)), unreadable + pathOf("cut.xlsx")},
        // The office opens it, with an empty sheet.
        {"a workbook with damaged parts", writeFile("garbled.xlsx", garbled), unreadable + pathOf("garbled.xlsx")},
        {"only a title row", make("titles.xlsx", sheet(0)), "critical|数据源文件为空，请重新指定！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        chooseWorkbook(c.path);
        openForm();
        loadScript(1);
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
        EXPECT_EQ(boxTexts(), QStringList{c.box});
        EXPECT_EQ(posts(), QStringList());
        EXPECT_FALSE(w.FillRunning);
        EXPECT_FALSE(w.AutoRunActive);
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_TRUE(w.CmdXls->isEnabled()) << "another workbook can be chosen";
    }
}

// The renderer of the page ends while the answer is awaited: the wait ends at once and the run
// stops with its page-lost message within two seconds, not after the answer's limit.
TEST_F(FillRunTest, AKilledRendererIsNoticedWithinTwoSeconds)
{
    FFill& w = win();
    chooseWorkbook(make("renderer.xlsx", sheet(2)));
    openForm();
    loadScript(1);
    server->hang("/run_answer");
    QElapsedTimer sinceKill;
    const auto connection = QObject::connect(server, &test::LoopbackServer::requestReceived, [&](const HttpRequest& r) {
        if (r.path != "/run_answer")
            return;
        const qint64 renderer = w.WBBrowser->page()->renderProcessPid();
        ASSERT_GT(renderer, 0);
        ::kill(pid_t(renderer), SIGKILL);
        sinceKill.start();
    });
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    QObject::disconnect(connection);
    ASSERT_TRUE(sinceKill.isValid());
    const qint64 noticed = sinceKill.elapsed();
    std::cout << "[ measure  ] renderer killed to the run stopped: " << noticed << " ms" << std::endl;
    EXPECT_LT(noticed, 2000);
    EXPECT_EQ(boxTexts().value(boxTexts().size() - 1), "critical|" + QString(kPageClosedMessage).replace("\r\n", "\n"));
    EXPECT_FALSE(w.FillRunning);
    EXPECT_EQ(posts().size(), 1);
    server->clearRules();
    setAnswerHandler();
}

// A lost page in a run and in a fill by hand: the page-lost message, then the controls as that
// exit leaves them ("录入" usable, the run's box as the run had it), and the user goes on by
// clicks: the page opened again and initialised, the run goes on from the record not yet sent;
// by hand, "录入" fills the record again once the page is back.
TEST_F(FillRunTest, AfterALostPageTheUserOpensItAgainInitialisesAndGoesOn)
{
    FFill& w = win();
    chooseWorkbook(make("lost.xlsx", sheet(4)));
    openForm();
    loadScript(1);
    const QString formAddress = w.CmbUrls->currentText();
    const QStringList controls = {"ChAuto", "CmdFill", "CmdTry", "CmdSubmit", "CmdNext", "ChIE",
                                  "CmdOpen", "CmdInit", "Cmdsave"};
    const auto killRenderer = [&] {
        const qint64 renderer = w.WBBrowser->page()->renderProcessPid();
        ASSERT_GT(renderer, 0);
        ::kill(pid_t(renderer), SIGKILL);
    };
    const QString pageLost = "critical|" + QString(kPageClosedMessage).replace("\r\n", "\n");

    // The page ends while the second record's answer is awaited.
    int postCount = 0;
    onPost = [&](const HttpRequest&) {
        if (++postCount == 2)
            killRenderer();
    };
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 2)));
    EXPECT_EQ(boxTexts().value(boxTexts().size() - 1), pageLost);
    EXPECT_EQ(w.CurRecordRow, 4) << "the record sent is not sent again";
    EXPECT_TRUE(w.ChAuto->isChecked());
    EXPECT_EQ(enabled(controls), QStringList({"CmdFill", "ChIE", "CmdOpen", "CmdInit", "Cmdsave"}));
    EXPECT_FALSE(w.FillRunning);
    EXPECT_FALSE(w.Timer1->isActive());

    // Opened again and initialised (the loaded script stays), the run goes on to the end.
    onPost = nullptr;
    server->clearRequests();
    ui->clearTrace();
    ui->click("CmdOpen");
    ui->click("CmdInit");
    ASSERT_EQ(w.MS->Rows(), 5);
    ui->setChecked("ChAuto", true);
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(2, 2)));
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(2, 2)});
    EXPECT_FALSE(w.ChAuto->isChecked());
    EXPECT_EQ(enabled(controls), QStringList({"CmdTry", "ChIE", "CmdOpen", "CmdInit", "Cmdsave"}))
        << "the box waits for the next try-fill";

    // By hand, on a form whose picture the page ends at while the try-fill of "录入" loads it.
    server->setResponse("/lost_form.html",
                        HttpResponse::html(QStringLiteral(
                            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>lost</title></head><body>"
                            "<img src=\"/lost_picture.png\"><form action=\"/run_answer\" method=\"post\">"
                            "<input id=\"name\" name=\"name\"><input id=\"phone\" name=\"phone\">"
                            "<select id=\"city\" name=\"city\"><option value=\"北京\">北京</option></select>"
                            "<input type=\"submit\" id=\"send\"></form></body></html>")));
    bool killAtPicture = false;
    const auto connection = QObject::connect(server, &test::LoopbackServer::requestReceived, [&](const HttpRequest& r) {
        if (r.path == "/lost_picture.png" && killAtPicture) {
            killAtPicture = false;
            killRenderer();
        }
    });
    chooseWorkbook(make("lost-by-hand.xlsx", sheet(1)));
    // The address typed over the one shown.
    ui->type("CmbUrls", "");
    QTest::keyClick(w.CmbUrls, Qt::Key_A, Qt::ControlModifier);
    ui->type("CmbUrls", server->url("/lost_form.html"));
    ui->click("CmdOpen");
    ui->click("CmdInit");
    ui->click("CmdTry");
    server->clearRequests();
    ui->clearTrace();
    killAtPicture = true;
    ASSERT_TRUE(w.CmdFill->isEnabled());
    ui->click("CmdFill");
    EXPECT_FALSE(killAtPicture) << "the page was lost";
    EXPECT_EQ(boxTexts(), QStringList{pageLost});
    EXPECT_EQ(enabled(controls), QStringList({"ChAuto", "CmdFill", "CmdTry", "ChIE", "CmdOpen", "CmdInit", "Cmdsave"}));

    ui->clearTrace();
    ui->click("CmdFill");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(pageValue("name"), kRecords[0].name);
    ASSERT_TRUE(w.CmdSubmit->isEnabled());
    ui->click("CmdSubmit");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 1)));
    QObject::disconnect(connection);
    Dispatcher::setText(w.CmbUrls, formAddress);
}

// Site 7, first station: a page that shows the same login name through the passes of four
// records skips the fourth. When that skip passes the last record, the run ends there: the
// page is not submitted again for the row below the data.
TEST_F(FillRunTest, StuckPageSkipPastTheLastRecordSubmitsNothingMore)
{
    FFill& w = win();
    // The form posts to itself and answers with itself, so that every try-fill finds its page.
    // The answer holds none of the site's result texts (no "请选择" either, which would have
    // each record submitted again).
    server->setHandler(QStringLiteral("/stuck_form.html"), [](const HttpRequest&) {
        return HttpResponse::html(QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>stuck</title></head><body>"
            "<form id=\"f\" action=\"/stuck_form.html\" method=\"post\">"
            "<input type=\"text\" id=\"login_name\" name=\"login_name\" value=\"同一人\">"
            "<input type=\"text\" id=\"name\" name=\"name\"><input type=\"text\" id=\"phone\" name=\"phone\">"
            "<select id=\"city\" name=\"city\"><option value=\"\">--</option><option value=\"北京\">北京</option>"
            "<option value=\"上海\">上海</option><option value=\"成都\">成都</option></select>"
            "<input type=\"submit\" id=\"send\" value=\"提交\"></form></body></html>"));
    });
    const QString formAddress = w.CmbUrls->currentText();
    chooseWorkbook(make("stuck.xlsx", sheet(4)));
    Dispatcher::setText(w.CmbUrls, server->url(QStringLiteral("/stuck_form.html")));
    Dispatcher::press(w.CmdOpen);
    loadScript(1);
    ui->click("CmdInit");
    {
        const QSignalBlocker blockSite(w.CmbCustm);
        w.CmbCustm->setCurrentIndex(7);
        const QSignalBlocker blockStation(w.CmbParams);
        w.CmbParams->setCurrentIndex(0);
    }
    w.LastLoginName.clear();
    w.SameLoginCount = 0;

    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    QStringList posted;
    for (const HttpRequest& r : server->requestsTo(QStringLiteral("/stuck_form.html"))) {
        if (r.method == "POST")
            posted << r.field("name") + "|" + r.field("phone") + "|" + r.field("city");
    }
    EXPECT_EQ(posted, texts(kRecords.mid(0, 3))) << "the fourth record's pass skips it and ends the run";
    EXPECT_EQ(w.CurRecordRow, 6);
    EXPECT_FALSE(w.FillRunning);
    EXPECT_FALSE(w.AutoRunActive);

    {
        const QSignalBlocker blockSite(w.CmbCustm);
        w.CmbCustm->setCurrentIndex(0);
    }
    Dispatcher::setText(w.CmbUrls, formAddress);
}

// Runs last: it ends the page's renderer and kills the office.
// A run stopped by a lost page or a lost office ends cleanly and the next press goes on from the
// record reached. The results that the run wrote (as a site writes its statuses) are on the
// disk all the while: saved, or in the journal beside the workbook, which the next opening
// applies.
TEST_F(FillRunTest, RunStoppedByALostPageOrOfficeEndsCleanlyKeepsItsResultsAndGoesOnFromTheRecordReached)
{
    FFill& w = win();
    const QString path = make("stops.xlsx", sheet(4));
    chooseWorkbook(path);
    openForm();
    loadScript(1);
    const int statusColumn = 4;

    int postCount = 0;
    onPost = [&](const HttpRequest&) {
        ++postCount;
        // The site's result of the record, written while its answer is awaited.
        ASSERT_TRUE(writeRecordStatus(w, w.CurRecordRow, QStringLiteral("第%1条已收到").arg(postCount)));
        if (postCount == 2) {
            // The page goes away while its answer is awaited.
            const qint64 renderer = qobject_cast<EmbeddedBrowser*>(w.WBBrowser)->page()->renderProcessPid();
            ASSERT_GT(renderer, 0);
            ::kill(pid_t(renderer), SIGKILL);
        } else if (postCount == 3) {
            // The office goes away.
            const qint64 office = w.XlsApp->processId();
            ASSERT_GT(office, 0);
            ::kill(-pid_t(office), SIGKILL);
        }
    };
    const auto expectStoppedCleanly = [&](const QString& message, int recordRow) {
        EXPECT_EQ(boxTexts().value(boxTexts().size() - 1), "critical|" + QString(message).replace("\r\n", "\n"));
        EXPECT_FALSE(w.FillRunning);
        EXPECT_FALSE(w.AutoRunActive);
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_FALSE(w.TTime->isVisible());
        EXPECT_EQ(UserSettings::read("File", "x"), "");
        EXPECT_TRUE(findProcesses(kInputHelperProgram, w.UserDir).isEmpty()) << "the input helper is ended";
        EXPECT_EQ(w.CurRecordRow, recordRow) << "the next record to submit";
        // The window is usable: the run's box stays ticked (and locked after a lost page), "录入"
        // goes on.
        EXPECT_TRUE(w.ChAuto->isChecked());
        const QStringList usable = {"CmdFill", "CmdOpen", "CmdInit", "CmdXls"};
        EXPECT_EQ(enabled({"CmdFill", "CmdOpen", "CmdInit", "CmdXls", "ChAuto", "CmdSubmit"}),
                  message == kPageClosedMessage ? usable : usable + QStringList{"ChAuto"});
    };

    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 2)));
    expectStoppedCleanly(kPageClosedMessage, 4);
    EXPECT_FALSE(w.BookDirty) << "what was written is saved";
    EXPECT_TRUE(readJournal(path).isEmpty());

    ui->clearTrace();
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 3)));
    expectStoppedCleanly(dataSourceLostMessage(5), 5);
    // The office took the unsaved result with it; the journal kept it.
    const QList<JournalEntry> kept = readJournal(path);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].row, 4);
    EXPECT_EQ(kept[0].column, statusColumn);
    EXPECT_EQ(kept[0].text, "第3条已收到");

    // The office is started again and the workbook opened with the record reached.
    ui->clearTrace();
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords)) << "every record posted exactly once";
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(1, 1)});
    EXPECT_FALSE(w.FillRunning);
    EXPECT_EQ(w.CurRecordRow, 6);
    EXPECT_TRUE(readJournal(path).isEmpty()) << "applied and saved";

    // Every result is in the file, in one status column.
    closeSourceWorkbook(w);
    auto saved = w.XlsApp->openWorkbook(path);
    ASSERT_TRUE(saved);
    for (int record = 1; record <= 4; ++record)
        EXPECT_EQ(saved->readCellText(record + 1, statusColumn), QStringLiteral("第%1条已收到").arg(record));
    EXPECT_EQ(saved->readCellText(2, statusColumn + 1), "");
}

// A result that can be put on the disk neither in a journal nor by saving the workbook (its
// folder is gone) is said at once, naming the file, and the run stops after that record.
TEST_F(FillRunTest, AResultThatCannotBeKeptStopsTheRunNamingTheFile)
{
    FFill& w = win();
    QDir(window->folder.path()).mkpath("kept");
    const QString folder = pathOf("kept");
    const QString path = make("kept/unsaved.xlsx", sheet(3));
    chooseWorkbook(path);
    openForm();
    loadScript(1);
    onPost = [&](const HttpRequest&) {
        if (QFileInfo(folder).isDir()) {
            ASSERT_TRUE(QDir().rename(folder, folder + ".gone"));
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        writeRecordStatus(w, w.CurRecordRow, "提交成功");
    };
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 1)));
    EXPECT_EQ(boxTexts(), QStringList{"critical|" + resultsNotSavedMessage(path).replace("\r\n", "\n")});
    EXPECT_FALSE(w.FillRunning);
    EXPECT_TRUE(w.BookDirty);
    EXPECT_EQ(w.CurRecordRow, 3);

    // With the folder back, the next press saves the result and goes on.
    QFile::remove(folder);
    ASSERT_TRUE(QDir().rename(folder + ".gone", folder));
    onPost = nullptr;
    ui->clearTrace();
    ui->click("CmdFill");
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 3)));
    EXPECT_EQ(boxTexts(), QStringList{runCompletedBox(2, 2)});
    EXPECT_FALSE(w.BookDirty);
}

// A workbook whose run stopped part-way and that is chosen again (after another one) asks
// whether to go on after the last record sent; "No" starts again from the first record.
TEST_F(FillRunTest, AWorkbookChosenAgainAsksWhetherToGoOnAndNoStartsFromTheFirstRecord)
{
    FFill& w = win();
    const QString path = make("again.xlsx", sheet(3));
    chooseWorkbook(path);
    openForm();
    loadScript(1);
    int postCount = 0;
    onPost = [&](const HttpRequest&) { answerStatus = ++postCount == 2 ? 503 : 200; };
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    ASSERT_EQ(posts(), texts(kRecords.mid(0, 2)));
    ASSERT_EQ(w.CurRecordRow, 4) << "the second record was sent: its error answer passes it";
    onPost = nullptr;
    answerStatus = 200;

    // Another workbook chosen by clicks, then this one again.
    for (const QString& chosen : {make("between.xlsx", sheet(2)), path}) {
        ASSERT_TRUE(ui->answerFileDialog(chosen));
        ui->click("CmdXls");
        ASSERT_EQ(w.LXls->text(), chosen);
    }
    ui->clearTrace();
    server->clearRequests();
    ui->answer("no");
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");
    EXPECT_EQ(boxTexts(), QStringList({"question|" + goOnQuestion(3, 4).replace("\r\n", "\n"), runCompletedBox(3, 3)}));
    EXPECT_EQ(posts(), texts(kRecords.mid(0, 3)));
}

} // namespace
} // namespace ffill
