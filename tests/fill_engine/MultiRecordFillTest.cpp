// The try-fill on a multi-record page, reached as the user reaches it: the page opened and
// initialised, each element selected in its list (the series detection ticks the multi-record
// box and sets the range), tested and confirmed, the workbook chosen, "试 填" clicked. The
// records are then on the page, each block with its own record's values, and submitting the
// form posts them. One window, its office and the loopback server serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/Dispatcher.h"
#include "common/Processes.h"
#include "common/UserSettings.h"
#include "fill_engine/FillRunExternal.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/InputHelper.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "support/LoopbackServer.h"
#include "support/OfficeWindow.h"
#include "support/RunBoxes.h"
#include "support/UiDriver.h"
#include "support/UserScript.h"
#include "support/WorkbookMaker.h"

namespace ffill {
namespace {

using test::CellInput;
using test::HttpRequest;
using test::HttpResponse;
using test::textCell;

const QString kTipStart = QStringLiteral("友情提示");

class MultiRecordTryFill : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/multirec_form.html")));
        server->setResponse(QStringLiteral("/multirec_answer"),
                            HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                              "<title>answer</title></head><body>已收到</body></html>")));
        ASSERT_TRUE(window->startWithOffice());
    }

    void SetUp() override
    {
        FFill& w = win();
        w.FillRunning = w.TryRunning = w.AutoRunActive = false;
        for (QCheckBox* box : {w.ChAuto, w.ChNoOpen, w.ChNoTitle, w.ChNoUpScript, w.ChIE})
            setBox(box, false);
        server->clearRequests();
        ui->clearTrace();
    }

    // The page opened afresh (the user picks its address) and initialised by the user.
    static void openForm()
    {
        ui->select("CmbUrls", 0);
        ui->click("CmdInit");
        ASSERT_EQ(win().List1->count(), 6);
    }

    // The user selects the item of that text in the list.
    static void selectItem(const QString& list, const QString& text)
    {
        const QList<QListWidgetItem*> found = ui->find<QListWidget>(list)->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        ui->select(list, ui->find<QListWidget>(list)->row(found.first()));
    }

    // Selects, tests and confirms an element: the row it adds, as kind, key, ident, column
    // and range.
    static QStringList confirm(const QString& list, const QString& text)
    {
        selectItem(list, text);
        ui->click("CmdTest");
        EXPECT_TRUE(win().CmdConfirm->isEnabled()) << text.toStdString();
        ui->click("CmdConfirm");
        return rowAt(win().MS->Rows() - 1);
    }
    static QStringList rowAt(int row)
    {
        const QStringList cells = win().MS->RowCells(row);
        return cells.mid(0, 3) << cells.value(ColXls) << cells.value(ColRange);
    }

    static JsResult page(const QString& function, const QJsonArray& args)
    {
        return PageDocument(win().PageBrowser).call(function, args);
    }
    static QString valueOf(const QString& id) { return page("getValue", {Locator::byId(id)}).value.toString(); }
    static bool checked(const QJsonObject& element) { return page("getChecked", {element}).value.toBool(); }
    static QString chosenFile(const QString& id) { return page("chosenFile", {Locator::byId(id)}).value.toString(); }
    // The members of a radio group that are ticked, by value.
    static QString tickedRadio(const QString& name)
    {
        QString ticked;
        for (const QJsonValue& m : page("members", {Locator::byKey("INPUT", name)}).value.toArray()) {
            if (m.toObject().value("checked").toBool())
                ticked += m.toObject().value("value").toString();
        }
        return ticked;
    }

    static QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Message boxes as "icon|text", without the one-time tip.
    static QStringList boxTexts()
    {
        QStringList out;
        for (const QString& box : OfficeWindowSuite::boxTexts()) {
            if (!box.section(QLatin1Char('|'), 1).startsWith(kTipStart))
                out << box;
        }
        return out;
    }
};

