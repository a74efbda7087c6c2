#include "support/BusyPagesSuite.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <iostream>

#include "common/Waits.h"
#include "fill_engine/FillEngine.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/RecordFailure.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/BusyPages.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindow.h"
#include "support/ConfigLoad.h"
#include "support/ExternalDialogs.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"
#include "support/UserScript.h"

namespace ffill::test {

void BusyPagesSuite::startSuite(Browser browser)
{
    browser_ = browser;
    useWindow(new OfficeWindow(QStringLiteral("/busy_form.html?mode=poll")));
    serveBusyPages(*server);
    ASSERT_TRUE(window->startWithOffice());
}

void BusyPagesSuite::SetUp()
{
    beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames"});
}

QString BusyPagesSuite::bookName(const QString& name)
{
    return browser_ == Browser::External ? QStringLiteral("ext-") + name : name;
}

void BusyPagesSuite::run(const QString& path, const QString& book, int withoutPhone, bool frames)
{
    runOver(path, book, busyRecords(kRecords, withoutPhone), busyScript(), frames);
}

void BusyPagesSuite::runOver(const QString& path, const QString& book, const QList<CellInput>& records,
                             const QStringList& script, bool frames)
{
    prepareRun(path, book, records, script, frames);
    if (::testing::Test::HasFatalFailure())
        return;
    ui->setChecked("ChAuto", true);
    ASSERT_TRUE(win().CmdFill->isEnabled());
    ui->click("CmdFill");
}

void BusyPagesSuite::prepareRun(const QString& path, const QString& book, const QList<CellInput>& records,
                                const QStringList& script, bool frames, const std::function<void()>& onPage)
{
    FFill& w = win();
    if (browser_ == Browser::External) {
        // No window of an earlier page of the same server stands in for this one.
        ui->setChecked("ChFrames", frames);
        openExternallyByUser(*ui, server->url(path));
        answerPageDialogsWithOk(externalBrowserOf(w));
    } else {
        openPageByUser(*ui, server->url(path));
    }
    if (onPage) {
        onPage();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    chooseWorkbook(make(bookName(book), records));
    w.MS->SetRows(1);
    if (browser_ == Browser::External) {
        loadScriptByUser(*ui, script, StoredAddress::NoneSelected);
    } else {
        loadScriptByUser(*ui, script);
        ui->setChecked("ChFrames", frames);
    }
    ui->click("CmdInit");
    ASSERT_EQ(w.MS->Rows(), script.size() + 1);
    server->clearRequests();
    ui->clearTrace();
}

void BusyPagesSuite::expectTalkingPagesGetEveryRecordOnce()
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
        {"check", "/busy_json", kBusyCheckMs + 1500},
    };
    qint64 plainMs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QElapsedTimer clock;
        clock.start();
        run(QStringLiteral("/busy_form.html?mode=%1").arg(c.mode), QStringLiteral("busy-%1.xlsx").arg(c.mode));
        const qint64 took = clock.elapsed();
        std::cout << "[ measure  ] " << c.mode << ": " << kRecords << " records in " << took << " ms" << std::endl;
        EXPECT_EQ(postsTo(*server, c.path), busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
        EXPECT_EQ(tracedSends().size(), kRecords);
        if (c.moreMs == 0)
            plainMs = took;
        else
            EXPECT_LT(took, plainMs + kRecords * c.moreMs);
    }
    // The long poll went on during the runs and was never taken for a record's send.
    EXPECT_FALSE(tracedSends().join('\n').contains("/busy_longpoll"));
}

