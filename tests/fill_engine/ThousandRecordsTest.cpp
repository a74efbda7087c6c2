// A long auto-submit run at full speed: 1,000 records with the documented pauses skipped (as
// the run benchmark skips them), against a form that rewrites its history entry on load. At
// that speed the program's reloads, the posts and the page's history calls come faster than
// the browser engine lets a frame navigate (it drops what goes past its limit without a word),
// so the run must keep under the limit to lose no post. Its own test process: it takes minutes.
#include <gtest/gtest.h>

#include "support/BusyPagesSuite.h"

namespace ffill {
namespace {

class ThousandRecordsTest : public test::BusyPagesSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::Embedded); }
};

TEST_F(ThousandRecordsTest, AThousandRecordsWithThePausesSkippedArePostedOnceEach)
{
    runFastOver(1000);
}

} // namespace
} // namespace ffill
