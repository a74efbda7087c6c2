// Planned rows without a page: which rows keep their own step, which values must find their
// place, and how a row's answers tell whether it did.
#include <gtest/gtest.h>

#include "PageFillHarness.h"
#include "fill_engine/PageFillPlan.h"

using namespace ffill;
using namespace ffill::test;

namespace {

JsResult answer(bool ok, const QJsonValue& value = QJsonValue())
{
    return {ok, value, QString()};
}

PageFillContext siteContext(int site, int param, bool external)
{
    PageFillContext c;
    c.site = site;
    c.siteParam = param;
    c.external = external;
    return c;
}

} // namespace

TEST(PageFillPlan, RowsThatWaitOrClickKeepTheirOwnStep)
{
    const struct {
        const char* what;
        int site, param;
        bool external;
        PageFillRow row;
        bool planned;
        bool required;
    } cases[] = {
        {"text", 0, 0, false, scriptRow("文本域", "name", "a", "", "x"), true, true},
        {"text without a value", 0, 0, false, scriptRow("文本域", "id", "a", "", ""), true, false},
        {"text on site 7, which submits again on its own", 7, 0, false, scriptRow("文本域", "id", "a", "", "x"), true,
         false},
        {"radio", 0, 0, false, scriptRow("单选项", "name", "sex", "", "1"), true, true},
        {"radio on site 7 by 女 and 是", 7, 0, false, scriptRow("单选项", "name", "sex", "", "女"), true, false},
        {"check box among same-named boxes on site 3", 3, 0, false, scriptRow("复选项", "name", "h", "", "是", "2"), true,
         true},
        {"select by id", 0, 0, false, scriptRow("列表项", "id", "p", "", "A"), true, true},
        {"select by name, external", 0, 0, true, scriptRow("列表项", "name", "p", "", "A"), true, true},
        {"select by ordinal", 0, 0, false, scriptRow("列表项", "order", "", "2", "A"), false, false},
        {"select on site 3: events and pauses", 3, 0, false, scriptRow("列表项", "id", "p", "", "A"), false, false},
        {"select on site 7: its walk and pauses", 7, 1, false, scriptRow("列表项", "id", "p", "", "A"), false, false},
        {"select on site 7 in external mode: no site rule", 7, 0, true, scriptRow("列表项", "id", "p", "", "A"), true,
         true},
        {"file field: pauses and the user's click", 0, 0, false, scriptRow("文件域", "id", "f", "", "/x"), false, false},
        {"the submit row writes nothing", 0, 0, false, scriptRow("提交/登录", "id", "send", "", ""), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qint16 ticks = 0;
        const std::optional<RowPlan> plan = planRow(siteContext(c.site, c.param, c.external), c.row, ticks);
        ASSERT_EQ(plan.has_value(), c.planned);
        if (plan)
            EXPECT_EQ(plan->required, c.required);
    }
}

TEST(PageFillPlan, TheVolunteerSiteCountsItsTicksWhilePlanning)
{
    const PageFillContext context = siteContext(7, 0, false);
    qint16 ticks = 0;
    int written = 0;
    // An unticking row neither counts nor is left out; the fifth ticking row writes nothing.
    for (const char* value : {"1", "", "1", "1", "1", "1"}) {
        const std::optional<RowPlan> plan = planRow(context, scriptRow("复选项", "input", "stag_vol", "0", value), ticks);
        ASSERT_TRUE(plan);
        written += plan->steps.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(written, 5);
}

TEST(PageFillPlan, TheAnswersTellWhetherARowFoundItsPlace)
{
    RowPlan single;
    single.steps = {QJsonArray{"setValue", QJsonArray{}}};
    RowPlan fallBacks = single;
    fallBacks.steps.append(QJsonArray{"setValue", QJsonArray{}});
    fallBacks.fallBacks = true;
    RowPlan every = fallBacks;
    every.fallBacks = false;
    const struct {
        const char* what;
        RowPlan plan;
        QList<JsResult> answers;
        RowPlacement placement;
    } cases[] = {
        {"nothing to write", RowPlan{}, {}, RowPlacement::Placed},
        {"written", single, {answer(true, "x")}, RowPlacement::Placed},
        {"a box unticked", single, {answer(true, false)}, RowPlacement::Placed},
        {"the text -1 written", single, {answer(true, "-1")}, RowPlacement::Placed},
        {"no member or option has the value", single, {answer(true, -1)}, RowPlacement::NoMatch},
        {"the field is missing", single, {answer(false)}, RowPlacement::FieldMissing},
        {"no answer at all", single, {}, RowPlacement::FieldMissing},
        {"the fall-back wrote it", fallBacks, {answer(false), answer(true, "")}, RowPlacement::Placed},
        {"no fall-back took it", fallBacks, {answer(false), answer(false)}, RowPlacement::FieldMissing},
        {"only a further field took it", every, {answer(false), answer(true, "x")}, RowPlacement::FieldMissing},
        {"the first field decides", every, {answer(true, "x"), answer(false)}, RowPlacement::Placed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placementOf(c.plan, c.answers), c.placement) << c.what;

    // Only a required row stops the record, naming its field and value.
    PageFillRun run;
    RowPlan required = single;
    required.required = true;
    const PageFillRow row = scriptRow("文本域", "input", "", "3", "甲");
    EXPECT_EQ(plannedOutcome(run, row, single, RowPlacement::FieldMissing), RowOutcome::Done);
    EXPECT_EQ(plannedOutcome(run, row, required, RowPlacement::Placed), RowOutcome::Done);
    EXPECT_EQ(plannedOutcome(run, row, required, RowPlacement::NoMatch), RowOutcome::ValueNotPlaced);
    EXPECT_EQ(run.unplaced.reason, UnplacedValue::Reason::NoMatch);
    EXPECT_EQ(run.unplaced.field, "单行文本框3") << "named as the list shows it";
    EXPECT_EQ(run.unplaced.value, "甲");
}
