// Radio groups, check boxes and selects written into a fixture page: the rows land with
// their values, the rules by site, mode and key, the change events the page listens to, and
// the site's pauses.
#include <gtest/gtest.h>

#include "PageFillHarness.h"
#include "fill_engine/CheckBoxValue.h"
#include "page_host/PageLocator.h"

using namespace ffill;
using namespace ffill::test;

namespace {
const QString kRadio = QStringLiteral("单选项");
const QString kCheck = QStringLiteral("复选项");
const QString kSelect = QStringLiteral("列表项");
const QString kText = QStringLiteral("文本域");

// The ids of the ticked boxes among the given ones.
QStringList tickedOf(PageFillHarness& h, const QStringList& ids)
{
    QStringList ticked;
    for (const QString& id : ids) {
        if (h.checked(id))
            ticked << id;
    }
    return ticked;
}
} // namespace

class PageFillChoices : public ::testing::Test {
protected:
    PageFillHarness& h = PageFillHarness::get();
};

TEST_F(PageFillChoices, EveryKindOfChoiceLandsWithItsValue)
{
    ASSERT_TRUE(h.open("/fill_choices.html"));
    PageFillContext context = h.context();
    PageFillRun run;
    const PageFillRow rows[] = {
        scriptRow(kRadio, "name", "sex", "", "1"),
        scriptRow(kRadio, "name", "color", "", ""),                   // the member of the empty value
        scriptRow(kCheck, "id", "agree", "", "是"),
        scriptRow(kCheck, "name", "news", "", "是"),
        scriptRow(kCheck, "input", "", "13", "1"),                     // the unnamed box, by its ordinal
        scriptRow(kSelect, "id", "province", "", "North East"),
        scriptRow(kSelect, "name", "grade", "", "二 年 级"),           // blanks do not matter
        scriptRow(kSelect, "order", "", "4", "西"),                    // the fifth select
        scriptRow(kSelect, "id", "missing", "", ""),                   // no value, no field: skipped
        scriptRow(kRadio, "name", "missing", "", ""),
        scriptRow(kCheck, "id", "missing", "", ""),
    };
    for (const PageFillRow& row : rows)
        EXPECT_EQ(FillScriptRow(context, run, row), RowOutcome::Done);
    EXPECT_EQ(run.pageCalls.calls, 14) << "one call per radio and check-box row, two per select row";

    const HttpRequest posted = h.submit();
    ASSERT_FALSE(posted.method.isEmpty());
    EXPECT_EQ(posted.field("sex"), "1");
    EXPECT_EQ(posted.field("color"), "");
    EXPECT_EQ(posted.field("agree_n"), "yes");
    EXPECT_EQ(posted.field("news"), "yes");
    EXPECT_EQ(posted.field("province_n"), "ne");
    EXPECT_EQ(posted.field("grade"), "g2");
    EXPECT_EQ(posted.field("region"), "r1");
    // A choice is the user's: the page's change handlers ran, each with the value chosen.
    EXPECT_EQ(posted.field("log"), "province=ne;grade=g2;region=r1;");
    const auto fields = posted.fields();
    const bool plainPosted = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f.second == "p"; });
    EXPECT_FALSE(plainPosted) << "an unnamed box is not posted, but it is ticked";
}

