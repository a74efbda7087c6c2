// The embedded browser adapter: page waits, pop-ups, dialogs and late answers during calls,
// the trusted click on a file field, calls after a navigation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "common/Waits.h"
#include "page_host/PageDocument.h"
#include "page_host/PageWait.h"
#include "support/BrowserHarness.h"

using namespace ffill;
using namespace ffill::test;
using namespace ffill::Locator;

class EmbeddedBrowserTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        h.server->clearRules();
        h.server->addEchoPage();
        h.browser->clearPendingUploadFile();
    }
    BrowserHarness& h = BrowserHarness::get();
};

TEST_F(EmbeddedBrowserTest, PageWaitStopsAPageThatNeverAnswers)
{
    h.server->hang("/hang");
    h.browser->navigate(h.server->url("/hang"));
    EXPECT_TRUE(h.browser->isBusy()) << "busy from the request on";
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(pageWait(*h.browser, 1.5));
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(waitUntil([&] { return !h.browser->isBusy(); }, 2000)) << "the navigation was stopped";
    EXPECT_EQ(h.server->requestsTo("/hang").size(), 1);

    // A good page afterwards is complete within its limit.
    clock.restart();
    ASSERT_TRUE(h.open("/lookups.html"));
    EXPECT_EQ(h.browser->readyState(), 4);
    EXPECT_FALSE(h.browser->isBusy());
    EXPECT_EQ(h.browser->locationName(), "lookups");
}

TEST_F(EmbeddedBrowserTest, PageWaitSeesTheNavigationThatAClickStarts)
{
    h.server->delay("/slow-echo", 700);
    h.server->addEchoPage("/slow-echo");
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted click" : "script click");
        h.server->clearRequests();
        ASSERT_TRUE(h.open("/post.html"));
        QList<QPair<QUrl, bool>> started;
        const auto connection = QObject::connect(h.browser->page(), &WebPage::navigationStarted,
                                                 [&](const QUrl& url, bool main) { started.append({url, main}); });
        ASSERT_TRUE(h.call("setValue", {byId("who"), QStringLiteral("张三 & \"co\"")}).ok);
        if (trusted)
            ASSERT_EQ(h.browser->trustedClick({}, {byId("send")}), ClickOutcome::Clicked);
        else
            ASSERT_TRUE(h.call("click", {byId("send")}).ok);
        // The click returned before the engine announced the navigation; the wait must not
        // end on the old, complete page.
        ASSERT_TRUE(pageWait(*h.browser, 10));
        QObject::disconnect(connection);
        EXPECT_EQ(h.browser->locationName(), "echo");
        EXPECT_EQ(h.server->requestsTo("/slow-echo").value(0).field("who"), QStringLiteral("张三 & \"co\""));
        ASSERT_GE(started.size(), 1);
        EXPECT_EQ(started.at(0).first.path(), "/slow-echo");
        EXPECT_TRUE(started.at(0).second);
    }
}

