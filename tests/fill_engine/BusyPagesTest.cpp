// Auto-submit runs over pages that talk to their server all the time, counting what the server
// received per record: a page that polls, one that keeps a long poll open, one that checks
// with its server before it posts, one that fills a select's list again after the choice, and
// forms whose answer loads late into a frame (their own, or one they post into) from a server
// that drops the work of a client that went away. One window, its office and the server serve
// the suite.
#include <gtest/gtest.h>

#include <QTimer>

#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/Shutdown.h"
#include "support/BusyPages.h"
#include "support/BusyPagesSuite.h"

namespace ffill {
namespace {

using test::HttpRequest;

class BusyPagesTest : public test::BusyPagesSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::Embedded); }
};

TEST_F(BusyPagesTest, PagesThatTalkToTheirServerGetEveryRecordOnceAndRight)
{
    expectTalkingPagesGetEveryRecordOnce();
}

TEST_F(BusyPagesTest, ARecordThatAPollingPageRefusesStopsTheRunAndIsNotCounted)
{
    expectARefusedRecordStopsTheRun();
    EXPECT_EQ(win().NextRecordRow, kRecords + 1);
}

TEST_F(BusyPagesTest, ASelectThatNeverHoldsItsChoiceStopsTheRecordBeforeTheClick)
{
    expectASelectThatNeverHoldsItsChoiceStopsTheRecord();
    EXPECT_EQ(win().CurRecordRow, 2);
}

TEST_F(BusyPagesTest, CheckBoxesAreTickedAsTheirCellsSayWhateverTheirKey)
{
    expectCheckBoxesFollowTheirCells();
}

TEST_F(BusyPagesTest, EveryWayOfSendingARecordIsCountedOnce)
{
    expectEveryWayOfSendingIsCountedOnce();
}

TEST_F(BusyPagesTest, GbkAndMultipartPostsAreCountedOnce)
{
    expectGbkAndMultipartPostsAreCountedOnce();
}

TEST_F(BusyPagesTest, ClicksThatSentNothingStopOnTheirRecord)
{
    expectClicksThatSentNothingStopOnTheirRecord();
}

TEST_F(BusyPagesTest, PostsLoadingIntoAFrameAreAnsweredBeforeTheNextRecord)
{
    expectPostsIntoFramesAreKept();
}

TEST_F(BusyPagesTest, SubmissionsIntoAnotherWindowArePostedOnceWithTheirBodies)
{
    expectSubmissionsIntoOtherWindowsArePostedOnce();
}

TEST_F(BusyPagesTest, AHandlerThatPollsAndSavesGetsEveryRecordOnceByRunAndByHand)
{
    expectAHandlerThatPollsAndSavesGetsEveryRecordOnce();
}

TEST_F(BusyPagesTest, RecordsSentByWorkersOrBeforeAHistoryChangeAreCountedOnce)
{
    expectWorkersAndHistoryChangesAreCountedOnce();
}

// The user closes the program while a record's post awaits its late answer: the program ends
// only once the answer came, so the site keeps the record. (The window is gone afterwards: the
// suite's last test.)
TEST_F(BusyPagesTest, ClosingTheProgramWhileARecordIsOnItsWayWaitsForItsAnswer)
{
    FFill& w = win();
    int ends = 0;
    int keptAtEnd = -1;
    setProgramEnd([&] {
        ++ends;
        keptAtEnd = int(server->keptRequestsTo("/busy_slow").size());
    });
    const auto connection = QObject::connect(server, &test::LoopbackServer::requestReceived, [&](const HttpRequest& r) {
        if (r.path != "/busy_slow")
            return;
        ui->answer("ok");
        QTimer::singleShot(0, &w, [&] { w.close(); });
    });
    run(QStringLiteral("/busy_form.html?mode=slow"), QStringLiteral("busy-close.xlsx"));
    QObject::disconnect(connection);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(keptAtEnd, 1) << "the post was answered before the program ended";
    EXPECT_EQ(test::postsTo(*server, "/busy_slow", true), test::busyPosts(1));
    setProgramEnd(nullptr);
    clearShutdownRequest();
}

} // namespace
} // namespace ffill
