// The try-fill command in the window: its refusals, the first opening and measuring of real
// workbooks, the status line, the page reload on a loopback fixture page and the record loaded
// into the script. One window and its office serve the suite.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Dispatcher.h"
#include "data_source/OfficeApp.h"
#include "data_source/SourceWorkbook.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/LoopbackServer.h"
#include "support/OfficeWindow.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

namespace ffill {
namespace {

using test::CellInput;
using test::formulaCell;
using test::numberCell;
using test::textCell;
using test::WorkbookOptions;

const QString kTip = QStringLiteral("information|友情提示：每次载入脚本或人工刷新或更改了页面，都必须重新初始化表单方能正常运行！\n"
                                    "本消息下次不再提示！");

// Used range B2:G5: a title row and three records, starting away from A1.
QList<CellInput> records()
{
    return {
        textCell(2, 2, "姓名"), textCell(2, 3, "电话"), textCell(2, 4, "出生日期"), textCell(2, 5, "备注"),
        textCell(2, 6, "地址"), textCell(2, 7, "金额"),
        textCell(3, 2, "张三"), numberCell(3, 3, 13800138000.0, "#,##0"), numberCell(3, 4, 45292, "YYYY-MM-DD"),
        textCell(3, 6, "北京市\n海淀区"), numberCell(3, 7, 1.5),
        textCell(4, 2, "李四"), numberCell(4, 3, 13900139000.0, "0.00E+00"), numberCell(4, 4, 36526, "YYYY-MM-DD"),
        textCell(4, 5, "第二条"), textCell(4, 6, "上海"), formulaCell(4, 7, "=1/0"),
        textCell(5, 2, "王五"), textCell(5, 7, "末行"),
    };
}

class TryFill : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/tryfill_form.html")));
        ASSERT_TRUE(window->startWithOffice());
    }

    void SetUp() override
    {
        FFill& w = win();
        w.FillRunning = w.TryRunning = w.AutoRunActive = false;
        setBox(w.ChAuto, false);
        setBox(w.ChNoOpen, false);
        setBox(w.ChNoTitle, false);
        setTag(w.ChMul, QString());
        prepareScript();
        ui->clearTrace();
    }

    static QString formAddress() { return server->url(QStringLiteral("/tryfill_form.html")); }

    // The state that page initialisation and confirmed elements leave: an initialised page, a
    // script with its submit row (List5 disabled) and the tested values.
    static void prepareScript()
    {
        FFill& w = win();
        w.List1->clear();
        w.List1->addItems({"name", "phone", "birthday", "note", "addr", "amount", "fixed"});
        setTag(w.CmdInit, "1");
        w.List5->setEnabled(false);
        w.ChNoUpScript->setEnabled(false);
        w.MS->SetRows(1);
        const QStringList rows = {
            "文本域\tid\tname\t\t2\t测试\t\t\t0\t",
            "文本域\tid\tphone\t\t3\t123\t\t\t1\t",
            "文本域\tid\tbirthday\t\t4\t2000-01-01\t\t\t2\t",
            "文本域\tid\tnote\t\t5\told\t\t\t3\t",
            "文本域\tid\taddr\t\t6\told\t\t\t4\t",
            "文本域\tid\tamount\t\t7\t9\t\t\t5\t",
            "文本域\tid\tfixed\t\t7\t固定\t是\t\t6\t",
            "文本域\tid\tnocolumn\t\t0\tkeep\t\t\t7\t",
            "文本域\tid\tbeyond\t\t40\tx\t\t\t8\t",
            "提交/登录\tid\tsend\t\t\t\t\t\t0\t",
        };
        for (const QString& row : rows)
            w.MS->AddItem(row);
    }

    static QStringList values()
    {
        QStringList texts;
        for (int row = 1; row < win().MS->Rows(); ++row)
            texts << win().MS->TextMatrix(row, ColValue);
        return texts;
    }

    // The message boxes as "icon|text", without the one-time tip.
    static QStringList boxTexts()
    {
        QStringList texts = OfficeWindowSuite::boxTexts();
        texts.removeAll(kTip);
        return texts;
    }

    static int formRequests() { return server->requestsTo(QStringLiteral("/tryfill_form.html")).size(); }

};