TEST_F(EmbeddedBrowserTest, PopupsOpenInTheSameView)
{
    const int windowsBefore = QApplication::topLevelWidgets().size();
    for (const char* button : {"blank", "open"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(h.open("/popup.html"));
        QStringList popups;
        const auto connection = QObject::connect(h.browser->page(), &WebPage::popupRequested,
                                                 [&](const QUrl& url) { popups.append(url.toString()); });
        ASSERT_TRUE(h.call("click", {byId(button)}).ok);
        ASSERT_TRUE(pageWait(*h.browser, 10));
        EXPECT_TRUE(waitUntil([&] { return h.browser->locationUrl().contains("/popup_target.html?via="); }, 3000))
            << h.browser->locationUrl().toStdString();
        EXPECT_EQ(h.call("title").value.toString(), "popup target") << "calls reach the pop-up's page";
        QObject::disconnect(connection);
        ASSERT_EQ(popups.size(), 1);
        EXPECT_TRUE(popups.at(0).contains("/popup_target.html?via=")) << popups.at(0).toStdString();
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

TEST_F(EmbeddedBrowserTest, ADialogDuringACallDoesNotMakeItFail)
{
    // Real boxes here, answered by the test, not scripted answers.
    const QByteArray scripted = qgetenv("FFILL_ANSWERS");
    qunsetenv("FFILL_ANSWERS");
    const auto restore = qScopeGuard([&] {
        if (!scripted.isEmpty())
            qputenv("FFILL_ANSWERS", scripted);
    });
    ASSERT_TRUE(h.open("/dialogs.html"));
    struct Case {
        const char* button;
        QMessageBox::StandardButton answer;
        const char* after;
    } const cases[] = {
        {"alerter", QMessageBox::Ok, "after alert"},
        {"asker", QMessageBox::Cancel, "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The box stays open well beyond the call's limit, then is answered.
        QString shown;
        QTimer closer;
        closer.setInterval(50);
        QElapsedTimer clock;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (clock.elapsed() < 1200)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->button(c.answer)->click();
                closer.stop();
            }
        });
        closer.start();
        clock.start();
        const JsResult r = h.call("click", {byId(c.button)}, {}, 400);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_GE(clock.elapsed(), 1100);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(h.valueOf("after"), c.after);
    }
}

TEST_F(EmbeddedBrowserTest, AnAnswerAfterTheLimitIsDropped)
{
    ASSERT_TRUE(h.open("/dialogs.html"));
    QElapsedTimer clock;
    clock.start();
    const JsResult late = h.call("click", {byId("slow")}, {}, 300);
    EXPECT_FALSE(late.ok);
    EXPECT_LT(clock.elapsed(), 1200);
    // The next call gets its own answer, not the late one of the call before.
    const JsResult next = h.call("getValue", {byId("after")});
    ASSERT_TRUE(next.ok) << next.error.toStdString();
    EXPECT_EQ(next.value.toString(), "slow done");
    WaitSeconds(0.1);
}

TEST_F(EmbeddedBrowserTest, ATrustedClickOnAFileFieldUploadsTheFileHandedOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("申请表.txt"));
    const QByteArray content = "\xe4\xb8\xad\xe6\x96\x87 content\r\nline 2\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ASSERT_TRUE(h.open("/upload.html"));
    // A plain script click opens no chooser (no user activation): hence the trusted click. (A
    // chooser it opened late would show in the counts after the trusted clicks below.)
    EXPECT_TRUE(h.call("click", {byId("doc")}).ok);
    EXPECT_EQ(h.browser->page()->fileChooserCount(), 0);
    // An empty file handed over is a cancel: the empty field stays empty.
    h.browser->setPendingUploadFile(QString());
    EXPECT_EQ(h.browser->trustedClick({}, {byId("doc")}), ClickOutcome::Clicked);
    EXPECT_EQ(h.browser->page()->fileChooserCount(), 1);
    EXPECT_EQ(h.valueOf("doc"), "");

    h.browser->setPendingUploadFile(path);
    ASSERT_EQ(h.browser->trustedClick({}, {byId("doc")}), ClickOutcome::Clicked);
    EXPECT_EQ(h.browser->page()->fileChooserCount(), 2);
    EXPECT_EQ(h.valueOf("doc"), QStringLiteral("C:\\fakepath\\申请表.txt"));
    const JsResult chosen = h.call("chosenFile", {byId("doc")});
    EXPECT_EQ(chosen.value.toString(), path) << chosen.error.toStdString();

    // Cancelled again: the chooser gets the field's earlier file, and the field keeps it.
    h.browser->setPendingUploadFile(QString());
    ASSERT_EQ(h.browser->trustedClick({}, {byId("doc")}), ClickOutcome::Clicked);
    EXPECT_EQ(h.browser->page()->lastChosenFiles(), QStringList{path});
    EXPECT_EQ(h.call("chosenFile", {byId("doc")}).value.toString(), path);

    ASSERT_TRUE(h.call("click", {byId("send")}).ok);
    ASSERT_TRUE(pageWait(*h.browser, 10));
    const QList<HttpRequest> posts = h.server->requestsTo("/echo");
    ASSERT_EQ(posts.size(), 1);
    bool found = false;
    for (const FormPart& part : posts.at(0).multipartParts()) {
        if (part.name == "doc") {
            found = true;
            EXPECT_EQ(part.fileName, QStringLiteral("申请表.txt"));
            EXPECT_EQ(part.data, content);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(posts.at(0).field("caption"), QStringLiteral("上传"));
    h.server->clearRequests();
}

TEST_F(EmbeddedBrowserTest, ACallAfterANavigationReachesTheNewPage)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    const PageDocument doc(h.browser);
    EXPECT_EQ(doc.call("title").value.toString(), "lookups");
    ASSERT_TRUE(h.open("/frames.html"));
    EXPECT_EQ(doc.call("title").value.toString(), "frames");
    EXPECT_EQ(doc.call("getValue", {byId("where")}).value.toString(), "top");

    // Back and reload keep the browser busy until the page is complete again.
    h.browser->goBack();
    EXPECT_TRUE(h.browser->isBusy());
    ASSERT_TRUE(pageWait(*h.browser, 10));
    EXPECT_EQ(doc.call("title").value.toString(), "lookups");
    ASSERT_TRUE(doc.call("setValue", {byId("user"), "changed"}).ok);
    h.browser->reload();
    ASSERT_TRUE(pageWait(*h.browser, 10));
    EXPECT_EQ(doc.call("getValue", {byId("user")}).value.toString(), "u0");

    // A jump within the page leaves the browser idle and the page as it was.
    h.browser->navigate(h.server->url("/lookups.html#notes"));
    ASSERT_TRUE(pageWait(*h.browser, 10));
    EXPECT_FALSE(h.browser->isBusy());
    EXPECT_EQ(doc.call("getValue", {byId("user")}).value.toString(), "u0");

    // A page that lost the library (or never got it) gets it again with the call.
    ASSERT_TRUE(h.open("/library_removed.html"));
    const JsResult again = doc.call("getValue", {byId("user")});
    EXPECT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.value.toString(), "still here");

    // An address without a scheme opens as the old control opened it.
    h.browser->navigate(QStringLiteral("127.0.0.1:%1/frame_a.html").arg(h.server->port()));
    ASSERT_TRUE(pageWait(*h.browser, 10));
    EXPECT_EQ(h.browser->locationName(), "frame a");
}

