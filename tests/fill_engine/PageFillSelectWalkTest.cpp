// The option walk of select rows (decisions only) and the status a selection failure leaves.
#include <gtest/gtest.h>

#include "fill_engine/PageFillSelectWalk.h"
#include "fill_engine/PageFillSelectionFailure.h"
#include "fill_engine/PageFillSiteRules.h"

using namespace ffill;

TEST(PageFillSelectWalk, ChoicesBySiteAndValue)
{
    const QStringList abc{"请选择", "A", "B"};
    const SelectWalkRules generic = pageFillSiteRules(0, 0, false).selectWalk;
    const SelectWalkRules national = pageFillSiteRules(7, 0, false).selectWalk;
    const SelectWalkRules nationalOther = pageFillSiteRules(7, 1, false).selectWalk;
    const SelectWalkRules external = pageFillSiteRules(7, 0, true).selectWalk;
    struct Case {
        const char* what;
        QStringList texts;
        const char* value;
        SelectWalkRules rules;
        QList<int> chosen;
    };
    const Case cases[] = {
        {"generic: exact", abc, "B", generic, {2}},
        {"generic: blank-free", {"North East", "South"}, " NorthEast", generic, {0}},
        {"generic: the first of two matches", {"A", "A"}, "A", generic, {0}},
        {"generic: no match", abc, "C", generic, {}},
        {"external: blanks matter", {"North East"}, "NorthEast", external, {}},
        {"external: exact", {"North East"}, "North East", external, {0}},
        {"site 7: 首项", abc, "首项", national, {1}},
        {"site 7: 末项", abc, "末项", national, {1, 2}},
        {"site 7: 其他 matching its own option", {"请选择", "A", "其他", "B"}, "其他", national, {1, 2}},
        {"site 7: B", abc, "B", national, {1, 2}},
        {"site 7: A is the first real option", abc, "A", national, {1}},
        {"site 7: C keeps the first real option", abc, "C", national, {1}},
        {"site 7: a leading 0", {"请选择", "4", "5"}, "05", national, {1, 2}},
        {"site 7: a placeholder is chosen only by a match", {"--请选择--", "A", "请选择省份"}, "请选择省份", national,
         {1, 2}},
        {"site 7: blank-free stops the walk", {"请选择", "A", "B C", "B C"}, "BC", national, {1, 2}},
        {"site 7 other station: C", abc, "C", nationalOther, {}},
        {"site 7 other station: B", abc, "B", nationalOther, {2}},
        {"site 7 other station: 首项 is a text like any other", abc, "首项", nationalOther, {}},
        {"no options", {}, "A", national, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectChoices(c.texts, QString::fromUtf8(c.value), c.rules), c.chosen) << c.what;
}

TEST(PageFillSelectionFailure, TwoRetriesThenTheReasonIsRecordedWhole)
{
    const QString reason = QStringLiteral("选择项未选择完毕");
    const SelectionFailureStep first = selectionFailureStep(QString(), reason);
    EXPECT_TRUE(first.retry);
    EXPECT_EQ(first.reason, QStringLiteral("1择项未选择完毕"));
    EXPECT_TRUE(first.reason.contains(QStringLiteral("未选择"))) << "the run fills the record again";

    const SelectionFailureStep second = selectionFailureStep(first.reason, reason);
    EXPECT_TRUE(second.retry);
    EXPECT_EQ(second.reason, QStringLiteral("2择项未选择完毕"));

    const SelectionFailureStep third = selectionFailureStep(second.reason, reason);
    EXPECT_FALSE(third.retry);
    EXPECT_EQ(third.reason, reason);
}
