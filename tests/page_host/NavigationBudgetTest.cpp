// The budget of the page's navigations that keeps submit clicks below the engine's limit: how
// long the next click waits, from what was counted in the last 10 s.
#include <gtest/gtest.h>

#include "page_host/NavigationBudget.h"

using namespace ffill;

TEST(NavigationBudget, TheNextClickWaitsOnlyUntilTheOldestNavigationsLeaveTheWindow)
{
    constexpr int limit = NavigationBudget::kLimit;
    constexpr qint64 window = NavigationBudget::kWindowMs;
    const struct {
        const char* what;
        QList<std::pair<qint64, int>> noted;  // (time, count)
        qint64 now;
        qint64 wait;
    } cases[] = {
        {"nothing counted", {}, 0, 0},
        {"one below the limit", {{0, limit - 1}}, 100, 0},
        {"at the limit: until those leave", {{0, limit}}, 100, window - 100},
        {"at the limit, spread: until the oldest leave", {{0, 10}, {5000, limit - 10}}, 6000, window - 6000},
        {"those older than the window no longer count", {{0, limit}}, window + 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationBudget budget;
        for (const auto& [at, count] : c.noted)
            budget.note(at, count);
        EXPECT_EQ(budget.waitMs(c.now), c.wait);
    }
}
