// How a run counts the records the site turned away and names them.
#include <gtest/gtest.h>

#include "fill_engine/FillRunSummary.h"
#include "fill_engine/TurnedAway.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

const QString kTaken = QStringLiteral("Login has already been taken");

TEST(TurnedAway, ARunStopsOnItsFirstRecordTurnedAwayOrOnTwoInARow)
{
    const struct {
        const char* what;
        QString outcomes;  // per record: t taken, a turned away
        int stopsAt;       // the record (1-based) the run stops on, 0 when it does not
        int named;         // how many records the stop names
    } cases[] = {
        {"all taken", "tttt", 0, 0},
        {"one turned away between taken ones", "ttat", 0, 0},
        {"two apart", "tatat", 0, 0},
        {"the first record", "at", 1, 1},
        {"two in a row", "ttaat", 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TurnedAwayTally tally;
        int stoppedAt = 0;
        for (int i = 0; i < c.outcomes.size() && stoppedAt == 0; ++i) {
            if (c.outcomes[i] == 't')
                tally.taken();
            else if (tally.turnedAway(i + 2, "bad"))
                stoppedAt = i + 1;
        }
        EXPECT_EQ(stoppedAt, c.stopsAt);
        if (stoppedAt)
            EXPECT_EQ(tally.inRow().size(), c.named);
        EXPECT_EQ(tally.all().size(), c.outcomes.count('a') - (stoppedAt ? c.outcomes.mid(stoppedAt).count('a') : 0));
    }
}

TEST(TurnedAway, TheClosingBoxAndTheStopNameTheRecordsWithTheirShortenedMessages)
{
    const QString longMessage = QString(90, QChar('x'));
    EXPECT_EQ(autoRunSummary(0, 11, 0, 0, 9, 10, {{8, kTaken}}),
              "指定记录数自动填写提交完毕！\r\n已提交9条记录，网站退回1条（第8行：Login has already been taken）（共10条）。");
    EXPECT_EQ(autoRunSummary(0, 11, 0, 0, 8, 10, {{3, "a"}, {8, longMessage}}),
              "指定记录数自动填写提交完毕！\r\n已提交8条记录，网站退回2条（第3行：a；第8行：" + QString(79, QChar('x')) +
                  QChar(0x2026) + "）（共10条）。");
    EXPECT_EQ(runStoppedOnTurnedAwayMessage({{2, kTaken}}, 3),
              "网站退回了本次运行的第一条记录（第2行：Login has already been taken），自动填写提交已中止！\r\n"
              "这可能是填表脚本或数据源的问题，请检查后再按“录入”，将从第3行的记录继续。");
    EXPECT_TRUE(runStoppedOnTurnedAwayMessage({{5, "a"}, {6, "b"}}, 7).startsWith("网站连续退回了2条记录（第5行：a；第6行：b）"));
    EXPECT_EQ(turnedAwaySoFar({}), QString());
    EXPECT_EQ(turnedAwaySoFar({{8, "a"}, {9, "b"}}), QStringLiteral("（已退回2条：第8行、第9行）"));
    EXPECT_EQ(turnedAwaySoFar({{2, "a"}, {3, "a"}, {4, "a"}, {5, "a"}, {6, "a"}, {7, "a"}}),
              QStringLiteral("（已退回6条：第2行、第3行、第4行、第5行、第6行…）"));
}

} // namespace
} // namespace ffill
