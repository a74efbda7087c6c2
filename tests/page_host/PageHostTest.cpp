// The open command, the address combo and the browser buttons, on a started main window and
// pages of a loopback server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QWebEngineView>

#include <iostream>

#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageHost.h"
#include "page_host/PageHostWindow.h"
#include "support/PageOpening.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"

using namespace ffill;
using namespace ffill::test;

namespace {

QList<QListWidget*> listsOf(FFill& w)
{
    return {w.List1, w.List2, w.List3, w.List4, w.List5, w.List6};
}

// Everything the page reset clears, set to something else.
void dirtyPageState(FFill& w)
{
    for (QListWidget* list : listsOf(w)) {
        list->addItem(QStringLiteral("item"));
        list->setEnabled(true);
    }
    w.MS->AddItem(QStringLiteral("文本框\tid\tname\t0\t3\tvalue"));
    w.MS->AddItem(QStringLiteral("文本框\tid\tother\t0\t4\tvalue"));
    w.UsedColumns = QStringLiteral("3,4,");
    w.NextRecordRow = 9;
    w.FailLogState = 2;
    w.XlsStartFailed = true;
    w.TCol->setText(QStringLiteral("5"));
    w.TNum->setText(QStringLiteral("3"));
    w.TNum->setEnabled(true);
    w.UpDown1->setEnabled(true);
    w.TextEntriesJoined = w.RadioEntriesJoined = w.CheckEntriesJoined = QStringLiteral("id=a");
    w.SelectEntriesJoined = w.SubmitEntriesJoined = w.FileEntriesJoined = QStringLiteral("id=b");
    w.TextEntries = QStringList{QStringLiteral("id=a")};
    setTag(w.CmdUpRows, QStringLiteral("2"));
    setTag(w.CmdNext, QString());
    w.ChXLS->setEnabled(true);
    w.ChXLS->setChecked(true);
    w.TData->setEnabled(true);
    for (QPushButton* b : {w.CmdTest, w.CmdConfirm, w.CmdSubmit, w.CmdNext, w.Cmdsave, w.CmdFill, w.CmdTry})
        b->setEnabled(true);
    w.CmbVol->setEnabled(true);
}

} // namespace

TEST(PageHost, OpenResetsEverythingThatDescribedThePreviousPage)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();

    struct Case {
        bool keepScript;  // ChNoUpScript
        bool noTitleRow;  // ChNoTitle
        int scriptRows;   // grid rows afterwards, header included
        int nextRecordRow;
    };
    const Case cases[] = {{false, true, 1, 1}, {true, false, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepScript ? "script kept" : "script emptied");
        w.MS->SetRows(1);
        dirtyPageState(w);
        w.ChNoUpScript->setChecked(c.keepScript);
        w.ChNoTitle->setChecked(c.noTitleRow);
        w.Frame1->setEnabled(false);
        w.Frame2->setEnabled(false);
        // Auto-submit ticked: unticking it runs its handler, which sets the manual-mode buttons
        // (CmdFill enabled, since a try-fill has run) and zeroes the run's counters.
        w.ChAuto->setChecked(true);
        w.ChAuto->setEnabled(false);
        w.ChCode->setChecked(true);
        w.ChCode->setEnabled(true);
        setTag(w.CmdTry, QStringLiteral("12"));
        w.SubmitOkCount = 4;
        w.SubmitFailCount = 1;

        h.open(h.url("/open_other.html"));

        EXPECT_EQ(w.WB->title(), QStringLiteral("open other"));
        EXPECT_TRUE(w.Frame1->isEnabled() && w.Frame2->isEnabled());
        EXPECT_EQ(w.MS->Rows(), c.scriptRows);
        EXPECT_TRUE(w.UsedColumns.isEmpty()) << "emptied even when the script is kept";
        EXPECT_EQ(w.NextRecordRow, c.nextRecordRow);
        EXPECT_EQ(w.FailLogState, 0);
        EXPECT_FALSE(w.XlsStartFailed);
        EXPECT_EQ(w.TCol->text(), QStringLiteral("1"));
        for (QListWidget* list : listsOf(w)) {
            EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
            EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        }
        EXPECT_EQ(w.TNum->text(), QStringLiteral("-1"));
        EXPECT_FALSE(w.TNum->isEnabled());
        EXPECT_FALSE(w.UpDown1->isEnabled());
        for (const QString* joined : {&w.TextEntriesJoined, &w.RadioEntriesJoined, &w.CheckEntriesJoined,
                                      &w.SelectEntriesJoined, &w.SubmitEntriesJoined, &w.FileEntriesJoined})
            EXPECT_TRUE(joined->isEmpty());
        EXPECT_EQ(w.TextEntries, QStringList{QStringLiteral("id=a")}) << "entry arrays wait for the next scan";
        EXPECT_EQ(tag(w.CmdUpRows), QString());
        EXPECT_EQ(tag(w.CmdNext), QStringLiteral("1"));
        EXPECT_FALSE(w.ChXLS->isChecked());
        EXPECT_FALSE(w.ChXLS->isEnabled());
        EXPECT_FALSE(w.TData->isEnabled());

        // The auto-submit box: enabled, unticked, its handler ran, the run buttons disabled again.
        EXPECT_TRUE(w.ChAuto->isEnabled());
        EXPECT_FALSE(w.ChAuto->isChecked());
        EXPECT_EQ(w.SubmitOkCount, 0);
        EXPECT_EQ(w.SubmitFailCount, 0);
        EXPECT_FALSE(w.ChCode->isChecked());
        EXPECT_FALSE(w.ChCode->isEnabled());
        for (QPushButton* b : {w.CmdTest, w.CmdConfirm, w.CmdSubmit, w.CmdNext, w.Cmdsave, w.CmdFill, w.CmdTry})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

        // The end of the command.
        EXPECT_TRUE(w.CmdOpen->isEnabled());
        EXPECT_TRUE(w.CmdGetFrame->isEnabled());
        EXPECT_TRUE(w.CmbVol->isEnabled());
    }
    w.ChNoUpScript->setChecked(false);
    w.ChNoTitle->setChecked(false);
    w.MS->SetRows(1);
}