TEST_F(MultiRecordTryFill, ThreeRecordBlocksAreFilledFromThreeRowsInOneTryFill)
{
    FFill& w = win();
    const QString photo1 = writeFile("照片 1.txt", "first\r\n");
    const QString photo2 = writeFile("photo2.txt", QByteArray("second\0", 7));
    const QString photo3 = writeFile("photo3.txt", "third");
    const QList<CellInput> cells = {
        textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "性别"), textCell(1, 4, "同意"),
        textCell(1, 5, "城市"), textCell(1, 6, "照片"),
        textCell(2, 1, "张三"), textCell(2, 2, "13800000001"), textCell(2, 3, "女"), textCell(2, 4, "是"),
        textCell(2, 5, "上海"), textCell(2, 6, photo1),
        textCell(3, 1, "李四 \"</script>"), textCell(3, 2, "13900000002"), textCell(3, 4, "否"), textCell(3, 5, "成都"),
        textCell(3, 6, photo2),
        test::formulaCell(4, 1, "=1/0"), textCell(4, 2, "13700000003"), textCell(4, 3, "男"), textCell(4, 4, "是 "),
        textCell(4, 5, "广州"), textCell(4, 6, photo3),
    };
    const QString book = make("records.xlsx", cells);
    ASSERT_TRUE(ui->answerFileDialog(book));
    ui->click("CmdXls");
    ASSERT_EQ(w.LXls->text(), book);

    openForm();
    // A text field: the series detection ticks the multi-record box and sets the range.
    selectItem("List1", "name1");
    EXPECT_TRUE(w.ChMul->isChecked());
    EXPECT_TRUE(w.ChMul->isEnabled()) << "the user may untick it";
    EXPECT_EQ(w.TRange->text(), "1-3");
    ui->click("CmdTest");
    ui->click("CmdConfirm");
    EXPECT_EQ(rowAt(1), QStringList({"文本域", "id", "name1", "1", "1-3"}));
    // A second text series limited by hand to the first record: its detection probes phone3,
    // outside the range, which keeps its value.
    selectItem("List1", "phone2");
    w.TRange->setFocus();
    QTest::keyClick(w.TRange, Qt::Key_End);
    QTest::keyClick(w.TRange, Qt::Key_Backspace);
    ui->type("TRange", "1");
    ui->click("CmdTest");
    ui->click("CmdConfirm");
    EXPECT_EQ(rowAt(2), QStringList({"文本域", "id", "phone2", "2", "1-1"}));
    EXPECT_EQ(confirm("List2", "sex1"), QStringList({"单选项", "name", "sex1", "3", "1-3"}));
    EXPECT_EQ(confirm("List3", "agree1"), QStringList({"复选项", "id", "agree1", "4", "1-3"}));
    ui->answer("no");  // the select is not applied to all records
    EXPECT_EQ(confirm("List4", "t1_city1"), QStringList({"列表项", "id", "t1_city1", "5", "1-3"}));
    ASSERT_TRUE(ui->answerFileDialog(photo1));
    EXPECT_EQ(confirm("List6", "photo1"), QStringList({"文件域", "id", "photo1", "6", "1-3"}));
    // The submit button is confirmed untested, by a middle click on its item.
    selectItem("List5", "send");
    QListWidget* submits = w.List5;
    QTest::mouseClick(submits->viewport(), Qt::MiddleButton, Qt::NoModifier,
                      submits->visualItemRect(submits->currentItem()).center());
    ASSERT_EQ(w.MS->Rows(), 8);
    EXPECT_EQ(tag(w.ChMul), "1");
    EXPECT_EQ(w.TAscN->text(), "2");
    QStringList scriptValues;
    for (int row = 1; row < w.MS->Rows(); ++row)
        scriptValues << w.MS->TextMatrix(row, ColValue);
    ui->clearTrace();

    ASSERT_TRUE(w.CmdTry->isEnabled());
    ui->click("CmdTry");
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(ui->beeps(), 0);

    EXPECT_EQ(valueOf("name1"), "张三");
    EXPECT_EQ(valueOf("name2"), "李四 \"</script>");
    EXPECT_EQ(valueOf("name3"), "") << "a cell that cannot be read writes no other record's value";
    EXPECT_EQ(valueOf("phone1"), "13800000001");
    EXPECT_EQ(valueOf("phone2"), "原2") << "outside the row's range";
    EXPECT_EQ(valueOf("phone3"), "原3") << "the probed field keeps its value";
    EXPECT_EQ(tickedRadio("sex1"), "女");
    EXPECT_EQ(tickedRadio("sex2"), "男") << "an empty cell ticks the first member";
    EXPECT_EQ(tickedRadio("sex3"), "男");
    EXPECT_TRUE(checked(Locator::byId("agree1")));
    EXPECT_FALSE(checked(Locator::byId("agree2")));
    EXPECT_FALSE(checked(Locator::byId("agree3"))) << "only the exact text ticks";
    EXPECT_EQ(valueOf("t1_city1"), "sh");
    EXPECT_EQ(valueOf("t1_city2"), "cd");
    EXPECT_EQ(valueOf("t1_city3"), "") << "no option of that text: unchanged";
    EXPECT_EQ(chosenFile("photo1"), photo1);
    EXPECT_EQ(chosenFile("photo2"), photo2);
    EXPECT_EQ(chosenFile("photo3"), photo3);

    // The counting group the selects' detection found (the text fields' was the first); the
    // status line of the last record; the multi-record end of the run; nothing left for the
    // input helper.
    EXPECT_EQ(w.TAscN->text(), "2");
    EXPECT_EQ(w.LS->text(), "状态：脚本6/7；数据记录3/3");
    EXPECT_EQ(enabled({"CmdSubmit", "CmdFill", "ChAuto", "CmdTry"}), QStringList({"CmdSubmit", "CmdTry"}));
    EXPECT_EQ(UserSettings::read("File", "x"), "");
    EXPECT_TRUE(findProcesses(kInputHelperProgram, w.UserDir).isEmpty());
    for (int row = 1; row < w.MS->Rows(); ++row)
        EXPECT_EQ(w.MS->TextMatrix(row, ColValue), scriptValues.value(row - 1)) << "the script keeps its values";

    // "提交" posts the three records, files included.
    ui->click("CmdSubmit");
    ASSERT_TRUE(server->waitForRequest("/multirec_answer", 10000));
    const HttpRequest post = server->requestsTo("/multirec_answer").constLast();
    EXPECT_EQ(post.field("name2"), "李四 \"</script>");
    EXPECT_EQ(post.field("t1_city1"), "sh");
    QHash<QString, QByteArray> files;
    for (const test::FormPart& part : post.multipartParts()) {
        if (!part.fileName.isEmpty())
            files.insert(part.name, part.data);
    }
    EXPECT_EQ(files.value("photo1"), QByteArray("first\r\n"));
    EXPECT_EQ(files.value("photo2"), QByteArray("second\0", 7));
    EXPECT_EQ(files.value("photo3"), QByteArray("third"));
}