void BusyPagesSuite::expectARefusedRecordStopsTheRun()
{
    run(QStringLiteral("/busy_form.html?mode=poll"), QStringLiteral("busy-poll.xlsx"), kRecords);
    EXPECT_EQ(postsTo(*server, "/busy_post"), busyPosts(kRecords - 1));
    EXPECT_GT(server->requestsTo("/busy_poll").size(), kRecords) << "the page polled all along";
    EXPECT_EQ(boxTextsButTip(),
              QStringList{"critical|" + runStoppedOnRecordMessage(kRecords + 1, kNothingSent).replace("\r\n", "\n")});
    EXPECT_EQ(win().CurRecordRow, kRecords + 1);
    EXPECT_FALSE(tracedSends().join('\n').contains("/busy_poll"));
}

void BusyPagesSuite::expectASelectThatNeverHoldsItsChoiceStopsTheRecord()
{
    run(QStringLiteral("/busy_form.html?mode=refillever"), QStringLiteral("busy-refillever.xlsx"));
    EXPECT_EQ(server->requestsTo("/busy_post").size(), 0);
    const UnplacedValue city{UnplacedValue::Reason::ChoiceLost, QStringLiteral("city"), QStringLiteral("深圳")};
    EXPECT_EQ(boxTextsButTip(),
              QStringList{"critical|" + runStoppedOnRecordMessage(2, unplacedValueCause(city)).replace("\r\n", "\n")});
}

void BusyPagesSuite::expectPostsIntoFramesAreKept()
{
    // Pages with frames are initialised with "多框架型" ticked, as the program asks; the form
    // lies in the frame, or in the page itself beside the frame it posts into. A post answered
    // with a download loads nothing into the frame: it is answered at once all the same, so its
    // run is quicker than the one answered two seconds late.
    const struct {
        const char* what;
        QString page;
        FramePath form;
        QString path;
        bool quickerThanLateAnswer;
    } cases[] = {
        {"a form in a frame", "/busy_framed.html", {0}, "/busy_slow", false},
        {"a form posting into a frame", "/busy_form.html?mode=target", {}, "/busy_slow", false},
        {"a form posting into a frame answered by a download", "/busy_form.html?mode=download", {}, "/busy_download",
         true},
    };
    qint64 lateAnswerMs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        run(c.page, QStringLiteral("busy-frame-%1.xlsx").arg(&c - cases), 0, true);
        const qint64 took = clock.elapsed();
        std::cout << "[ measure  ] " << c.what << ": " << kRecords << " records in " << took << " ms" << std::endl;
        EXPECT_EQ(win().PageDocument.frame(), c.form);
        EXPECT_EQ(postsTo(*server, c.path, true), busyPosts(kRecords));
        EXPECT_EQ(postsTo(*server, c.path), busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
        if (c.quickerThanLateAnswer)
            EXPECT_LT(took, lateAnswerMs);
        else
            lateAnswerMs = took;
    }
}

void BusyPagesSuite::expectEveryWayOfSendingIsCountedOnce()
{
    // The list page first: a plain post, whose time the page answered "204" may take, and not
    // much more.
    const struct {
        const char* mode;
        QString path;
        qint64 moreMs;  // per record, at most, than the list page; -1: not measured against it
    } cases[] = {
        {"list", "/busy_post", 0},
        {"nocontent", "/busy_204", 1000},
        {"handler", "/busy_handler", -1},
        {"jsonp", "/busy_jsonp", -1},
        {"late", "/busy_json", -1},
        {"blank", "/busy_post", -1},
    };
    qint64 plainMs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QElapsedTimer clock;
        clock.start();
        run(QStringLiteral("/busy_form.html?mode=%1").arg(c.mode), QStringLiteral("busy-%1.xlsx").arg(c.mode));
        const qint64 took = clock.elapsed();
        std::cout << "[ measure  ] " << c.mode << ": " << kRecords << " records in " << took << " ms" << std::endl;
        EXPECT_EQ(postsTo(*server, c.path), busyPosts(kRecords));
        EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
        EXPECT_EQ(tracedSends().size(), kRecords);
        if (c.moreMs == 0)
            plainMs = took;
        else if (c.moreMs > 0)
            EXPECT_LT(took, plainMs + kRecords * c.moreMs);
    }
}

