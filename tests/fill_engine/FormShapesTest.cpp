// Auto-submit runs over forms as sites build them, counting what the server received: selects
// whose choice fills the next select (at once, a moment later, or after asking the server),
// values of the record that match nothing or have no field, and forms inside frames of the
// page's own origin (and one inside a frame of another origin). One window, its office and the
// server serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/FormFrameSearch.h"
#include "script_editor/ScriptGrid.h"
#include "support/ConfigLoad.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/RunBoxes.h"

namespace ffill {
namespace {

using test::CellInput;
using test::HttpRequest;
using test::HttpResponse;
using test::textCell;

// The closing box of a run that submitted all of its `records` records.
QString completed(int records)
{
    return test::runCompletedBox(records, records);
}

// A title row and one row per record.
QList<CellInput> sheet(const QStringList& titles, const QList<QStringList>& records)
{
    QList<CellInput> cells;
    for (int c = 0; c < titles.size(); ++c)
        cells << textCell(1, c + 1, titles[c]);
    for (int r = 0; r < records.size(); ++r) {
        for (int c = 0; c < records[r].size(); ++c)
            cells << textCell(r + 2, c + 1, records[r][c]);
    }
    return cells;
}

// A script row of the column `column` (1-based) of the workbook.
QString row(const QString& kind, const QString& keyType, const QString& ident, int column)
{
    return QStringLiteral("%1\t%2\t%3\t\t%4\t\t\t\t0\t").arg(kind, keyType, ident).arg(column);
}
const QString kSubmitRow = QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t");

class FormShapesTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/cascade3_form.html")));
        server->setHandler(QStringLiteral("/shape_answer"), [](const HttpRequest&) {
            return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                     "<title>answer</title></head><body>已收到</body></html>"));
        });
        // The city lists of the two-level cascade, a moment after they are asked for.
        server->setHandler(QStringLiteral("/cities"), [](const HttpRequest& request) {
            static const QHash<QString, QStringList> cities = {
                {"p1", {"c11|成都", "c12|绵阳"}}, {"p2", {"c21|广州", "c22|深圳"}}, {"p3", {"c31|杭州", "c32|宁波"}}};
            QJsonArray list;
            for (const QString& city : cities.value(request.field("province")))
                list.append(QJsonObject{{"value", city.section('|', 0, 0)}, {"text", city.section('|', 1)}});
            HttpResponse answer;
            answer.headers = {{"Content-Type", "application/json"}};
            answer.body = QJsonDocument(list).toJson(QJsonDocument::Compact);
            return answer;
        });
        server->delay(QStringLiteral("/cities"), 400);
        // A form in a frame of another origin (another host name of the loopback server).
        server->setHandler(QStringLiteral("/foreign_top.html"), [](const HttpRequest&) {
            return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                     "<title>foreign</title></head><body><iframe src=\"%1\"></iframe>"
                                                     "</body></html>")
                                          .arg(server->url("/framed_form.html", "localhost")));
        });
        ASSERT_TRUE(window->startWithOffice());
    }

    void SetUp() override { beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames"}); }

    // The user types the page's address into the address box and clicks "打开网页".
    static void openPage(const QString& path) { test::openPageByUser(*ui, server->url(path)); }

    // The page opened, the workbook chosen, the script loaded as the user keeps one, and the
    // page initialised after it (with "多框架型" ticked when `frames`).
    static void prepare(const QString& path, bool frames, const QString& book, const QList<CellInput>& cells,
                        const QStringList& script)
    {
        openPage(path);
        chooseWorkbook(make(book, cells));
        win().MS->SetRows(1);
        loadScriptByUser(*ui, script);
        ASSERT_EQ(win().MS->Rows(), script.size() + 1);
        ui->setChecked("ChFrames", frames);
        ASSERT_EQ(win().ChFrames->isChecked(), frames);
        ui->click("CmdInit");
        server->clearRequests();
    }

    static void runAll()
    {
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(win().CmdFill->isEnabled());
        ui->click("CmdFill");
    }

    // What reached the answer page: the named fields of every post, "|"-joined.
    static QStringList posts(const QStringList& fields)
    {
        QStringList out;
        for (const HttpRequest& r : server->requestsTo("/shape_answer")) {
            QStringList values;
            for (const QString& f : fields)
                values << r.field(f);
            out << values.join('|');
        }
        return out;
    }

    static QStringList boxTexts()
    {
        QStringList out;
        for (const QString& box : OfficeWindowSuite::boxTexts()) {
            if (!box.section('|', 1).startsWith(QStringLiteral("友情提示")))
                out << box;
        }
        return out;
    }
};

