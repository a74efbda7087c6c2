// Auto-submit runs in the external browser over pages that talk to their server all the time
// (fixtures/busy_form.html), counting what the server received per record: the browser's
// network events tell the record's own request from the page's polls, and posts that load
// late into a frame are answered before the next record. One window, its office and its
// browser serve the suite.
#include <gtest/gtest.h>

#include "main_window/FFill.h"
#include "page_host/ExternalMode.h"
#include "ExternalBrowserControl.h"
#include "support/BusyPagesSuite.h"

namespace ffill {
namespace {

class ExternalBusyPagesTest : public test::BusyPagesSuite {
protected:
    static void SetUpTestSuite() { startSuite(Browser::External); }
};

// A page that polls and refuses a record by its own script, one that keeps a long poll open,
// one that checks with its server before it posts, and one that fills a select's list again
// after the choice: every record the page takes is posted once and right, a record takes about
// the time of its own answer, and the refused one stops the run naming its row; a select that
// never holds its choice stops the record before the click.
TEST_F(ExternalBusyPagesTest, PagesThatTalkToTheirServerGetEveryRecordOnceAndRight)
{
    expectTalkingPagesGetEveryRecordOnce();
    expectARefusedRecordStopsTheRun();
    expectASelectThatNeverHoldsItsChoiceStopsTheRecord();
}

TEST_F(ExternalBusyPagesTest, CheckBoxesAreTickedAsTheirCellsSayWhateverTheirKey)
{
    expectCheckBoxesFollowTheirCells();
}

// A hundred records at full speed: one window serves the run (or each record's replaces the
// last), so that windows never pile up.
TEST_F(ExternalBusyPagesTest, AHundredRecordsLeaveAtMostTwoBrowserWindows)
{
    runFastOver(100);
    const QStringList windows = test::pageWindows(externalBrowserOf(win()));
    EXPECT_LE(windows.size(), 2) << windows.join(' ').toStdString();
}

TEST_F(ExternalBusyPagesTest, EveryWayOfSendingARecordIsCountedOnce)
{
    expectEveryWayOfSendingIsCountedOnce();
}

// Bodies the browser's network events do not show as the record's values: a GBK page's post
// of Chinese values, and a multipart post with a file into another frame.
TEST_F(ExternalBusyPagesTest, GbkAndMultipartPostsAreCountedOnce)
{
    expectGbkAndMultipartPostsAreCountedOnce();
    ui->setChecked("ChFrames", false);
}

TEST_F(ExternalBusyPagesTest, ClicksThatSentNothingStopOnTheirRecord)
{
    expectClicksThatSentNothingStopOnTheirRecord();
}

TEST_F(ExternalBusyPagesTest, PostsLoadingIntoAFrameAreAnsweredBeforeTheNextRecord)
{
    expectPostsIntoFramesAreKept();
    ui->setChecked("ChFrames", false);
}

TEST_F(ExternalBusyPagesTest, SubmissionsIntoAnotherWindowArePostedOnceWithTheirBodies)
{
    expectSubmissionsIntoOtherWindowsArePostedOnce();
}

TEST_F(ExternalBusyPagesTest, AHandlerThatPollsAndSavesGetsEveryRecordOnceByRunAndByHand)
{
    expectAHandlerThatPollsAndSavesGetsEveryRecordOnce();
}

TEST_F(ExternalBusyPagesTest, RecordsSentByWorkersOrBeforeAHistoryChangeAreCountedOnce)
{
    expectWorkersAndHistoryChangesAreCountedOnce();
}

} // namespace
} // namespace ffill
