// Auto-submit runs in the external browser over pages that talk to their server all the time
// (fixtures/busy_form.html), counting what the server received per record: the browser's
// network events tell the record's own request from the page's polls, and posts that load
// late into a frame are answered before the next record. One window, its office and its
// browser serve the suite.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <iostream>

#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "script_editor/ScriptGrid.h"
#include "support/BusyPages.h"
#include "support/ConfigLoad.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"

namespace ffill {
namespace {

constexpr int kRecords = 10;

class ExternalBusyPagesTest : public test::OfficeWindowSuite {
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
        for (const char* box : {"ChAuto", "ChNoOpen", "ChNoTitle"})
            ui->setChecked(box, false);
        server->clearRequests();
        ui->clearTrace();
    }

    // The user types the page's address, switches "外置IE" on (or finds it on) and opens the
    // page in the external window with Enter, chooses the workbook, loads the script and
    // initialises the page, then runs every record. No window of an earlier page of the same
    // server stands in for this one.
    static void run(const QString& path, const QString& book, int withoutPhone = 0, bool frames = false)
    {
        FFill& w = win();
        ui->setChecked("ChFrames", frames);
        test::openExternallyByUser(*ui, server->url(path));
        chooseWorkbook(make(book, test::busyRecords(kRecords, withoutPhone)));
        w.MS->SetRows(1);
        loadScriptByUser(*ui, test::busyScript(), test::StoredAddress::NoneSelected);
        ui->click("CmdInit");
        ASSERT_EQ(w.MS->Rows(), 6);
        server->clearRequests();
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
    }
};

// A page that polls and refuses a record by its own script, one that keeps a long poll open,
// one that checks with its server before it posts, and one that fills a select's list again
// after the choice: every record the page takes is posted once and right, a record takes about
// the time of its own answer, and the refused one stops the run naming its row.
TEST_F(ExternalBusyPagesTest, PagesThatTalkToTheirServerGetEveryRecordOnceAndRight)
{
    FFill& w = win();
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
        run(QStringLiteral("/busy_form.html?mode=%1").arg(c.mode), QStringLiteral("ext-busy-%1.xlsx").arg(c.mode));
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

    // The poll is never taken for the record's send.
    run(QStringLiteral("/busy_form.html?mode=poll"), QStringLiteral("ext-busy-poll.xlsx"), kRecords);
    EXPECT_EQ(test::postsTo(*server, "/busy_post"), test::busyPosts(kRecords - 1));
    EXPECT_GT(server->requestsTo("/busy_poll").size(), kRecords) << "the page polled all along";
    EXPECT_EQ(boxTextsButTip(), QStringList{"critical|" + runStoppedOnRecordMessage(kRecords + 1, kNothingSent).replace("\r\n", "\n")});
    EXPECT_EQ(w.CurRecordRow, kRecords + 1);
    EXPECT_FALSE(tracedSends().join('\n').contains("/busy_poll"));

    // A select that never holds its choice stops the record before the click.
    run(QStringLiteral("/busy_form.html?mode=refillever"), QStringLiteral("ext-busy-refillever.xlsx"));
    EXPECT_EQ(server->requestsTo("/busy_post").size(), 0);
    const UnplacedValue city{UnplacedValue::Reason::ChoiceLost, QStringLiteral("city"), QStringLiteral("深圳")};
    EXPECT_EQ(boxTextsButTip(), QStringList{"critical|" + runStoppedOnRecordMessage(2, unplacedValueCause(city)).replace("\r\n", "\n")});
}

// A form in a frame of the page's own origin, and a form that posts into a frame, answered two
// seconds later by a server that keeps nothing of a client that went away: every record is
// kept once.
TEST_F(ExternalBusyPagesTest, PostsLoadingIntoAFrameAreAnsweredBeforeTheNextRecord)
{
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
        run(c.page, QStringLiteral("ext-busy-slow-%1.xlsx").arg(c.form.size()), 0, true);
        EXPECT_EQ(win().PageDocument.frame(), c.form);
        EXPECT_EQ(test::postsTo(*server, "/busy_slow", true), test::busyPosts(kRecords));
        EXPECT_EQ(test::postsTo(*server, "/busy_slow"), test::busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(kRecords, kRecords)});
    }
    ui->setChecked("ChFrames", false);
}

} // namespace
} // namespace ffill
