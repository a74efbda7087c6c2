// A long auto-submit run at full speed: 1,000 records with the documented pauses skipped (as
// the run benchmark skips them), against a form that rewrites its history entry on load. At
// that speed the program's reloads, the posts and the page's history calls come faster than
// the browser engine lets a frame navigate (it drops what goes past its limit without a word),
// so the run must keep under the limit to lose no post. Its own test process: it takes minutes.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <iostream>

#include "fill_engine/FillEngine.h"
#include "main_window/FFill.h"
#include "support/BusyPages.h"
#include "support/BusyPagesSuite.h"
#include "support/RunBoxes.h"

namespace ffill {
namespace {

class ThousandRecordsTest : public test::BusyPagesSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::Embedded); }
};

TEST_F(ThousandRecordsTest, AThousandRecordsWithThePausesSkippedArePostedOnceEach)
{
    constexpr int records = 1000;
    FFill& w = win();
    const auto skip = [](double) {};
    w.fillEngine->submit.pause = skip;
    w.fillEngine->fillRun.pause = skip;
    QElapsedTimer clock;
    clock.start();
    runOver(QStringLiteral("/busy_form.html?mode=history"), QStringLiteral("busy-thousand.xlsx"),
            test::busyRecords(records), test::busyScript());
    std::cout << "[ measure  ] " << records << " records, pauses skipped, in " << clock.elapsed() << " ms"
              << std::endl;
    // Counted at the server: every record posted, once, in its order.
    EXPECT_EQ(test::postsTo(*server, "/busy_post"), test::busyPosts(records));
    EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(records, records)});
    EXPECT_EQ(w.CurRecordRow, records + 2);
}

} // namespace
} // namespace ffill