void BusyPagesSuite::expectClicksThatSentNothingStopOnTheirRecord()
{
    const struct {
        const char* mode;
        int withoutPhone;
        int stopRecord;  // 1-based
        QString cause;
    } cases[] = {
        {"csp", 0, 1, kNothingSent},
        {"beacon", kRecords, kRecords, kNothingSent},
        {"registered", 0, kBusyRegisteredRecord, nothingSentPageSays(QStringLiteral("该手机号已注册"))},
        {"validate", kRecords, kRecords, nothingSentPageSays(QStringLiteral("请填写电话"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        run(QStringLiteral("/busy_form.html?mode=%1").arg(c.mode), QStringLiteral("busy-%1.xlsx").arg(c.mode),
            c.withoutPhone);
        EXPECT_EQ(postsTo(*server, "/busy_post"), busyPosts(c.stopRecord - 1));
        EXPECT_EQ(boxTextsButTip(),
                  QStringList{"critical|" + runStoppedOnRecordMessage(c.stopRecord + 1, c.cause).replace("\r\n", "\n")});
        EXPECT_EQ(win().CurRecordRow, c.stopRecord + 1) << tracedSends().join('\n').toStdString();
        EXPECT_FALSE(tracedSends().join('\n').contains("/busy_track"));
        EXPECT_FALSE(tracedSends().join('\n').contains("/busy_registered"));
    }
}

int BusyPagesSuite::otherPageWindows()
{
    if (browser_ == Browser::External) {
        int others = 0;
        for (ExternalWindow* window : externalBrowserOf(win()).windows()) {
            if (window != win().PageBrowser)
                ++others;
        }
        return others;
    }
    return int(QApplication::topLevelWidgets().size());
}

void BusyPagesSuite::expectSubmissionsIntoOtherWindowsArePostedOnce()
{
    for (const char* mode : {"named", "lateblank", "opened", "confirm"}) {
        SCOPED_TRACE(mode);
        const int windowsBefore = browser_ == Browser::External ? 0 : otherPageWindows();
        run(QStringLiteral("/busy_form.html?mode=%1").arg(mode), QStringLiteral("busy-%1.xlsx").arg(mode));
        EXPECT_EQ(postsTo(*server, "/busy_post"), busyPosts(kRecords)) << "each record once, with its body";
        QStringList boxes{runCompletedBox(kRecords, kRecords)};
        // The embedded browser shows the page's dialogs as the program's boxes; the external
        // one in its own window.
        if (QLatin1String(mode) == QLatin1String("confirm") && browser_ == Browser::Embedded) {
            for (int i = 0; i < kRecords; ++i)
                boxes.prepend(QStringLiteral("question|确定提交吗？"));
        }
        EXPECT_EQ(boxTextsButTip(), boxes);
        EXPECT_EQ(tracedSends().size(), kRecords);
        EXPECT_EQ(win().PageBrowser->locationUrl(), server->url(QStringLiteral("/busy_post")))
            << "the last answer in the page's own window";
        EXPECT_EQ(otherPageWindows(), windowsBefore) << "no window left open";
    }
}

void BusyPagesSuite::expectAHandlerThatPollsAndSavesGetsEveryRecordOnce()
{
    const QString page = QStringLiteral("/busy_form.html?mode=ashx");
    run(page, QStringLiteral("busy-ashx.xlsx"));
    EXPECT_EQ(postsTo(*server, "/busy_ashx"), busyPosts(kRecords));
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
    EXPECT_EQ(tracedSends().size(), kRecords);
    EXPECT_GT(server->requestsTo("/busy_ashx").size(), 3 * kRecords) << "the clock polled all along";

    // By hand, as for a site that needs a log-in first: "不打开网页" ticked, the submit button's
    // "测试" (a save of the empty form), "试 填", then for each record "录入" and, once the clock
    // has polled a few times more, "提 交", then "下一条". The page is never loaded again, so
    // the test's save and the earlier records' saves stay among its requests.
    FFill& w = win();
    constexpr int byHand = 8;
    const auto clockPosts = [&] {
        int polls = 0;
        for (const HttpRequest& r : server->requestsTo("/busy_ashx"))
            polls += r.field(QStringLiteral("action")) == QLatin1String("time") ? 1 : 0;
        return polls;
    };
    const auto saves = [&] {
        int count = 0;
        for (const HttpRequest& r : server->requestsTo("/busy_ashx"))
            count += r.field(QStringLiteral("action")) == QLatin1String("save") ? 1 : 0;
        return count;
    };
    prepareRun(page, QStringLiteral("busy-ashx-hand.xlsx"), busyRecords(byHand), busyScript(), false, [&] {
        // The script of the run before is cleared (a right click on it, answered "yes"), so
        // that the submit elements can be tested again.
        ASSERT_GT(w.MS->Rows(), 1);
        ui->answer("yes");
        QTest::mouseClick(w.MS->viewport(), Qt::RightButton, {},
                          w.MS->visualRect(w.MS->model()->index(1, 0)).center());
        ASSERT_EQ(w.MS->Rows(), 1);
        ui->setChecked("ChNoOpen", true);
        ui->click("CmdInit");
        selectListItem(*ui, "List5", "send");
        const int savedBefore = saves();
        ui->click("CmdTest");
        const bool saved = waitUntil([&] { return saves() == savedBefore + 1; }, 10000);
        ASSERT_TRUE(saved) << "the test saved the empty form";
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(w.ChNoOpen->isChecked());
    ui->click("CmdTry");
    for (int i = 0; i < byHand; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
        ASSERT_TRUE(w.CmdSubmit->isEnabled());
        const int polled = clockPosts();
        ASSERT_TRUE(waitUntil([&] { return clockPosts() >= polled + 4; }, 10000));
        ui->click("CmdSubmit");
        EXPECT_EQ(boxTextsButTip(), QStringList()) << "sent, nothing to say";
        EXPECT_EQ(postsTo(*server, "/busy_ashx"), busyPosts(i + 1));
        EXPECT_EQ(w.CurRecordRow, i + 3);
        if (i + 1 < byHand)
            ui->click("CmdNext");
    }
    EXPECT_EQ(saves(), byHand) << "each record's save once";
    EXPECT_EQ(tracedSends().size(), byHand);
}

void BusyPagesSuite::expectWorkersAndHistoryChangesAreCountedOnce()
{
    constexpr int records = 8;
    const struct {
        const char* mode;
        QString page;
        QString path;
    } cases[] = {
        {"worker", "/busy_form.html?mode=worker", "/busy_json"},
        {"shared", "/busy_form.html?mode=shared", "/busy_json"},
        {"pma", "/busy_self?mode=pma", "/busy_self"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        runOver(c.page, QStringLiteral("busy-%1.xlsx").arg(c.mode), busyRecords(records), busyScript());
        EXPECT_EQ(postsTo(*server, c.path), busyPosts(records));
        EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(records, records)});
        EXPECT_EQ(tracedSends().size(), records) << tracedSends().join('\n').toStdString();
        EXPECT_EQ(win().CurRecordRow, records + 2);
    }
}

void BusyPagesSuite::expectGbkAndMultipartPostsAreCountedOnce()
{
    const struct {
        const char* mode;
        bool withFile;
    } cases[] = {{"plain", false}, {"file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QElapsedTimer clock;
        clock.start();
        runOver(QStringLiteral("/busy_gbk.html?mode=%1").arg(c.mode), QStringLiteral("busy-gbk-%1.xlsx").arg(c.mode),
                gbkRecords(kRecords), gbkScript(), c.withFile);
        std::cout << "[ measure  ] gbk " << c.mode << ": " << kRecords << " records in " << clock.elapsed() << " ms"
                  << std::endl;
        EXPECT_EQ(gbkPostsTo(*server, "/busy_gbk"), gbkPosts(kRecords, c.withFile));
        EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
        EXPECT_EQ(tracedSends().size(), kRecords);
    }
}

void BusyPagesSuite::expectCheckBoxesFollowTheirCells()
{
    server->setResponse(QStringLiteral("/check_post"), HttpResponse::html(QStringLiteral("<p>已收到</p>")));
    const QStringList script = {
        QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"),
        QStringLiteral("复选项\tid\tagree\t\t2\t\t\t\t0\t"),
        QStringLiteral("复选项\tname\tnews\t\t3\t\t\t\t0\t"),
        // The fourth INPUT of the page, by its place alone.
        QStringLiteral("复选项\tinput\t\t3\t4\t\t\t\t0\t"),
        QStringLiteral("复选项\tid\tpaid\t\t5\t\t\t\t0\t"),
        QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t"),
    };
    // The cells of each record for the boxes by id, by name and by place: words, and the
    // marks of a workbook that say yes and no; and for the box "已缴费", paid or not paid.
    const QList<QStringList> cells = {
        {"是", "否", "是", "已缴"}, {"否", "是", "否", "未缴"}, {"否", "否", "否", "未缴"}, {"是", "是", "是", "已缴"},
        {"√", "×", "√", "未缴"},   {"×", "√", "×", "已缴"},   {"×", "×", "×", "已缴"},   {"√", "√", "√", "未缴"},
    };
    QList<CellInput> records = {textCell(1, 1, "姓名"), textCell(1, 2, "同意"), textCell(1, 3, "订阅"),
                                textCell(1, 4, "其他"), textCell(1, 5, "已缴费")};
    QStringList expected;
    for (int i = 0; i < cells.size(); ++i) {
        const QString name = QStringLiteral("勾%1").arg(i + 1);
        records << textCell(i + 2, 1, name);
        QString posted = name;
        for (int box = 0; box < 3; ++box) {
            records << textCell(i + 2, box + 2, cells[i][box]);
            const bool yes = cells[i][box] == QStringLiteral("是") || cells[i][box] == QStringLiteral("√");
            posted += QLatin1Char('|') + (yes ? QStringLiteral("yes") : QString());
        }
        records << textCell(i + 2, 5, cells[i][3]);
        posted += QLatin1Char('|') + (cells[i][3] == QStringLiteral("已缴") ? QStringLiteral("1") : QString());
        expected << posted;
    }
    runOver(QStringLiteral("/check_form.html"), QStringLiteral("check.xlsx"), records, script);
    QStringList posted;
    for (const HttpRequest& post : server->requestsTo(QStringLiteral("/check_post")))
        posted << QStringList{post.field("name"), post.field("agree_n"), post.field("news"), post.field("third"),
                              post.field("paid")}
                      .join('|');
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(int(cells.size()), int(cells.size()))});
}

qint64 BusyPagesSuite::runFastOver(int records)
{
    FFill& w = win();
    const auto skip = [](double) {};
    w.fillEngine->submit.pause = skip;
    w.fillEngine->fillRun.pause = skip;
    QElapsedTimer clock;
    clock.start();
    runOver(QStringLiteral("/busy_form.html?mode=history"), QStringLiteral("busy-fast.xlsx"), busyRecords(records),
            busyScript());
    const qint64 took = clock.elapsed();
    std::cout << "[ measure  ] " << records << " records, pauses skipped, in " << took << " ms" << std::endl;
    // Counted at the server: every record posted, once, in its order.
    EXPECT_EQ(postsTo(*server, "/busy_post"), busyPosts(records));
    EXPECT_EQ(boxTextsButTip(), QStringList{runCompletedBox(records, records)});
    EXPECT_EQ(w.CurRecordRow, records + 2);
    return took;
}

} // namespace ffill::test
