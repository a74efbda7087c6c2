// Auto-submit runs over pages that talk to their server all the time, counting what the server
// received per record: a page that polls, one that keeps a long poll open, one that checks
// with its server before it posts, one that fills a select's list again after the choice, and
// forms whose answer loads late into a frame (their own, or one they post into) from a server
// that drops the work of a client that went away. One window, its office and the server serve
// the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <iostream>

#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/Shutdown.h"
#include "script_editor/ScriptGrid.h"
#include "support/BusyPages.h"
#include "support/ConfigLoad.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"

namespace ffill {
namespace {

using test::HttpRequest;

constexpr int kRecords = 10;

class BusyPagesTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/busy_form.html?mode=poll")));
        test::serveBusyPages(*server);
        ASSERT_TRUE(window->startWithOffice());
    }

    void SetUp() override
    {
        FFill& w = win();
        ASSERT_FALSE(w.FillRunning || w.TryRunning || w.AutoRunActive) << "a run left the window busy";
        for (const char* box : {"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames"})
            ui->setChecked(box, false);
        server->clearRequests();
        ui->clearTrace();
    }

    // The user types the page's address, opens it, chooses the workbook, loads the script and
    // initialises the page (with "多框架型" ticked when `frames`), then runs every record.
    static void run(const QString& path, const QString& book, int withoutPhone = 0, bool frames = false)
    {
        test::openPageByUser(*ui, server->url(path));
        chooseWorkbook(make(book, test::busyRecords(kRecords, withoutPhone)));
        win().MS->SetRows(1);
        loadScriptByUser(*ui, test::busyScript());
        ui->setChecked("ChFrames", frames);
        ui->click("CmdInit");
        ASSERT_EQ(win().MS->Rows(), 6);
        server->clearRequests();
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(win().CmdFill->isEnabled());
        ui->click("CmdFill");
    }
};

// A page that keeps a long poll open, one that checks with its server for a while before it
// posts, and one that fills the city list again after the city was chosen: every record is
// posted once and right, none is stopped, and a record takes about the time of its own answer.
TEST_F(BusyPagesTest, PagesThatTalkToTheirServerGetEveryRecordOnceAndRight)
{
    // The plain form first: the others may take about as long, and the check its own time
    // more; waiting on the page's own traffic would take seconds a record more.
    const struct {
        const char* mode;
        QString path;
        qint64 moreMs;  // per record, at most, than the plain form
    } cases[] = {
        {"refill", "/busy_post", 0},
        {"longpoll", "/busy_json", 1500},
        {"check", "/busy_json", test::kBusyCheckMs + 1500},
    };
    qint64 plainMs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QElapsedTimer clock;
        clock.start();
        run(QStringLiteral("/busy_form.html?mode=%1").arg(c.mode), QStringLiteral("busy-%1.xlsx").arg(c.mode));
        const qint64 took = clock.elapsed();
        std::cout << "[ measure  ] " << c.mode << ": " << kRecords << " records in " << took << " ms" << std::endl;
        EXPECT_EQ(test::postsTo(*server, c.path), test::busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(kRecords, kRecords)});
        EXPECT_EQ(tracedSends().size(), kRecords);
        if (c.moreMs == 0)
            plainMs = took;
        else
            EXPECT_LT(took, plainMs + kRecords * c.moreMs);
    }
    // The long poll went on during the run and was never taken for a record's send.
    EXPECT_FALSE(tracedSends().join('\n').contains("/busy_longpoll"));
}

// A page that polls its server every 300 ms and whose own script refuses a record (no phone,
// a message, nothing posted): the poll is not taken for the record's send. Every record before
// it is posted once; the run stops on it naming its row, and it stays the next record.
TEST_F(BusyPagesTest, ARecordThatAPollingPageRefusesStopsTheRunAndIsNotCounted)
{
    FFill& w = win();
    run(QStringLiteral("/busy_form.html?mode=poll"), QStringLiteral("busy-poll.xlsx"), kRecords);
    EXPECT_EQ(test::postsTo(*server, "/busy_post"), test::busyPosts(kRecords - 1));
    EXPECT_GT(server->requestsTo("/busy_poll").size(), kRecords) << "the page polled all along";
    EXPECT_EQ(boxTextsButTip(), QStringList{"critical|" + runStoppedOnRecordMessage(kRecords + 1, kNothingSent).replace("\r\n", "\n")});
    EXPECT_EQ(w.CurRecordRow, kRecords + 1);
    EXPECT_EQ(w.NextRecordRow, kRecords + 1);
    EXPECT_FALSE(tracedSends().join('\n').contains("/busy_poll"));
}

// A select whose list the page fills again at every choice never holds the record's city: the
// run stops on the first record naming row, field and value, and nothing is posted.
TEST_F(BusyPagesTest, ASelectThatNeverHoldsItsChoiceStopsTheRecordBeforeTheClick)
{
    run(QStringLiteral("/busy_form.html?mode=refillever"), QStringLiteral("busy-refillever.xlsx"));
    EXPECT_EQ(server->requestsTo("/busy_post").size(), 0);
    const UnplacedValue city{UnplacedValue::Reason::ChoiceLost, QStringLiteral("city"), QStringLiteral("深圳")};
    EXPECT_EQ(boxTextsButTip(), QStringList{"critical|" + runStoppedOnRecordMessage(2, unplacedValueCause(city)).replace("\r\n", "\n")});
    EXPECT_EQ(win().CurRecordRow, 2);
}

// A form in a frame of the page's own origin, and a form that posts into a frame, each answered
// two seconds later by a server that keeps nothing of a client that went away: every record
// is kept once, so no stop, reload or try-fill cut a post off.
TEST_F(BusyPagesTest, PostsLoadingIntoAFrameAreAnsweredBeforeTheNextRecord)
{
    // Pages with frames are initialised with "多框架型" ticked, as the program asks; the form
    // lies in the frame, or in the page itself beside the frame it posts into.
    const struct {
        const char* what;
        QString page;
        FramePath form;
    } cases[] = {
        {"a form in a frame", "/busy_framed.html", {0}},
        {"a form posting into a frame", "/busy_form.html?mode=target", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.page, QStringLiteral("busy-slow-%1.xlsx").arg(c.form.size()), 0, true);
        EXPECT_EQ(win().PageDocument.frame(), c.form);
        EXPECT_EQ(test::postsTo(*server, "/busy_slow", true), test::busyPosts(kRecords));
        EXPECT_EQ(test::postsTo(*server, "/busy_slow"), test::busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(kRecords, kRecords)});
    }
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