TEST(PageHost, ResetVariantsOfTheOtherCommands)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    struct Case {
        const char* name;
        PageReset variant;
        bool autoBoxEnabled;
        int scriptRows;
        bool volComboEnabled;
        int failLogState;
        bool fileEntriesKept;
    };
    const Case cases[] = {
        {"open", PageReset::forOpen(), true, 2, false, 0, false},
        {"external switch", PageReset::forExternalSwitch(), false, 1, true, 2, true},
        {"initialisation", PageReset::forInitialisation(), true, 2, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.MS->SetRows(1);
        dirtyPageState(w);
        w.MS->SetRows(2);
        w.ChNoUpScript->setChecked(true);
        w.ChAuto->setEnabled(false);
        w.pageHost->resetPageAndScript(c.variant);
        EXPECT_EQ(w.ChAuto->isEnabled(), c.autoBoxEnabled);
        EXPECT_EQ(w.MS->Rows(), c.scriptRows);
        EXPECT_EQ(w.CmbVol->isEnabled(), c.volComboEnabled);
        EXPECT_EQ(w.FailLogState, c.failLogState);
        EXPECT_EQ(!w.FileEntriesJoined.isEmpty(), c.fileEntriesKept);
        EXPECT_TRUE(w.SubmitEntriesJoined.isEmpty());
        EXPECT_TRUE(w.UsedColumns.isEmpty());
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_FALSE(w.CmdOpen->isEnabled());
    }
    w.ChNoUpScript->setChecked(false);
    w.MS->SetRows(1);
    w.CmdOpen->setEnabled(true);
}

TEST(PageHost, HistoryIgnoresLetterCaseAndKeepsTheTypedText)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    const QString plain = h.url("/open_plain.html");
    ASSERT_TRUE(itemTexts(w.CmbUrls).contains(plain));
    const int before = w.CmbUrls->count();

    // Only the scheme's and host's letter case differ: the page opens, no item is added.
    QString shouted = plain;
    shouted.replace(QStringLiteral("http://"), QStringLiteral("HTTP://"));
    h.open(shouted);
    EXPECT_EQ(h.server->requestsTo("/open_plain.html").size(), 1);
    EXPECT_EQ(w.CmbUrls->count(), before);
    EXPECT_EQ(w.CmbUrls->currentText(), shouted);

    // A new address without a scheme opens as http and is appended once, as typed.
    const QString bare = h.url("/open_other.html").mid(int(qstrlen("http://"))) + QStringLiteral("?q=Ab");
    h.open(bare);
    EXPECT_EQ(h.server->requestsTo("/open_other.html").size(), 1);
    EXPECT_EQ(w.WB->url().toString(), h.url("/open_other.html") + QStringLiteral("?q=Ab"));
    h.open(QString(bare).replace(QStringLiteral("?q=Ab"), QStringLiteral("?Q=AB")));
    EXPECT_EQ(h.server->requestsTo("/open_other.html").size(), 2);
    EXPECT_EQ(w.CmbUrls->count(), before + 1);
    EXPECT_EQ(w.CmbUrls->itemText(before), bare);

    // The change handler: the target address and the open button follow the text.
    Dispatcher::setText(w.CmbUrls, QStringLiteral("   "));
    EXPECT_FALSE(w.CmdOpen->isEnabled());
    EXPECT_EQ(w.TargetUrlPrefix, QStringLiteral("   "));
    Dispatcher::setText(w.CmbUrls, QStringLiteral("http://host/a9b"));
    EXPECT_TRUE(w.CmdOpen->isEnabled());
    EXPECT_EQ(w.TargetUrlPrefix, QStringLiteral("http://host/a9b"));
}