TEST_F(EmbeddedBrowserTest, CallsOnACrashedPageFailAtOnceUntilTheNextLoad)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    h.browser->navigate(QStringLiteral("chrome://crash"));
    EXPECT_FALSE(pageWait(*h.browser, 1));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(h.call("title").ok);
    EXPECT_FALSE(h.call("getValue", {byId("user")}).ok);
    EXPECT_LT(clock.elapsed(), 500);
    ASSERT_TRUE(h.open("/lookups.html"));
    EXPECT_EQ(h.valueOf("user"), "u0");
}

TEST_F(EmbeddedBrowserTest, CallTime)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    constexpr int calls = 100;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < calls; ++i)
        ASSERT_TRUE(h.call("getValue", {byKey("INPUT", "username")}).ok);
    const double perCall = double(clock.elapsed()) / calls;
    RecordProperty("ms_per_call", QString::number(perCall, 'f', 2).toStdString());
    std::printf("[          ] %.2f ms per library call\n", perCall);
    EXPECT_LT(perCall, 50.0);
}

// How the latest load of the top document ended, and how many began: what decides whether a
// page may be filled and whether a submission was answered.
TEST_F(EmbeddedBrowserTest, LastLoadTellsHowThePageLoadEnded)
{
    h.server->setResponse("/error500", HttpResponse::html("<html><body><form><input id=x></form></body></html>", 500));
    h.server->setResponse("/missing", HttpResponse::html("<html><body>not here</body></html>", 404));
    h.server->hang("/never");
    // A port of this machine on which nothing listens: the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/form.html").arg(closed.serverPort());
    closed.close();

    const struct {
        const char* what;
        QString address;
        PageLoad::Status status;
        int httpStatus;
    } cases[] = {
        {"a page that loads", h.server->url("/lookups.html"), PageLoad::Status::Succeeded, 0},
        {"an HTTP error status with a page", h.server->url("/error500"), PageLoad::Status::Failed, 500},
        {"not found", h.server->url("/missing"), PageLoad::Status::Failed, 404},
        {"connection refused", refused, PageLoad::Status::Failed, 0},
        {"no answer within the limit", h.server->url("/never"), PageLoad::Status::Stopped, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = h.browser->loadsStarted();
        h.browser->navigate(c.address);
        pageWait(*h.browser, 2);
        waitUntil([&] { return h.browser->lastLoad().status != PageLoad::Status::Loading; }, 3000);
        EXPECT_EQ(h.browser->loadsStarted(), before + 1);
        const PageLoad load = h.browser->lastLoad();
        EXPECT_EQ(load.status, c.status) << load.error.toStdString();
        EXPECT_EQ(load.httpStatus, c.httpStatus);
        if (c.status == PageLoad::Status::Failed && !c.httpStatus)
            EXPECT_FALSE(load.error.isEmpty());
    }
}
