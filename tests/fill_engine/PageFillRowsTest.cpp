// A record's rows written together: the rows that need no wait between them share one page
// call and leave the page as their own steps leave it; a select whose options come later waits
// for them before the rows after it are written; a value that finds no place ends the record at
// its row; the external window gets the same; the page matches option texts as the walk does.
#include <gtest/gtest.h>

#include "PageFillHarness.h"
#include "fill_engine/PageFillSelectWalk.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptRows.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// The rows written together; the indexes that were reached, in order.
struct Written {
    RowOutcome outcome = RowOutcome::Done;
    QList<qsizetype> reached;
};

Written writeTogether(PageFillContext& context, PageFillRun& run, const QList<PageFillRow>& rows)
{
    Written w;
    w.outcome = FillScriptRows(context, run, rows, [&](qsizetype i) {
        w.reached.append(i);
        return true;
    });
    return w;
}

QList<qsizetype> indexesTo(qsizetype last)
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i <= last; ++i)
        out.append(i);
    return out;
}
} // namespace

class PageFillRows : public ::testing::Test {
protected:
    PageFillHarness& h = PageFillHarness::get();
};

TEST_F(PageFillRows, RowsThatNeedNoWaitShareOneCallAndLandAsTheirOwnStepsLeaveThem)
{
    const QList<PageFillRow> rows = {
        scriptRow(KindText, "id", "name", "", "张 三 \"</script>"),
        scriptRow(KindText, "name", "memo", "", "第一行\r\n第二行"),
        scriptRow(KindText, "input", "", "1", "普通"),
        scriptRow(KindRadio, "name", "sex", "", "女"),
        scriptRow(KindCheck, "id", "agree", "", "是"),
        scriptRow(KindCheck, "name", "news", "", ""),
        scriptRow(KindSelect, "id", "grade", "", "二年级"),
        scriptRow(KindSelect, "name", "level", "", "NorthEast"),  // blanks do not matter
        scriptRow(KindText, "id", "missing", "", ""),              // no value, no field: passed over
        scriptRow("提交/登录", "id", "send", "", ""),
    };
    // The rows one by one, as their steps write them.
    ASSERT_TRUE(h.open("/fill_rows.html"));
    h.browser->call({}, "setChecked", {Locator::byId("news"), true});
    PageFillContext context = h.context();
    PageFillRun alone;
    for (const PageFillRow& row : rows)
        ASSERT_EQ(FillScriptRow(context, alone, row), RowOutcome::Done);
    const HttpRequest byTheirSteps = h.submit();
    ASSERT_FALSE(byTheirSteps.method.isEmpty());

    ASSERT_TRUE(h.open("/fill_rows.html"));
    h.browser->call({}, "setChecked", {Locator::byId("news"), true});
    PageFillRun together;
    const Written written = writeTogether(context, together, rows);
    EXPECT_EQ(written.outcome, RowOutcome::Done);
    EXPECT_EQ(written.reached, indexesTo(rows.size() - 1)) << "every row is reached, in order";
    EXPECT_EQ(together.pageCalls.calls, 1);
    EXPECT_GT(alone.pageCalls.calls, 10);
    const HttpRequest posted = h.submit();
    EXPECT_EQ(posted.fields(), byTheirSteps.fields());
    EXPECT_EQ(posted.field("name"), rows.at(0).value);
    EXPECT_EQ(posted.field("sex"), "女");
    EXPECT_EQ(posted.field("agree_n"), "yes");
    EXPECT_EQ(posted.field("news"), "") << "unticked";
    EXPECT_EQ(posted.field("level"), "l1");
    // The choices are the user's: their handlers ran in the script's order, after the rows
    // before them were written.
    EXPECT_EQ(posted.field("log"), "grade=g2 name=张 三 \"</script>;level=l1;");
}

TEST_F(PageFillRows, ASelectWhoseOptionsComeLaterIsChosenBeforeTheRowsAfterIt)
{
    ASSERT_TRUE(h.open("/fill_rows.html"));
    PageFillContext context = h.context();
    PageFillRun run;
    const QList<PageFillRow> rows = {
        scriptRow(KindText, "id", "name", "", "甲"),
        scriptRow(KindSelect, "id", "province", "", "四川"),
        scriptRow(KindSelect, "id", "city", "", "成都"),
        scriptRow(KindText, "id", "note", "", "备注"),
    };
    const Written written = writeTogether(context, run, rows);
    EXPECT_EQ(written.outcome, RowOutcome::Done);
    EXPECT_EQ(written.reached, indexesTo(3));
    // The note was written after the city had been chosen from the list that came.
    EXPECT_EQ(h.valueOf("log"), "province=p1 note=;city=c1 note=;");
    EXPECT_EQ(h.valueOf("city"), "c1");
    EXPECT_EQ(h.valueOf("note"), "备注");
}