TEST(PageHost, EnterInTheAddressComboOpensOnce)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.open(h.url("/open_one_frame.html"));
    const QStringList history = itemTexts(w.CmbUrls);
    h.server->clearRequests();

    // Typed text equal to an item that is not the current one, then Enter: one opening, and
    // the combo neither selects that item by itself nor adds a duplicate. The keys come as
    // the keyboard's do: from the window system to the window, which hands them to the combo
    // that has the focus.
    QLineEdit* edit = w.CmbUrls->lineEdit();
    const QString plain = h.url("/open_plain.html");
    {
        const QSignalBlocker blocker(w.CmbUrls);
        w.CmbUrls->setCurrentIndex(w.CmbUrls->findText(h.url("/open_one_frame.html")));
    }
    ASSERT_NE(w.CmbUrls->currentIndex(), w.CmbUrls->findText(plain));
    edit->clear();
    h.ui->type("CmbUrls", plain);
    ASSERT_EQ(QApplication::focusWidget(), w.CmbUrls);
    QTest::keyClick(w.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(h.server->requestsTo("/open_plain.html").size(), 1);
    EXPECT_EQ(w.WB->title(), QStringLiteral("open plain"));
    EXPECT_EQ(itemTexts(w.CmbUrls), history);
    // Leaving the combo does not open anything either (an opening would keep the browser busy
    // until the page was answered).
    w.CmdStop->setFocus();
    ASSERT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 10000));
    EXPECT_EQ(h.pageRequestCount(), 1);

    // A new address typed and entered is appended.
    edit->clear();
    h.ui->type("CmbUrls", h.url("/open_two_frames.html"));
    QTest::keyClick(w.windowHandle(), Qt::Key_Enter);
    EXPECT_EQ(h.server->requestsTo("/open_two_frames.html").size(), 1);
    EXPECT_EQ(itemTexts(w.CmbUrls), history + QStringList{h.url("/open_two_frames.html")});
}

TEST(PageHost, FrameSpinnerFollowsThePageAndTheSite)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    struct Case {
        const char* page;
        int site;
        int maximum;
        bool enabled;
    };
    const Case cases[] = {
        {"/open_plain.html", 0, -1, true},
        {"/open_one_frame.html", 0, 0, false},
        {"/open_two_frames.html", 0, 1, true},
        {"/open_two_frames.html", 1, 1, false},
        {"/open_one_frame.html", 6, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " site " + std::to_string(c.site));
        {
            const QSignalBlocker blocker(w.CmbCustm);
            w.CmbCustm->setCurrentIndex(c.site);
        }
        h.server->clearRequests();
        h.open(h.url(c.page));
        EXPECT_EQ(w.UpDF->Max(), c.maximum);
        EXPECT_EQ(w.UpDF->isEnabled(), c.enabled);
        if (c.site == 6) {
            // Site 6 opens its own address with the parameter's query string; the history still
            // records the address combo's text.
            EXPECT_EQ(h.server->requestsTo("/open_plain.html").value(0).query, QStringLiteral("a=1"));
            EXPECT_TRUE(h.server->requestsTo(c.page).isEmpty());
            EXPECT_TRUE(itemTexts(w.CmbUrls).contains(h.url(c.page)));
            EXPECT_FALSE(w.LParam->isHidden());
            EXPECT_FALSE(w.CmbParams->isHidden());
        } else {
            EXPECT_EQ(h.server->requestsTo(c.page).size(), 1);
            EXPECT_TRUE(w.LParam->isHidden());
            EXPECT_TRUE(w.CmbParams->isHidden());
        }
    }
    h.settle();

    // A pick of an address keeps the spinner state that its opening gave, and resets the frame
    // and external-browser options afterwards.
    for (const auto& [page, enabled] : {std::pair{"/open_one_frame.html", false}, std::pair{"/open_plain.html", true}}) {
        SCOPED_TRACE(page);
        w.TFrames->setText(QStringLiteral("3"));
        w.ChFrames->setEnabled(false);
        w.ChIE->setEnabled(false);
        w.CmdGetFrame->setEnabled(false);
        const int index = w.CmbUrls->findText(h.url(page));
        ASSERT_GE(index, 0);
        h.server->clearRequests();
        Dispatcher::setListIndex(w.CmbUrls, index);
        EXPECT_EQ(h.server->requestsTo(page).size(), 1);
        EXPECT_EQ(w.UpDF->isEnabled(), enabled);
        EXPECT_EQ(w.TFrames->text(), QStringLiteral("0"));
        EXPECT_TRUE(w.ChFrames->isEnabled() && !w.ChFrames->isChecked());
        EXPECT_TRUE(w.ChIE->isEnabled() && !w.ChIE->isChecked());
        EXPECT_TRUE(w.CmdGetFrame->isEnabled());
    }
}