// Every level of a cascade is posted right: a choice is made as the user makes it, so the page's
// handlers fill the next list, and the next select waits for its options (asked of the server,
// or filled a moment later).
TEST_F(FormShapesTest, TwoAndThreeLevelCascadesPostEveryLevelOverTwentyRecords)
{
    const QStringList provinces2 = {"四川", "广东", "浙江"};
    const QStringList values2 = {"p1", "p2", "p3"};
    const QList<QStringList> cities2 = {{"成都", "绵阳"}, {"广州", "深圳"}, {"杭州", "宁波"}};
    const QStringList provinces3 = {"四川", "广东"};
    const QList<QStringList> cities3 = {{"成都", "绵阳"}, {"广州", "深圳"}};
    const QList<QList<QStringList>> districts3 = {{{"武侯", "锦江"}, {"涪城", "游仙"}}, {{"天河", "越秀"}, {"南山", "福田"}}};

    QList<QStringList> records2, records3;
    QStringList expected2, expected3;
    for (int i = 0; i < 20; ++i) {
        const int p = i % 3, c = (i / 3) % 2;
        records2 << QStringList{QStringLiteral("甲%1").arg(i), provinces2[p], cities2[p][c]};
        expected2 << QStringLiteral("甲%1|%2|c%3%4").arg(i).arg(values2[p]).arg(p + 1).arg(c + 1);
        const int q = i % 2, d = (i / 2) % 2, e = (i / 4) % 2;
        records3 << QStringList{QStringLiteral("乙%1").arg(i), provinces3[q], cities3[q][d], districts3[q][d][e]};
        expected3 << QStringLiteral("乙%1|%2|%3|%4").arg(i).arg(provinces3[q], cities3[q][d], districts3[q][d][e]);
    }

    const struct {
        const char* what;
        QString page;
        QList<QStringList> records;
        QStringList fields;
        QStringList expected;
    } cases[] = {
        {"two levels, the cities asked of the server", "/cascade2_form.html", records2, {"name", "province", "city"}, expected2},
        {"three levels, the districts a moment later", "/cascade3_form.html", records3,
         {"name", "province", "city", "district"}, expected3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList script = {row("文本域", "id", "name", 1)};
        for (int k = 1; k < c.fields.size(); ++k)
            script << row("列表项", "id", c.fields[k], k + 1);
        script << kSubmitRow;
        prepare(c.page, false, QStringLiteral("cascade%1.xlsx").arg(c.fields.size()),
                sheet(QStringList(c.fields.size(), "列"), c.records), script);
        runAll();
        EXPECT_EQ(posts(c.fields), c.expected);
        EXPECT_EQ(boxTexts(), QStringList{completed(20)});
    }
}

// A value of the record that matches no option or member, or whose field the page lacks, stops
// the run on that record: the message names the row, the field and the value, nothing of the
// record is sent, and the pointers stay on it. A field that the page lacks is harmless while the
// record's value for it is empty.
TEST_F(FormShapesTest, AValueThatMatchesNothingOrHasNoFieldStopsTheRunOnItsRecord)
{
    FFill& w = win();
    const QList<QStringList> good = {{"甲", "四川", "成都", "武侯", ""}, {"乙", "广东", "深圳", "南山", ""},
                                     {"丙", "四川", "绵阳", "游仙", ""}};
    const QStringList script = {row("文本域", "id", "name", 1), row("列表项", "id", "province", 2),
                                row("列表项", "id", "city", 3), row("列表项", "id", "district", 4),
                                row("文本域", "id", "nickname", 5), kSubmitRow};
    QList<QStringList> noOption = good, noField = good;
    noOption[1][3] = "不存在";
    noField[1][4] = "小乙";
    const struct {
        const char* what;
        QList<QStringList> records;
        UnplacedValue unplaced;
    } cases[] = {
        {"a district that the city has not", noOption, {UnplacedValue::Reason::NoMatch, "district", "不存在"}},
        {"a value for a field the page lacks", noField, {UnplacedValue::Reason::FieldMissing, "nickname", "小乙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepare("/cascade3_form.html", false, QStringLiteral("unplaced-%1.xlsx").arg(c.unplaced.field),
                sheet({"姓名", "省", "市", "区", "昵称"}, c.records), script);
        runAll();
        const QString message = runStoppedOnRecordMessage(3, unplacedValueCause(c.unplaced)).replace("\r\n", "\n");
        EXPECT_EQ(boxTexts(), QStringList{"critical|" + message});
        EXPECT_EQ(posts({"name", "district"}), QStringList{"甲|武侯"}) << "nothing of the second record was sent";
        EXPECT_EQ(w.CurRecordRow, 3);
        EXPECT_EQ(w.NextRecordRow, 3);
        EXPECT_FALSE(w.FillRunning);
    }
}

// A form in a frame of the page's origin, and in a frame inside a frame: the initialisation
// finds it, the element tests reach it, and a run fills and submits every record into it.
TEST_F(FormShapesTest, FormsInSameOriginFramesAreTestedFilledAndSubmitted)
{
    FFill& w = win();
    QList<QStringList> records;
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        const QString city = i % 2 ? "成都" : "北京";
        records << QStringList{QStringLiteral("丁%1").arg(i), QStringLiteral("1380000%1").arg(i, 4, 10, QChar('0')), city};
        expected << records.last()[0] + "|" + records.last()[1] + "|" + (i % 2 ? "cd" : "bj");
    }
    const struct {
        const char* what;
        QString page;
        QString frameNumber;  // TFrames after the initialisation
        FramePath frame;
    } cases[] = {
        {"a frame", "/framed_top.html", "0", {0}},
        {"a frame inside a frame", "/framed_nested_top.html", "1", {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.page, true, QStringLiteral("framed-%1.xlsx").arg(c.frameNumber), sheet({"姓名", "电话", "城市"}, records),
                {row("文本域", "id", "name", 1), row("文本域", "name", "phone", 2), row("列表项", "id", "city", 3),
                 kSubmitRow});
        ASSERT_EQ(w.List1->count(), 2) << "the lists describe the frame's form";
        EXPECT_EQ(w.TFrames->text(), c.frameNumber);
        EXPECT_EQ(w.PageDocument.frame(), c.frame);

        // The element tests write into the framed form.
        const PageDocument form(w.PageBrowser, c.frame);
        ui->select("List1", 0);
        ui->type("TTest", QStringLiteral("tester"));
        ui->click("CmdTest");
        EXPECT_EQ(form.call("getValue", {Locator::byId("name")}).value.toString(), "tester");
        ui->select("List4", 0);
        ui->select("CmbList", 2);
        ui->click("CmdTest");
        EXPECT_EQ(form.call("getValue", {Locator::byId("city")}).value.toString(), "cd");
        ui->clearTrace();

        runAll();
        EXPECT_EQ(posts({"name", "phone", "city"}), expected);
        EXPECT_EQ(boxTexts(), QStringList{completed(10)});
    }
}

// A form in a frame of another origin cannot be reached by the page's script: the user is told so
// with the frame's address when the initialisation (in the frame box's frame, or searching the
// frames) or the frame pick comes to it, and a run on the page stops at the first value it
// cannot place instead of submitting empty records.
TEST_F(FormShapesTest, AFrameOfAnotherOriginIsRefusedWithItsAddress)
{
    FFill& w = win();
    const QString address = server->url("/framed_form.html", "localhost");
    const QString message = "exclamation|" + foreignFrameMessage(address).replace("\r\n", "\n");
    ui->clearTrace();
    prepare("/foreign_top.html", true, "foreign.xlsx", sheet({"姓名"}, {{"戊"}}),
            {row("文本域", "id", "name", 1), kSubmitRow});
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|框架号0所指的框架来自另一个网站：" + address +
                                      "\n本程序只能填写与网页同源的框架中的表单。"
                                      "请在“操作的网页：”中直接填入该框架的网址，打开之后再初始化表单。"});
    EXPECT_EQ(w.List1->count(), 0);

    ui->clearTrace();
    ui->type("TFrames", QString());
    QTest::keyClick(w.TFrames, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.TFrames, "0");
    ui->click("CmdGetFrame");
    EXPECT_EQ(boxTexts(), QStringList{message});

    ui->clearTrace();
    runAll();
    const QString stopped =
        runStoppedOnRecordMessage(2, unplacedValueCause({UnplacedValue::Reason::FieldMissing, "name", "戊"}));
    EXPECT_EQ(boxTexts().filter("critical|"), QStringList{"critical|" + QString(stopped).replace("\r\n", "\n")});
    EXPECT_TRUE(server->requestsTo("/shape_answer").isEmpty());
}

} // namespace
} // namespace ffill