// Runs first: the tip is shown before the first try-fill of the program run only.
TEST_F(TryFill, RefusalsChangeNothingOfTheRunState)
{
    FFill& w = win();
    const QString source = make("refusals.xlsx", records());
    const QString noSource = QStringLiteral("未指定Excel数据源");
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool userClick;
        const char* box;    // icon|text, empty: none
        int beeps;
        bool tryEnabled;    // CmdTry after the refusal
        const char* focus;  // the control with the focus afterwards, empty: not checked
    } cases[] = {
        {"no data source", [&] { w.LXls->setText(noSource); }, true, "exclamation|请先指定数据源！", 1, false, "CmdXls"},
        {"the user's click during an auto-submit run", [&] { setBox(w.ChAuto, true); }, true, "", 1, false, ""},
        {"a script without rows", [&] { w.MS->SetRows(1); }, true, "exclamation|请先添加填表脚本列表！", 1, true, ""},
        {"a script without its submit row", [&] { w.List5->setEnabled(true); }, true, "", 1, true, ""},
        {"a page not initialised", [&] { setTag(w.CmdInit, ""); }, true, "exclamation|请先初始化都表单！", 0, true, "CmdInit"},
        {"a page without elements", [&] { w.List1->clear(); }, true, "exclamation|请先初始化都表单！", 0, true, "CmdInit"},
        {"a try-fill running", [&] { w.TryRunning = true; }, false, "", 1, true, ""},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        w.LXls->setText(source);
        w.CmdTry->setEnabled(true);
        w.Frame1->setEnabled(false);
        c.arrange();
        const bool tryRunning = w.TryRunning;
        const int requests = formRequests();
        if (c.userClick)
            ui->click("CmdTry");
        else
            Dispatcher::press(w.CmdTry);

        QStringList expected;
        if (first)
            expected << kTip;
        if (*c.box)
            expected << QString::fromUtf8(c.box);
        QStringList shown;
        for (const QJsonObject& box : ui->boxes())
            shown << box.value("icon").toString() + "|" + box.value("text").toString();
        EXPECT_EQ(shown, expected);
        first = false;
        EXPECT_EQ(ui->beeps(), c.beeps);
        EXPECT_EQ(w.CmdTry->isEnabled(), c.tryEnabled);
        if (*c.focus)
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus);
        EXPECT_TRUE(w.Frame1->isEnabled()) << "the frames are enabled on every call";
        EXPECT_EQ(w.TryRunning, tryRunning);
        EXPECT_FALSE(w.FillRunning);
        EXPECT_FALSE(w.XlsBook) << "the workbook is not opened";
        EXPECT_EQ(formRequests(), requests) << "the page is not reloaded";
    }
    w.TryRunning = false;

    // The first record row is floored before the initialisation test: 1 becomes 2 with a title
    // row, 0 becomes 1 without one.
    for (bool noTitle : {false, true}) {
        SetUp();
        setBox(w.ChNoTitle, noTitle);
        w.LXls->setText(source);
        setTag(w.CmdInit, "");
        w.NextRecordRow = noTitle ? 0 : 1;
        w.CmdTry->setEnabled(true);
        ui->click("CmdTry");
        EXPECT_EQ(w.NextRecordRow, noTitle ? 1 : 2);
    }
}

TEST_F(TryFill, FirstRunOpensAndMeasuresTheWorkbookReloadsThePageAndLoadsTheRecord)
{
    FFill& w = win();
    const QStringList allButtons = {"CmdTry", "CmdInit", "CmdXls", "CmdLoad", "CmdTest", "CmdFill", "ChAuto",
                                    "ChIE", "Frame1", "Frame2", "MS", "CmbVol", "CmdOpen", "CmdConfirm",
                                    "CmdSubmit", "CmdUpRows", "CmdUpdateRec"};
    for (const char* format : {"xlsx", "xls"}) {
        SCOPED_TRACE(format);
        SetUp();
        chooseWorkbook(make(QStringLiteral("records.%1").arg(format), records()));
        ASSERT_FALSE(w.XlsBook);
        w.CmdUpRows->setEnabled(true);
        w.CmdUpdateRec->setEnabled(false);
        w.CmdSubmit->setEnabled(true);
        w.NextRecordRow = 2;
        const int requests = formRequests();

        ui->click("CmdTry");
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(w.NextRecordRow, 3);
        EXPECT_EQ(w.CurRecordRow, 3);
        EXPECT_EQ(w.UsedRowCount, 4);
        EXPECT_EQ(w.LastUsedRow, 5);
        EXPECT_EQ(w.LastUsedColumn, 7);
        EXPECT_EQ(tag(w.CmdNext), "4");
        EXPECT_EQ(w.FailHeader, "姓名\t电话\t出生日期\t备注\t地址\t金额\t");
        EXPECT_EQ(w.LS->text(), "状态：读取数据源，第3/3条数据待自动填写！");
        EXPECT_EQ(tag(w.CmdTry), "5");
        EXPECT_EQ(values(), QStringList({"张三", "13800138000", "2024-01-01", "", "北京市\n海淀区", "1.5", "固定",
                                         "keep", "", ""}));
        EXPECT_EQ(formRequests(), requests + 1) << "the page is loaded afresh";
        EXPECT_EQ(w.PageBrowser->locationUrl(), formAddress());
        EXPECT_FALSE(w.TryRunning);
        EXPECT_FALSE(w.FillRunning);
        EXPECT_FALSE(w.XlsStartFailed);
        // The end block gives back the run and editing controls, but neither the open command,
        // the confirm command nor the submit command; the counts keep their states.
        EXPECT_EQ(enabled(allButtons),
                  QStringList({"CmdTry", "CmdInit", "CmdXls", "CmdLoad", "CmdTest", "CmdFill", "ChAuto", "ChIE",
                               "Frame1", "Frame2", "MS", "CmbVol", "CmdUpRows"}));
        EXPECT_EQ(w.MS->Row(), 1);
        EXPECT_EQ(w.MS->TopRow(), 1);

        // The next record, without reloading the page: the workbook is not measured again.
        setTag(w.CmdInit, "1");
        setBox(w.ChNoOpen, true);
        w.CurRecordRow = 4;
        ui->click("CmdTry");
        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_EQ(formRequests(), requests + 1);
        EXPECT_EQ(w.NextRecordRow, 3);
        EXPECT_EQ(w.LS->text(), "状态：读取数据源，第4/3条数据待自动填写！");
        // An error value gives "", never the value of the row before.
        EXPECT_EQ(values(), QStringList({"李四", "13900139000", "2000-01-01", "第二条", "上海", "", "固定", "keep",
                                         "", ""}));

        // A record beyond the last row gives empty values; the user's click after the last
        // record measures the first record row again, and only that.
        w.CurRecordRow = 9;
        w.NextRecordRow = 5;
        w.LastUsedColumn = 3;
        ui->click("CmdTry");
        EXPECT_EQ(w.NextRecordRow, 3);
        EXPECT_EQ(w.CurRecordRow, 9);
        EXPECT_EQ(w.LastUsedColumn, 3);
        EXPECT_EQ(values(), QStringList({"", "", "", "", "", "", "固定", "keep", "", ""}));
    }
}