TEST(PageHost, WhileAFillRunsTheCommandsOnlyBeep)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.open(h.url("/open_plain.html"));
    for (bool FFill::*flag : {&FFill::FillRunning, &FFill::TryRunning}) {
        SCOPED_TRACE(flag == &FFill::FillRunning ? "FillRunning" : "TryRunning");
        h.settle();
        w.List1->clear();
        w.List1->addItem(QStringLiteral("kept"));
        w.List1->setEnabled(true);
        w.NextRecordRow = 7;
        w.FailLogState = 3;
        w.XlsStartFailed = true;
        w.TextEntriesJoined = QStringLiteral("id=kept");
        const int historySize = w.CmbUrls->count();
        Dispatcher::setText(w.CmbUrls, h.url("/open_other.html"));
        w.*flag = true;

        for (const char* button : {"CmdOpen", "CmdBack", "CmdRefresh", "CmdStop"})
            h.ui->press(QString::fromLatin1(button));
        EXPECT_EQ(h.ui->beeps(), 4);
        // A command that went to the browser all the same would keep it busy until its page
        // was answered.
        EXPECT_FALSE(w.PageBrowser->isBusy());
        ASSERT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 10000));
        EXPECT_EQ(h.pageRequestCount(), 0);
        EXPECT_EQ(w.WB->title(), QStringLiteral("open plain"));
        EXPECT_EQ(w.List1->count(), 1);
        EXPECT_TRUE(w.List1->isEnabled());
        EXPECT_EQ(w.NextRecordRow, 7);
        EXPECT_EQ(w.FailLogState, 3);
        EXPECT_TRUE(w.XlsStartFailed);
        EXPECT_EQ(w.TextEntriesJoined, QStringLiteral("id=kept"));
        EXPECT_EQ(w.CmbUrls->count(), historySize);
        EXPECT_TRUE(h.ui->boxes().isEmpty());

        // The address pick returns at once while a fill runs; during a try-fill its opening beeps.
        h.ui->clearTrace();
        Dispatcher::setListIndex(w.CmbUrls, 0);
        EXPECT_EQ(h.ui->beeps(), flag == &FFill::FillRunning ? 0 : 1);
        ASSERT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 10000));
        EXPECT_EQ(h.pageRequestCount(), 0);
        EXPECT_EQ(w.List1->count(), 1);
        w.*flag = false;
    }
    w.List1->clear();
    h.settle();
}

