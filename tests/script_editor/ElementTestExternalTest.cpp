// The element tests in the external browser mode, with two further browser windows standing in
// for the external browser's windows: the radio test treats every matching window, the submit
// test presses the INPUT first and the BUTTON only when the INPUT did nothing.
#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWebEngineView>

#include "ElementTestWindow.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "script_editor/ElementTestFrame.h"
#include "script_editor/ScriptEditor.h"

using namespace ffill;
using namespace ffill::test;

namespace {

struct ExternalWindow {
    std::unique_ptr<QWebEngineView> view = std::make_unique<QWebEngineView>();
    std::unique_ptr<EmbeddedBrowser> browser = std::make_unique<EmbeddedBrowser>(view.get());

    ExternalWindow()
    {
        // A hidden page runs its timers late, as a background tab does; the user's window is
        // on the screen.
        view->resize(800, 600);
        view->show();
    }
    bool open(const QString& url)
    {
        browser->navigate(url);
        return pageWait(*browser, 15, 0) && browser->locationUrl() == url;
    }
    bool checked(const QString& id)
    {
        return browser->call({}, "getChecked", {Locator::byId(id)}).value.toBool();
    }
};

class ElementTestExternal : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.setSite(0);
        const QSignalBlocker blocker(t.w().ChIE);
        t.w().ChIE->setChecked(true);
        savedPrefix = t.w().TargetUrlPrefix;
        t.w().TargetUrlPrefix = t.server->url("/elemtest_");
        setExternalWindowLister([this](FFill&) {
            return QList<PageBrowser*>{first.browser.get(), other.browser.get(), second.browser.get()};
        });
    }
    void TearDown() override
    {
        setExternalWindowLister({});
        t.w().TargetUrlPrefix = savedPrefix;
        // The stand-in windows go with this test.
        t.w().PageBrowser = t.w().WBBrowser;
        t.w().PageDocument = PageDocument(t.w().WBBrowser);
        t.settle();
    }

    ElementTestWindow& t = ElementTestWindow::get();
    ExternalWindow first, other, second;
    QString savedPrefix;
};

} // namespace

TEST_F(ElementTestExternal, RadioTestChecksTheValueInEveryMatchingWindow)
{
    ASSERT_TRUE(first.open(t.server->url("/elemtest_choices.html")));
    ASSERT_TRUE(other.open(t.server->url("/popup.html")));
    ASSERT_TRUE(second.open(t.server->url("/elemtest_choices.html")));
    t.setEntries(ElementKind::Radio, {"name=sex"}, 0);
    t.setOptions({"1", "2"}, "2");

    t.w().scriptEditor->List2_DblClick();

    EXPECT_TRUE(first.checked("sex2"));
    EXPECT_TRUE(second.checked("sex2"));
    EXPECT_EQ(t.w().PageBrowser, second.browser.get()) << "bound to the last matching window";
    EXPECT_TRUE(t.w().CmdConfirm->isEnabled());
    EXPECT_TRUE(t.w().windowState() & Qt::WindowMinimized);
}

TEST_F(ElementTestExternal, SubmitTestPressesTheButtonOnlyWhenTheInputDidNothing)
{
    struct Case {
        QString entry;
        QString target;  // where the form goes
        QString field;
        QString value;
    };
    const QString echo = "/echo";
    const QString samePage = "/elemtest_submit.html";
    const QList<Case> cases = {
        {"name=go", echo, "go", "input-go"},
        {"name=later", echo, "via", "late-input"},
        {"name=refuse", echo, "refuse", "button-refuse"},
        // The same form is back within half a second: its BUTTON is not pressed as well.
        {"name=again", samePage, "again", "input-again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        ASSERT_TRUE(first.open(t.server->url(samePage)));
        t.server->clearRequests();
        t.server->delay(echo, 400);
        t.setEntries(ElementKind::Submit, {c.entry}, 0);

        t.w().scriptEditor->List5_DblClick();
        t.ui->pump(300);

        const QList<HttpRequest> posted = t.server->requestsTo(c.target);
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted.first().field(c.field), c.value);
        EXPECT_TRUE(t.w().CmdConfirm->isEnabled());
    }
}