TEST_F(PageFillChoices, RadioAndCheckBoxRulesBySiteModeAndKey)
{
    const QStringList radios{"sex0", "sex1", "vol0", "vol1", "color0", "color1", "color2", "solo0"};
    const QStringList boxes{"agree", "news", "hobby0", "hobby1", "hobby2", "plain"};
    struct Case {
        const char* what;
        int site, param;
        PageFillRow row;
        QStringList ticked;  // of the radios and boxes above, after a fresh page
        QStringList preTicked = {};
        RowOutcome outcome = RowOutcome::Done;
    };
    const Case cases[] = {
        {"exact value", 0, 0, scriptRow(kRadio, "name", "color", "", "green"), {"color1"}},
        {"empty value ticks the member whose value is empty", 0, 0, scriptRow(kRadio, "name", "color", "", ""), {"color2"}},
        {"a group of one", 0, 0, scriptRow(kRadio, "name", "solo", "", "1"), {"solo0"}},
        {"site 7: 女 on a group whose first value is 0", 7, 0, scriptRow(kRadio, "name", "sex", "", "女"), {"sex0"}},
        {"site 7: 男 ticks the second member", 7, 0, scriptRow(kRadio, "name", "sex", "", "男"), {"sex1"}},
        {"site 7: 是 on a group whose first value is 1", 7, 0, scriptRow(kRadio, "name", "vol", "", "是"), {"vol0"}},
        {"site 7: 否", 7, 0, scriptRow(kRadio, "name", "vol", "", "否"), {"vol1"}},
        {"site 7: a first value that is no number ticks member 0", 7, 0, scriptRow(kRadio, "name", "color", "", "女"),
         {"color0"}},
        {"site 7: one member and no match ticks nothing", 7, 0, scriptRow(kRadio, "name", "solo", "", "男"), {}},
        {"site 7, other station: exact value", 7, 1, scriptRow(kRadio, "name", "color", "", "green"), {"color1"}},
        {"site 7, other station: no member 0 fall-back", 7, 1, scriptRow(kRadio, "name", "color", "", "blue"), {},
         {}, RowOutcome::ValueNotPlaced},
        {"a value no member has ticks none", 0, 0, scriptRow(kRadio, "name", "color", "", "blue"), {}, {},
         RowOutcome::ValueNotPlaced},
        {"by id 否 unticks", 0, 0, scriptRow(kCheck, "id", "agree", "", "否"), {}, {"agree"}},
        {"by id 0 unticks", 0, 0, scriptRow(kCheck, "id", "agree", "", "0"), {}, {"agree"}},
        {"by id 1 ticks", 0, 0, scriptRow(kCheck, "id", "agree", "", "1"), {"agree"}},
        {"by name 否 unticks", 0, 0, scriptRow(kCheck, "name", "news", "", "否"), {}, {"news"}},
        {"by name 是 ticks", 0, 0, scriptRow(kCheck, "name", "news", "", "是"), {"news"}},
        {"by name empty unticks", 0, 0, scriptRow(kCheck, "name", "news", "", ""), {}, {"news"}},
        {"ordinal 0 unticks", 0, 0, scriptRow(kCheck, "input", "", "13", "0"), {}, {"plain"}},
        {"ordinal by name at a position", 0, 0, scriptRow(kCheck, "input", "hobby", "2", "x"), {"hobby2"}},
        {"ordinal untick falls back to the tag list of the key", 0, 0, scriptRow(kCheck, "input", "agree", "0", "否"), {},
         {"agree"}},
        {"site 3: the third box of the name", 3, 0, scriptRow(kCheck, "name", "hobby", "", "是", "2"), {"hobby2"}},
        {"site 3: 否 unticks it", 3, 0, scriptRow(kCheck, "name", "hobby", "", "否", "2"), {"hobby0"}, {"hobby0", "hobby2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(h.open("/fill_choices.html"));
        for (const QString& id : c.preTicked)
            h.browser->call({}, "setChecked", {Locator::byId(id), true});
        PageFillContext context = h.context(c.site, c.param);
        PageFillRun run;
        EXPECT_EQ(FillScriptRow(context, run, c.row), c.outcome);
        EXPECT_EQ(tickedOf(h, radios + boxes), c.ticked);
    }
}

// The value of a check-box row, whatever its key and browser: the words that say no, and a word
// negated, leave the box unticked; every other value ticks it.
TEST(CheckBoxValue, WordsThatSayNoLeaveTheBoxUnticked)
{
    const struct {
        const char* value;
        bool ticks;
    } cases[] = {
        {"是", true},   {"1", true},     {"√", true},     {"yes", true},  {"on", true},   {"同意", true},
        {"✓", true},    {"✔", true},     {"Y", true},     {"T", true},    {"对", true},   {"有", true},
        {"已", true},
        {"否", false},  {"0", false},    {"", false},     {"  ", false},  {" 否 ", false}, {"不是", false},
        {"无", false},  {"No", false},   {"FALSE", false}, {"off", false}, {"n", false},
        {"×", false},   {" × ", false},  {"✗", false},    {"✘", false},   {"✕", false},   {"❌", false},
        {"N", false},   {"F", false},    {"Ｎ", false},   {"０", false},  {"错", false},  {"未", false},
        {"不", false},  {"非", false},   {"假", false},   {"没有", false}, {"没", false},
        // A word negated, in Chinese and in English.
        {"未缴", false}, {"未缴费", false}, {"非党员", false}, {"不同意", false}, {"无效", false},
        {"尚未缴费", false}, {"还没有", false}, {"暂无", false}, {" 未缴 ", false}, {"not paid", false},
        {"Not", false}, {"no.", false}, {"NO THANKS", false},
        // Words that tick, those that begin with a negation and say yes among them.
        {"已缴", true}, {"已缴费", true}, {"党员", true}, {"缴费", true}, {"非常满意", true}, {"不错", true},
        {"无误", true}, {"没问题", true}, {"note", true}, {"nobody else", true}, {"Yes, not late", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkBoxValueTicks(QString::fromUtf8(c.value)), c.ticks) << c.value;
}

TEST_F(PageFillChoices, TheNationalSiteTicksAtMostFourVolunteerTypesPerPass)
{
    ASSERT_TRUE(h.open("/fill_choices.html"));
    const QStringList boxes{"sv0", "sv1", "sv2", "sv3", "sv4", "sv5"};
    h.browser->call({}, "setChecked", {Locator::byId("sv5"), true});
    PageFillContext context = h.context(7, 0);
    PageFillRun run;
    // An unticking row does not count; the fifth ticking row changes nothing.
    const QList<QPair<const char*, const char*>> rows{{"0", "1"}, {"1", "是"}, {"5", ""}, {"2", "1"}, {"3", "1"}, {"4", "1"}};
    for (const auto& [ordinal, value] : rows)
        FillCheckBoxRow(context, run, scriptRow(kCheck, "input", "stag_vol", ordinal, value));
    EXPECT_EQ(tickedOf(h, boxes), (QStringList{"sv0", "sv1", "sv2", "sv3"}));

    // The next pass counts from 0 again.
    run.StagVolTickCount = 0;
    FillCheckBoxRow(context, run, scriptRow(kCheck, "input", "stag_vol", "4", "1"));
    EXPECT_TRUE(h.checked("sv4"));
}

TEST_F(PageFillChoices, SelectsRaiseTheChangeEventsAndPausesOfTheirSite)
{
    struct Case {
        const char* what;
        int site, param;
        PageFillRow row;
        const char* log;          // the change handlers that ran, with the select's value then
        QList<double> pauses;     // -1: the pause up to the next whole second
        const char* posted;       // the select's posted value
        const char* field;
        RowOutcome outcome = RowOutcome::Done;
    };
    // A value that no option has: the select is read again every 0.1 s for 5 s.
    const QList<double> optionWait(50, 0.1);
    const Case cases[] = {
        {"site 7: the first real option, then the match", 7, 0, scriptRow(kSelect, "id", "province", "", "B"),
         "province=a;province=b;", {0.5, 0.5}, "b", "province_n"},
        {"site 7: the first real option is the match", 7, 0, scriptRow(kSelect, "id", "province", "", "A"), "province=a;",
         {0.5}, "a", "province_n"},
        {"site 7: 末项", 7, 0, scriptRow(kSelect, "id", "province", "", "末项"), "province=a;province=ne;", {0.5, 0.5},
         "ne", "province_n"},
        {"site 7: a leading 0", 7, 0, scriptRow(kSelect, "id", "province", "", "05"), "province=a;province=v5;",
         {0.5, 0.5}, "v5", "province_n"},
        {"site 7: no match keeps the first real option", 7, 0, scriptRow(kSelect, "id", "province", "", "C"),
         "province=a;", {0.5}, "a", "province_n"},
        {"site 7, other station: no match changes nothing", 7, 1, scriptRow(kSelect, "id", "province", "", "C"), "",
         optionWait, "", "province_n", RowOutcome::ValueNotPlaced},
        {"site 7, by name: the user's choices, no pause", 7, 0, scriptRow(kSelect, "name", "grade", "", "二年级"),
         "grade=g1;grade=g2;", {}, "g2", "grade"},
        {"site 3: two change events and the cascade pause", 3, 0, scriptRow(kSelect, "id", "cityteam", "", "成都"),
         "cityteam=c1;cityteam=c1;", {0.5, -1}, "c1", "cityteam"},
        {"site 3: no cascade pause for other selects", 3, 0, scriptRow(kSelect, "id", "district", "", "锦江"),
         "district=d1;district=d1;", {0.5}, "d1", "district"},
        {"site 3: a select keyed id that has only that name gets both change events", 3, 0,
         scriptRow(kSelect, "id", "region", "", "西"), "region=r1;region=r1;", {0.5}, "r1", "region"},
        {"generic: the user's choice", 0, 0, scriptRow(kSelect, "id", "province", "", "B"), "province=b;", {}, "b",
         "province_n"},
        {"generic: no option matches", 0, 0, scriptRow(kSelect, "id", "province", "", "Northeast"), "", optionWait, "",
         "province_n", RowOutcome::ValueNotPlaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(h.open("/fill_choices.html"));
        PageFillContext context = h.context(c.site, c.param);
        PageFillRun run;
        NotedPauses pauses;
        pauses.install(run);
        EXPECT_EQ(FillSelectRow(context, run, c.row), c.outcome);
        EXPECT_EQ(h.valueOf("log"), c.log);
        ASSERT_EQ(pauses.seconds.size(), c.pauses.size());
        for (qsizetype i = 0; i < c.pauses.size(); ++i) {
            if (c.pauses.at(i) < 0) {
                EXPECT_GT(pauses.seconds.at(i), 0.0);
                EXPECT_LE(pauses.seconds.at(i), 1.0);
            } else {
                EXPECT_EQ(pauses.seconds.at(i), c.pauses.at(i));
            }
        }
        const HttpRequest posted = h.submit();
        EXPECT_EQ(posted.field(c.field), c.posted);
    }
}

// A value of the record that finds no place stops the row, naming its field and value; an empty
// value for a field the page lacks is harmless.
TEST_F(PageFillChoices, AValueWithoutItsFieldOrOptionIsNamed)
{
    const struct {
        PageFillRow row;
        RowOutcome outcome;
        UnplacedValue::Reason reason;
        const char* field;
    } cases[] = {
        {scriptRow(kText, "id", "missing", "", "甲"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::FieldMissing, "missing"},
        {scriptRow(kText, "input", "", "99", "甲"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::FieldMissing, "单行文本框99"},
        {scriptRow(kRadio, "name", "missing", "", "甲"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::FieldMissing, "missing"},
        {scriptRow(kCheck, "name", "missing", "", "否"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::FieldMissing, "missing"},
        {scriptRow(kSelect, "id", "missing", "", "甲"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::FieldMissing, "missing"},
        {scriptRow(kRadio, "name", "sex", "", "甲"), RowOutcome::ValueNotPlaced, UnplacedValue::Reason::NoMatch, "sex"},
        {scriptRow(kText, "id", "missing", "", ""), RowOutcome::Done, {}, ""},
    };
    ASSERT_TRUE(h.open("/fill_choices.html"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.kind.toStdString() + " " + c.field);
        PageFillContext context = h.context();
        PageFillRun run;
        EXPECT_EQ(FillScriptRow(context, run, c.row), c.outcome);
        if (c.outcome == RowOutcome::ValueNotPlaced) {
            EXPECT_EQ(run.unplaced.reason, c.reason);
            EXPECT_EQ(run.unplaced.field, c.field);
            EXPECT_EQ(run.unplaced.value, c.row.value);
        }
    }
    EXPECT_EQ(tickedOf(h, {"sex0", "sex1"}), QStringList()) << "no other member stands in";
}