TEST_F(TryFill, WorkbookThatCannotBeOpenedStopsTheFillAndUnlocksTheWindow)
{
    FFill& w = win();
    WorkbookOptions options;
    options.password = "Pw-2024";
    chooseWorkbook(make("protected.xls", records(), options));
    w.TPassword->setText("wrong");
    w.NextRecordRow = 2;
    w.CurRecordRow = 77;
    w.LastUsedRow = 12;
    const QStringList before = values();

    Dispatcher::press(w.CmdTry);
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|" + unreadableWorkbookMessage(w.LXls->text()).replace("\r\n", "\n")});
    EXPECT_TRUE(w.XlsStartFailed);
    EXPECT_FALSE(w.FillRunning);
    EXPECT_FALSE(w.TryRunning);
    EXPECT_EQ(w.NextRecordRow, 2);
    EXPECT_EQ(w.CurRecordRow, 77);
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(w.CmdTry->isEnabled());
    EXPECT_TRUE(w.CmdXls->isEnabled());
    EXPECT_TRUE(w.MS->isEnabled());
    EXPECT_EQ(tag(w.CmdTry), "12");

    ui->clearTrace();
    w.TPassword->setText("Pw-2024");
    Dispatcher::press(w.CmdTry);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_FALSE(w.XlsStartFailed);
    EXPECT_EQ(values().first(), "张三");
}

TEST_F(TryFill, AutoSubmitRunKeepsFillRunningAndMultiRecordScriptsLeaveTheCells)
{
    FFill& w = win();
    chooseWorkbook(make("auto.xlsx", records()));
    setBox(w.ChAuto, true);
    setBox(w.ChNoOpen, true);
    Dispatcher::press(w.CmdTry);
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(values().first(), "张三");
    EXPECT_TRUE(w.AutoRunActive);
    EXPECT_TRUE(w.FillRunning);
    EXPECT_FALSE(w.TryRunning);
    // The window stays locked until the fill command ends the run.
    EXPECT_EQ(enabled({"CmdTry", "CmdFill", "ChAuto", "ChIE", "ChNoTitle", "CmdXls", "CmdInit"}),
              QStringList());

    // A script row with a record range switches the try-fill to multi-record pages for good
    // (until the page is initialised again).
    SetUp();
    setBox(w.ChNoOpen, true);
    w.MS->SetTextMatrix(1, ColRange, "1-2");
    Dispatcher::press(w.CmdTry);
    EXPECT_EQ(tag(w.ChMul), "1");
    EXPECT_EQ(values().first(), "测试") << "no cell is copied into the script";
    EXPECT_EQ(enabled({"CmdSubmit", "CmdFill", "ChAuto", "CmdTry"}), QStringList({"CmdSubmit", "CmdTry"}));
    w.MS->SetTextMatrix(1, ColRange, "");
    Dispatcher::press(w.CmdTry);
    EXPECT_EQ(tag(w.ChMul), "1");
}

} // namespace
} // namespace ffill