TEST(PageHost, BackRefreshAndStop)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.open(h.url("/open_plain.html"));
    h.open(h.url("/open_other.html"));
    ASSERT_EQ(w.WB->title(), QStringLiteral("open other"));

    w.FailLogState = 1;
    w.XlsStartFailed = true;
    h.ui->click("CmdBack");
    // The title can change before the document is loaded: the page is clicked in only once
    // its load has ended.
    EXPECT_TRUE(waitUntil([&] {
        return w.WB->title() == QLatin1String("open plain") && !w.PageBrowser->isBusy()
            && w.PageBrowser->readyState() == 4;
    }, 5000));
    EXPECT_EQ(w.FailLogState, 0);
    EXPECT_FALSE(w.XlsStartFailed);

    // A page left by the program's own click (a submit element's test, a run's submit) is
    // returned to as well: the engine would pass over a page that a script left without the
    // user's gesture.
    ASSERT_TRUE(w.PageBrowser->call(FramePath(), QStringLiteral("click"), {Locator::byTag(QStringLiteral("A"), 0)}).ok);
    ASSERT_TRUE(waitUntil([&] { return w.WB->title() == QLatin1String("open other"); }, 5000));
    h.ui->click("CmdBack");
    EXPECT_TRUE(waitUntil([&] { return w.WB->title() == QLatin1String("open plain"); }, 5000));

    w.FailLogState = 1;
    w.XlsStartFailed = true;
    h.server->clearRequests();
    h.ui->click("CmdRefresh");
    EXPECT_TRUE(h.server->waitForRequest("/open_plain.html"));
    EXPECT_EQ(w.FailLogState, 0);
    EXPECT_FALSE(w.XlsStartFailed);
    EXPECT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 5000));

    // Stop ends a navigation that the server never answers.
    h.server->hang("/open_hang.html");
    w.PageBrowser->navigate(h.url("/open_hang.html"));
    ASSERT_TRUE(h.server->waitForRequest("/open_hang.html"));
    ASSERT_TRUE(w.PageBrowser->isBusy());
    QElapsedTimer clock;
    clock.start();
    h.ui->click("CmdStop");
    EXPECT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 2000));
    std::cout << "[ measure  ] stop of a hanging load: " << clock.elapsed() << " ms" << std::endl;
    EXPECT_EQ(h.ui->beeps(), 0);
}

TEST(PageHost, APageThatNeverAnswersIsStoppedAtTheLimit)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.server->hang("/open_hang.html");
    QElapsedTimer clock;
    clock.start();
    h.open(h.url("/open_hang.html"));
    const qint64 waited = clock.elapsed();
    std::cout << "[ measure  ] open of a page that never answers: " << waited << " ms" << std::endl;
    EXPECT_GE(waited, qint64(PageHost::kOpenWaitSeconds * 1000));
    EXPECT_LT(waited, qint64(PageHost::kOpenWaitSeconds * 1000) + 3000);
    EXPECT_FALSE(w.PageBrowser->isBusy());
    EXPECT_TRUE(w.CmdOpen->isEnabled());
    EXPECT_EQ(w.CmbUrls->itemText(w.CmbUrls->count() - 1), h.url("/open_hang.html"));
    EXPECT_TRUE(h.ui->boxes().isEmpty());
}

// A page that asks its server for data right after its load (by fetch, by XMLHttpRequest and
// from a timer, each answered half a second later) is open once its start has ended: every
// answer reached the page, none was cancelled, and the scan right after the open lists the
// fields the answers drew.
TEST(PageHost, OpenLetsThePageFinishItsOwnStart)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.server->setHandler("/start_data", [](const HttpRequest& r) { return HttpResponse::html("answer " + r.query); });
    h.server->delay("/start_data", 500);
    QElapsedTimer clock;
    clock.start();
    openPageByUser(*h.ui, h.url("/open_start.html"));
    std::cout << "[ measure  ] open of a page whose start asks its server three times: " << clock.elapsed() << " ms"
              << std::endl;
    EXPECT_EQ(h.server->requestsTo("/start_data").size(), 3);
    EXPECT_EQ(h.server->keptRequestsTo("/start_data").size(), 3) << "an answer of the page's start was cancelled";
    h.ui->click("CmdInit");
    QStringList listed = itemTexts(w.List1);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"from_1", "from_2", "from_3", "user"}));
}

TEST(PageHost, UnreachableAndMalformedAddressesLetTheProgramGoOn)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    for (const QString& address : {QStringLiteral("http://127.0.0.1:1/refused.html"), QStringLiteral("http://[::1")}) {
        SCOPED_TRACE(address.toStdString());
        QElapsedTimer clock;
        clock.start();
        h.open(address);
        std::cout << "[ measure  ] open of " << address.toStdString() << ": " << clock.elapsed() << " ms" << std::endl;
        EXPECT_LT(clock.elapsed(), 8000);
        EXPECT_FALSE(w.PageBrowser->isBusy());
        EXPECT_TRUE(w.CmdOpen->isEnabled());
        EXPECT_TRUE(h.ui->boxes().isEmpty());
    }
    h.open(h.url("/open_plain.html"));
    EXPECT_EQ(w.WB->title(), QStringLiteral("open plain"));
}
