// The embedded browser's events as the main window uses them: the page-initialised marker,
// NavigationStarted, the status bar, pop-ups, the page's dialogs, the fallback to WB.
#include <gtest/gtest.h>

#include <iostream>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWebEngineView>

#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/StatusBar.h"
#include "page_host/BrowserEvents.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageHost.h"
#include "page_host/PageHostWindow.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// A page browser whose window has been closed: every call fails.
class ClosedBrowser : public PageBrowser {
public:
    void navigate(const QString&) override { ++navigations; }
    void stop() override {}
    void goBack() override {}
    void reload() override {}
    bool isBusy() const override { return false; }
    int readyState() override { return 0; }
    QString locationUrl() const override { return {}; }
    QString locationName() const override { return {}; }
    bool isAlive() const override { return false; }
    int loadsStarted() const override { return 0; }
    PageLoad lastLoad() const override { return {PageLoad::Status::Succeeded, 0, {}}; }
    bool pageGone() const override { return true; }
    JsResult call(const FramePath&, const QString&, const QJsonArray&, int) override { return {}; }
    ClickOutcome trustedClick(const FramePath&, const QJsonArray&) override { return ClickOutcome::NotFound; }
    void setPendingUploadFile(const QString&) override {}
    void clearPendingUploadFile() override {}
    int navigations = 0;
};

} // namespace

TEST(BrowserEvents, NavigationsEmptyTheInitialisedMarkerAndFillTheStatusBar)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.open(h.url("/open_plain.html"));
    EXPECT_EQ(w.SB->panelText(5), QStringLiteral("open plain"));
    EXPECT_EQ(w.SB->panelText(6), h.url("/open_plain.html"));

    // A link followed in the page.
    setTag(w.CmdInit, QStringLiteral("1"));
    w.NavigationStarted = false;
    ASSERT_TRUE(w.PageBrowser->call({}, QStringLiteral("click"), {Locator::byId(QStringLiteral("next"))}).ok);
    EXPECT_TRUE(waitUntil([&] { return w.NavigationStarted; }, 3000));
    EXPECT_EQ(tag(w.CmdInit), QString());
    EXPECT_TRUE(waitUntil([&] { return w.SB->panelText(5) == QLatin1String("open other"); }, 5000));
    EXPECT_EQ(w.SB->panelText(6), h.url("/open_other.html"));

    // A frame that completes after the page was scanned invalidates the scan as well. The
    // frame's navigation is let through here, so only its completion can empty the marker.
    h.open(h.url("/open_late_frame.html"));
    setTag(w.CmdInit, QStringLiteral("1"));
    int frameNavigations = 0;
    const auto keepMarker = QObject::connect(w.WBBrowser->page(), &WebPage::navigationStarted, &w,
                                             [&](const QUrl&, bool mainFrame) {
                                                 if (!mainFrame) {
                                                     ++frameNavigations;
                                                     setTag(w.CmdInit, QStringLiteral("1"));
                                                 }
                                             });
    ASSERT_TRUE(w.PageBrowser->call({}, QStringLiteral("click"), {Locator::byId(QStringLiteral("late"))}).ok);
    EXPECT_TRUE(h.server->waitForRequest("/open_frame.html", 5000));
    EXPECT_TRUE(waitUntil([&] { return tag(w.CmdInit).isEmpty(); }, 5000));
    QObject::disconnect(keepMarker);
    EXPECT_GE(frameNavigations, 1);
    EXPECT_EQ(w.SB->panelText(5), QStringLiteral("open late frame")) << "the top page's title after a frame";
}

TEST(BrowserEvents, PopUpsOpenInTheEmbeddedBrowser)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    for (const char* opener : {"open", "blank"}) {
        SCOPED_TRACE(opener);
        h.open(h.url("/open_popup.html"));
        const int windowsBefore = QApplication::topLevelWidgets().size();
        setTag(w.CmdInit, QStringLiteral("1"));
        w.NavigationStarted = false;
        ASSERT_TRUE(w.PageBrowser->call({}, QStringLiteral("click"), {Locator::byId(QString::fromLatin1(opener))}).ok);
        EXPECT_TRUE(waitUntil([&] { return w.WB->url().path() == QLatin1String("/open_other.html"); }, 5000));
        EXPECT_EQ(w.WB->url().query(), opener == std::string("open") ? QStringLiteral("via=script")
                                                                      : QStringLiteral("via=link"));
        EXPECT_TRUE(w.NavigationStarted);
        EXPECT_EQ(tag(w.CmdInit), QString());
        // Once the page's load has ended, nothing else of it is on its way.
        ASSERT_TRUE(waitUntil([&] { return !w.PageBrowser->isBusy(); }, 10000));
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
        EXPECT_EQ(h.server->requestsTo("/open_other.html").size(), 1) << "loaded once";
        h.server->clearRequests();
    }
    // The page's script error showed nothing.
    EXPECT_TRUE(h.ui->boxes().isEmpty());
}