// The multi-record box the detection ticked is the user's: unticked before "确认", the fields
// become ordinary rows, "自动提交" stays available, and "录入" enters one record per form.
TEST_F(MultiRecordTryFill, UntickingTheProposedBoxGivesTheOrdinaryRun)
{
    FFill& w = win();
    openForm();
    for (const QString item : {"name1", "phone1"}) {
        SCOPED_TRACE(item.toStdString());
        selectItem("List1", item);
        ASSERT_TRUE(w.ChMul->isChecked());
        ui->setChecked("ChMul", false);
        ui->click("CmdTest");
        ui->click("CmdConfirm");
        EXPECT_EQ(rowAt(w.MS->Rows() - 1).value(4), "") << "no record range";
    }
    selectItem("List5", "send");
    ui->middleClickItem("List5", w.List5->currentRow());
    ASSERT_EQ(w.MS->Rows(), 4);
    EXPECT_EQ(tag(w.ChMul), "");
    EXPECT_TRUE(w.ChAuto->isEnabled());

    test::runRecordsByUser(*window, "ordinary.xlsx",
                           {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(2, 1, "张三"),
                            textCell(2, 2, "13800000001"), textCell(3, 1, "李四"), textCell(3, 2, "13900000002")});
    QStringList posted;
    for (const HttpRequest& post : server->requestsTo("/multirec_answer"))
        posted << post.field("name1") + "|" + post.field("phone1") + "|" + post.field("name2");
    EXPECT_EQ(posted, QStringList({"张三|13800000001|", "李四|13900000002|"}));
    EXPECT_EQ(boxTexts(), QStringList{test::runCompletedBox(2, 2)});
}

// External mode with no window showing the target page: the first element's search fails and
// the fill ends through its failure exit, which asks the external browser for the page again.
// The boxes are set as a loaded configuration sets them (without the switch's handler), and
// "不打开网页" keeps the try-fill from opening the page itself.
TEST_F(MultiRecordTryFill, NoExternalWindowEndsTheFillWithTheInputHelperEnded)
{
    FFill& w = win();
    const QString photo = writeFile("lost.txt", "x");
    const QString book = make("lost.xlsx", {textCell(1, 1, "照片"), textCell(1, 2, "姓名"), textCell(2, 1, photo),
                                            textCell(2, 2, "张三"), textCell(3, 1, photo), textCell(3, 2, "李四")});
    ASSERT_TRUE(ui->answerFileDialog(book));
    ui->click("CmdXls");
    openForm();
    ASSERT_TRUE(ui->answerFileDialog(photo));
    confirm("List6", "photo1");
    confirm("List1", "name1");
    selectItem("List5", "send");
    QTest::mouseClick(w.List5->viewport(), Qt::MiddleButton, Qt::NoModifier,
                      w.List5->visualItemRect(w.List5->currentItem()).center());
    ASSERT_EQ(w.MS->Rows(), 4);
    ui->clearTrace();

    setBox(w.ChIE, true);
    setBox(w.ChNoOpen, true);
    ui->click("CmdTry");
    EXPECT_EQ(boxTexts(), QStringList{"critical|" + QString(kPageClosedMessage).replace("\r\n", "\n")});
    EXPECT_EQ(ui->beeps(), 1);
    int helperStarts = 0;
    for (const QJsonObject& event : ui->trace())
        helperStarts += event.value("kind").toString() == "start" && event.value("text").toString().endsWith(kInputHelperProgram);
    EXPECT_EQ(helperStarts, 1) << "the helper was started for the first file field";
    EXPECT_TRUE(externalBrowserRunning(w)) << "the browser was asked for the page again";
    EXPECT_EQ(UserSettings::read("File", "x"), "") << "no path is left for a later file dialog";
    EXPECT_TRUE(findProcesses(kInputHelperProgram, w.UserDir).isEmpty());
    EXPECT_EQ(valueOf("name1"), "") << "nothing after the lost element is filled";
    EXPECT_EQ(enabled({"ChIE", "CmdTry", "CmdSubmit"}), QStringList({"ChIE", "CmdTry", "CmdSubmit"}));
    EXPECT_FALSE(w.TryRunning);
    EXPECT_FALSE(w.FillRunning);
    setBox(w.ChIE, false);
    setBox(w.ChNoOpen, false);
    endExternalBrowser(w);
}

} // namespace
} // namespace ffill