// A value of the record that finds no place stops the record at its row, naming field and
// value; the rows after it are not written. An empty value without its field is passed over.
TEST_F(PageFillRows, AValueWithoutItsPlaceEndsTheRecordAtItsRow)
{
    const struct {
        const char* what;
        PageFillRow row;
        RowOutcome outcome;
        UnplacedValue::Reason reason;
    } cases[] = {
        {"a value no member has", scriptRow(KindRadio, "name", "sex", "", "未知"), RowOutcome::ValueNotPlaced,
         UnplacedValue::Reason::NoMatch},
        {"a field that is missing", scriptRow(KindText, "id", "gone", "", "x"), RowOutcome::ValueNotPlaced,
         UnplacedValue::Reason::FieldMissing},
        {"a check box that is missing", scriptRow(KindCheck, "name", "gone", "", "否"), RowOutcome::ValueNotPlaced,
         UnplacedValue::Reason::FieldMissing},
        {"an option that never comes", scriptRow(KindSelect, "id", "grade", "", "三年级"), RowOutcome::ValueNotPlaced,
         UnplacedValue::Reason::NoMatch},
        {"no value and no field", scriptRow(KindText, "id", "gone", "", ""), RowOutcome::Done, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(h.open("/fill_rows.html"));
        PageFillContext context = h.context();
        PageFillRun run;
        NotedPauses pauses;
        pauses.install(run);
        const Written written = writeTogether(
            context, run, {scriptRow(KindText, "id", "name", "", "甲"), c.row, scriptRow(KindText, "id", "note", "", "乙")});
        EXPECT_EQ(written.outcome, c.outcome);
        EXPECT_EQ(h.valueOf("name"), "甲");
        EXPECT_FALSE(h.checked("sex0") || h.checked("sex1")) << "no other member stands in";
        EXPECT_EQ(h.valueOf("grade"), "g1");
        if (c.outcome == RowOutcome::Done) {
            EXPECT_EQ(written.reached, indexesTo(2));
            EXPECT_EQ(h.valueOf("note"), "乙");
            continue;
        }
        EXPECT_EQ(written.reached, indexesTo(1));
        EXPECT_EQ(h.valueOf("note"), "") << "nothing after the row is written";
        EXPECT_EQ(run.unplaced.reason, c.reason);
        EXPECT_EQ(run.unplaced.field, c.row.ident);
        EXPECT_EQ(run.unplaced.value, c.row.value);
    }
}

TEST_F(PageFillRows, TheExternalWindowGetsTheRowsInOneCallByItsOwnRules)
{
    ASSERT_TRUE(h.open("/fill_rows.html"));
    PageFillContext context = h.context();
    context.external = true;
    PageFillRun run;
    const QList<PageFillRow> rows = {
        scriptRow(KindText, "id", "name", "", "乙"),
        scriptRow(KindCheck, "id", "agree", "", "是"),
        scriptRow(KindSelect, "name", "level", "", "North East"),       // the text exactly
    };
    // No window shows the page: the first row reports it, nothing is written.
    EXPECT_EQ(writeTogether(context, run, rows).outcome, RowOutcome::WindowLost);
    EXPECT_EQ(h.valueOf("name"), "");

    EmbeddedBrowser* window = h.browser;
    run.windowSearch = [window](const PageFillContext&, double) { return window; };
    context.browser = nullptr;
    EXPECT_EQ(writeTogether(context, run, rows).outcome, RowOutcome::Done);
    EXPECT_EQ(context.browser, window) << "the window found becomes the browser";
    EXPECT_EQ(run.pageCalls.calls, 1);
    EXPECT_EQ(h.valueOf("name"), "乙");
    EXPECT_TRUE(h.checked("agree"));
    EXPECT_EQ(h.call("getValue", {Locator::byName("level")}).value.toString(), "l1");
}

// The page chooses among option texts as the option walk does: the first option whose text is
// the value, or in the embedded browser equals it without blanks.
TEST_F(PageFillRows, ThePageMatchesOptionTextsAsTheWalkDoes)
{
    ASSERT_TRUE(h.open("/fill_rows.html"));
    const QJsonObject select = Locator::byId("texts");
    QStringList texts;
    for (const QJsonValue& o : h.call("getOptions", {select}).value.toArray())
        texts << o.toObject().value("text").toString();
    ASSERT_EQ(texts.size(), 7);
    for (const bool blankFree : {true, false}) {
        for (const char* value : {"二年级", "二 年级", "二年 级", "North East", "NorthEast", "", "A", "a", "无"}) {
            SCOPED_TRACE(std::string(value) + (blankFree ? " (embedded)" : " (external)"));
            SelectWalkRules rules;
            rules.blankFree = blankFree;
            const QList<int> walk = selectChoices(texts, QString::fromUtf8(value), rules);
            const JsResult r = h.call("chooseOption", {select, QString::fromUtf8(value), blankFree});
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            EXPECT_EQ(r.value.toInt(), walk.value(0, -1));
        }
    }
}