TEST(BrowserEvents, PageDialogsShowAsBoxesWithoutBreakingTheOpenWait)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.ui->answer(QStringLiteral("ok"));
    h.ui->answer(QStringLiteral("ok"));
    QElapsedTimer clock;
    clock.start();
    h.open(h.url("/open_dialogs.html"));
    EXPECT_LT(clock.elapsed(), 5000) << "the wait ended with the page, not at its limit";
    EXPECT_EQ(w.WB->title(), QStringLiteral("confirmed"));
    EXPECT_EQ(w.SB->panelText(5), QStringLiteral("confirmed"));
    const QList<QJsonObject> boxes = h.ui->boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0).value("text").toString(), QStringLiteral("页面提示"));
    EXPECT_EQ(boxes.at(1).value("text").toString(), QStringLiteral("继续吗？"));
    EXPECT_EQ(boxes.at(1).value("buttons").toString(), QStringLiteral("okcancel"));
    EXPECT_TRUE(w.CmdOpen->isEnabled());
}

TEST(BrowserEvents, AClosedPageBrowserGivesWayToTheEmbeddedOne)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    h.open(h.url("/open_plain.html"));
    ClosedBrowser closed;
    w.PageBrowser = &closed;

    // Completion events leave the panels as they are, yet empty the marker.
    w.SB->setPanelText(5, QStringLiteral("kept"));
    setTag(w.CmdInit, QStringLiteral("1"));
    w.pageHost->browserEvents()->WB_DocumentComplete();
    w.pageHost->browserEvents()->WB_DownloadComplete();
    EXPECT_EQ(w.SB->panelText(5), QStringLiteral("kept"));
    EXPECT_EQ(tag(w.CmdInit), QString());

    // A pop-up goes to the embedded browser; its load binds the embedded browser again.
    w.pageHost->browserEvents()->Web_V_NewWindow(QUrl(h.url("/open_other.html")));
    EXPECT_TRUE(waitUntil([&] { return w.WB->title() == QLatin1String("open other"); }, 5000));
    EXPECT_EQ(closed.navigations, 0);
    EXPECT_EQ(w.PageBrowser, w.WBBrowser);
    w.PageBrowser = w.WBBrowser;
}

TEST(BrowserEvents, APageDialogDoesNotUseUpThePageWait)
{
    PageHostWindow& h = PageHostWindow::get();
    FFill& w = h.w();
    // A real box, answered by the test after the wait's limit has passed.
    const QByteArray scripted = qgetenv("FFILL_ANSWERS");
    qunsetenv("FFILL_ANSWERS");
    const auto restore = qScopeGuard([&] { qputenv("FFILL_ANSWERS", scripted); });
    h.server->delay("/open_slow.svg", 600);
    QString shown;
    QTimer closer;
    closer.setInterval(50);
    QElapsedTimer clock;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (clock.elapsed() < 1500)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
            closer.stop();
        }
    });
    clock.start();
    closer.start();
    w.PageBrowser->navigate(h.url("/open_alert_slow.html"));
    const bool complete = pageWait(*w.PageBrowser, 1.0);
    std::cout << "[ measure  ] page wait with a dialog open for 1.5 s: " << clock.elapsed() << " ms" << std::endl;
    EXPECT_EQ(shown, QStringLiteral("稍候"));
    EXPECT_TRUE(complete) << "the time in the box does not count against the limit";
    EXPECT_EQ(w.PageBrowser->call({}, QStringLiteral("getProperty"), {Locator::byId(QStringLiteral("late")), QStringLiteral("complete")}).value.toBool(), true);
    EXPECT_EQ(h.server->requestsTo("/open_slow.svg").size(), 1);
}
