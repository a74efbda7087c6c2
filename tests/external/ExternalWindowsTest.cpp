// The external browser's windows as the user meets them: the target page found by its whole
// address (query included) while other pages of the same site are open, a log-in made in the
// page kept by 初始化表单 in the page's own tab (and over the restart when that tab is gone), and
// the browser's windows beside the program's strip, never over it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QUrlQuery>

#include "common/Processes.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/StatusBar.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "window_automation/X11Windows.h"
#include "ExternalBrowserControl.h"
#include "support/ConfigLoad.h"
#include "support/OfficeWindow.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"

namespace ffill {
namespace {

using test::HttpRequest;
using test::HttpResponse;
using test::textCell;

// A form of a name field and a submit button posting to `action`.
QString formPage(const QString& title, const QString& action)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
                          "<form method=\"post\" action=\"%2\"><input id=\"name\" name=\"name\">"
                          "<input type=\"submit\" id=\"send\" value=\"提交\"></form></body></html>")
        .arg(title, action);
}

HttpResponse plainPage(const QString& title)
{
    return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                                             "</head><body><p>%1</p></body></html>").arg(title));
}

class ExternalWindowsTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow(QStringLiteral("/ext_form.html")));
        ASSERT_TRUE(window->startWithOffice());
    }
    void SetUp() override
    {
        // Unticking "外置IE" ticks "不打开网页": it goes first.
        beginOnIdleWindow({"ChIE", "ChAuto", "ChNoOpen"});
        if (externalBrowserRunning(win()))
            externalBrowserOf(win()).end();
    }

    // The user types the address and ticks "外置IE" (the browser starts on it), then presses
    // Enter in the address box.
    static void openExternally(const QString& address)
    {
        test::typeAddress(*ui, address);
        ui->answer("ok");
        ui->setChecked("ChIE", true);
        ASSERT_TRUE(win().ChIE->isChecked());
        ui->type("CmbUrls", "\r");
        ASSERT_TRUE(win().ExternalIE) << "no external window was bound";
    }

    // The user loads a script of the name field and the submit button, initialises the page,
    // chooses a workbook of `names` and runs every record.
    static void runRecords(const QStringList& names)
    {
        FFill& w = win();
        w.MS->SetRows(1);
        test::loadScriptByUser(*ui, {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"),
                                     QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")},
                               test::StoredAddress::NoneSelected);
        ui->click("CmdInit");
        ASSERT_EQ(w.List1->count(), 1);
        QList<test::CellInput> cells = {textCell(1, 1, "姓名")};
        for (int i = 0; i < names.size(); ++i)
            cells << textCell(i + 2, 1, names[i]);
        chooseWorkbook(make(QStringLiteral("windows-%1.xlsx").arg(names.first()), cells));
        ui->clearTrace();
        ui->setChecked("ChAuto", true);
        ASSERT_TRUE(w.CmdFill->isEnabled());
        ui->click("CmdFill");
    }

    static QStringList namesPostedTo(const test::LoopbackServer& at, const QString& path)
    {
        QStringList names;
        for (const HttpRequest& post : at.requestsTo(path)) {
            if (post.method == "POST")
                names << post.field("name");
        }
        return names;
    }

    // `count` names of one kind (the workbook of a run is named after its first).
    static QStringList namesOf(const QString& kind, int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << kind + QString::number(i);
        return names;
    }
};

// An address with a 9 in its port and in its path, while the browser shows another page of the
// same site (the program's window) and the user opened a third one: 打开网页 opens the form in
// a window of its own and binds it (the program's earlier window gives way to it, the user's
// stays), and the run fills and posts it.
TEST_F(ExternalWindowsTest, AnAddressWithNinesIsOpenedBesideOtherPagesOfTheSameSite)
{
    FFill& w = win();
    test::LoopbackServer site;
    for (quint16 port = 29090; port < 29190 && !site.start(port); ++port) {
    }
    ASSERT_TRUE(site.port() >= 29090 && site.port() < 29190) << "no free port with a 9";
    const QString index = site.url(QStringLiteral("/shop9/index.html"));
    const QString other = site.url(QStringLiteral("/shop9/list9.html"));
    const QString form = site.url(QStringLiteral("/shop9/add9/form.html"));
    site.setResponse(QStringLiteral("/shop9/index.html"), plainPage(QStringLiteral("首页")));
    site.setResponse(QStringLiteral("/shop9/list9.html"), plainPage(QStringLiteral("列表")));
    site.setResponse(QStringLiteral("/shop9/add9/form.html"),
                     HttpResponse::html(formPage(QStringLiteral("新增"), QStringLiteral("/shop9/add9/post"))));
    site.setResponse(QStringLiteral("/shop9/add9/post"), plainPage(QStringLiteral("已保存")));

    openExternally(index);
    ASSERT_EQ(w.ExternalIE->locationUrl(), index);
    ExternalBrowser& browser = externalBrowserOf(w);
    test::openWindowAsUser(browser, other);
    ASSERT_TRUE(waitUntil([&] { return test::pageWindows(browser).contains(other); }, 10000));

    ui->clearTrace();
    test::typeAddress(*ui, form);
    ui->click("CmdOpen");
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_EQ(w.ExternalIE->locationUrl(), form);
    EXPECT_EQ(w.PageBrowser.data(), w.ExternalIE.data());
    EXPECT_EQ(boxTexts(), QStringList{});
    QStringList windows = test::pageWindows(browser);
    windows.sort();
    EXPECT_EQ(windows, QStringList({form, other})) << "the program's window gave way, the user's stayed";

    runRecords({QStringLiteral("九甲"), QStringLiteral("九乙")});
    EXPECT_EQ(namesPostedTo(site, QStringLiteral("/shop9/add9/post")), QStringList({"九甲", "九乙"}));
    EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(2, 2)});
}

// A form behind a log-in: the browser's window for it shows the log-in page, which 初始化表单
// names as such. The user logs in in the page and at once initialises the form, which is read in
// that window. Once no window shows the form any more, 初始化表单 starts the browser afresh: it
// shows the form logged in, with the session cookie and the lasting one.
TEST_F(ExternalWindowsTest, ALogInMadeInThePageHoldsInItsWindowAndOverTheRestartOnceNoWindowShowsTheForm)
{
    FFill& w = win();
    const QString form = server->url(QStringLiteral("/members/form.html"));
    const QString login = server->url(QStringLiteral("/members/login.html"));
    const auto loggedIn = [](const HttpRequest& request) {
        const QByteArray cookies = request.header("Cookie");
        return cookies.contains("sid=s-ok") && cookies.contains("keep=k-ok");
    };
    server->setHandler(QStringLiteral("/members/form.html"), [&](const HttpRequest& request) {
        if (loggedIn(request))
            return HttpResponse::html(formPage(QStringLiteral("会员表单"), QStringLiteral("/members/post")));
        return HttpResponse{302, {{"Location", "/members/login.html"}}, {}};
    });
    server->setResponse(QStringLiteral("/members/login.html"),
                        HttpResponse::html(QStringLiteral(
                            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>登录</title></head><body>"
                            "<form method=\"post\" action=\"/members/login\"><input id=\"user\" name=\"user\">"
                            "<input type=\"password\" id=\"pass\" name=\"pass\">"
                            "<input type=\"submit\" id=\"enter\" value=\"登录\"></form></body></html>")));
    // A session cookie and one that lasts an hour, then the form.
    server->setResponse(QStringLiteral("/members/login"),
                        HttpResponse{302,
                                     {{"Set-Cookie", "sid=s-ok; Path=/"},
                                      {"Set-Cookie", "keep=k-ok; Max-Age=3600; Path=/"},
                                      {"Location", "/members/form.html"}},
                                     {}});

    openExternally(form);
    PageBrowser* page = w.ExternalIE;
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == login && !page->isBusy(); }, 10000));

    // Not logged in yet: the page the form answered with is named.
    ui->clearTrace();
    ui->click("CmdInit");
    EXPECT_EQ(boxTexts(), QStringList{"information|" + QString(kExternalLoginPage).arg(login).replace("\r\n", "\n")});
    EXPECT_EQ(ui->beeps(), 0);
    EXPECT_EQ(w.List1->count(), 0);

    // The user logs in in the window, and initialises the form as soon as it shows.
    page = w.ExternalIE;
    ASSERT_TRUE(page && page->isAlive());
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == login && !page->isBusy(); }, 10000));
    page->call({}, "setValue", {Locator::byId("user"), QStringLiteral("会员")});
    page->call({}, "setValue", {Locator::byId("pass"), QStringLiteral("secret")});
    page->call({}, "click", {Locator::byId("enter")});
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == form && !page->isBusy(); }, 10000));
    server->clearRequests();
    ui->clearTrace();
    ui->click("CmdInit");
    EXPECT_EQ(boxTexts(), QStringList{});
    EXPECT_EQ(w.ExternalIE.data(), page) << "read in the window that shows the form";
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(server->requestsTo(QStringLiteral("/members/form.html")).isEmpty()) << "the page was not loaded again";

    // The user goes on to another page in that window: no window shows the form any more.
    const QString other = server->url(QStringLiteral("/members/other.html"));
    server->setResponse(QStringLiteral("/members/other.html"), plainPage(QStringLiteral("别页")));
    page->navigate(other);
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == other && !page->isBusy(); }, 10000));
    ui->clearTrace();
    ui->click("CmdInit");

    EXPECT_EQ(boxTexts(), QStringList{});
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_NE(w.ExternalIE.data(), page) << "a window of the restarted browser";
    EXPECT_EQ(w.ExternalIE->locationUrl(), form);
    EXPECT_EQ(w.List1->count(), 1) << "the form's own fields were scanned";
    const QList<HttpRequest> asked = server->requestsTo(QStringLiteral("/members/form.html"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(loggedIn(asked.last())) << asked.last().header("Cookie").toStdString();
    EXPECT_TRUE(server->requestsTo(QStringLiteral("/members/login.html")).isEmpty());
}

// A site that routes by its query: its start page index.php?route=/ is shown, then 打开网页
// on its form index.php?route=/table/change&db=d&table=t (the same path) opens the form, and
// 初始化表单 scans the form, not the start page; the run enters every record once. After the
// run, whose last answer stands at another query, 打开网页 shows the form again.
TEST_F(ExternalWindowsTest, AnAddressThatDiffersOnlyInItsQueryIsAnotherPage)
{
    FFill& w = win();
    const QString start = server->url(QStringLiteral("/db9/index.php?route=/"));
    const QString form = server->url(QStringLiteral("/db9/index.php?route=/table/change&db=d&table=t"));
    server->setHandler(QStringLiteral("/db9/index.php"), [](const HttpRequest& request) {
        const QUrlQuery query(request.query);
        const QString route = query.queryItemValue(QStringLiteral("route"), QUrl::FullyDecoded);
        if (request.method == "POST")
            return plainPage(QStringLiteral("已插入"));
        if (route == QLatin1String("/table/change") && query.queryItemValue(QStringLiteral("table")) == QLatin1String("t"))
            return HttpResponse::html(formPage(QStringLiteral("插入"), QStringLiteral("index.php?route=/table/replace")));
        // The start page has a form of its own: a search and a language.
        return HttpResponse::html(QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>首页</title></head><body>"
            "<form method=\"get\" action=\"index.php\"><input name=\"route\" value=\"/search\">"
            "<input id=\"q\" name=\"q\"><input id=\"lang\" name=\"lang\">"
            "<input type=\"submit\" value=\"查找\"></form></body></html>"));
    });

    openExternally(start);
    ASSERT_EQ(w.ExternalIE->locationUrl(), start);
    ExternalBrowser& browser = externalBrowserOf(w);

    ui->clearTrace();
    test::typeAddress(*ui, form);
    ui->click("CmdOpen");
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_EQ(w.ExternalIE->locationUrl(), form);
    EXPECT_EQ(boxTexts(), QStringList{});
    EXPECT_EQ(test::pageWindows(browser), QStringList{form}) << "the start page's window gave way";

    const QStringList names = namesOf(QStringLiteral("路由"), 3);
    runRecords(names);
    EXPECT_EQ(namesPostedTo(*server, QStringLiteral("/db9/index.php")), names);
    EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(3, 3)});

    ui->clearTrace();
    ui->click("CmdOpen");
    ASSERT_TRUE(w.ExternalIE);
    EXPECT_EQ(w.ExternalIE->locationUrl(), form);
    EXPECT_EQ(test::pageWindows(browser), QStringList{form});
}

// A page that keeps its log-in in the tab's own storage (sessionStorage): the user logs in in
// the browser's window, then 初始化表单 reads the form in that tab and the run enters 8 records,
// each once, without the log-in page coming back.
TEST_F(ExternalWindowsTest, ALogInKeptInTheTabsStorageHoldsForTheFormAndTheRun)
{
    FFill& w = win();
    const QString form = server->url(QStringLiteral("/tab/form.html"));
    const QString login = server->url(QStringLiteral("/tab/login.html"));
    // Without the tab's token the form page goes to the log-in page before it shows anything.
    const QString guard = QStringLiteral(
        "<script>if (sessionStorage.getItem('token') !== 't-ok') location.replace('/tab/login.html');</script>");
    QString formHtml = formPage(QStringLiteral("标签页表单"), QStringLiteral("/tab/post"));
    formHtml.replace(QStringLiteral("</title>"), QStringLiteral("</title>") + guard);
    server->setResponse(QStringLiteral("/tab/form.html"), HttpResponse::html(formHtml));
    server->setResponse(QStringLiteral("/tab/login.html"),
                        HttpResponse::html(QStringLiteral(
                            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>登录</title></head><body>"
                            "<form id=\"login\"><input id=\"user\" name=\"user\">"
                            "<input type=\"password\" id=\"pass\" name=\"pass\">"
                            "<input type=\"submit\" id=\"enter\" value=\"登录\"></form><script>"
                            "document.getElementById('login').onsubmit = function () {"
                            "  sessionStorage.setItem('token', 't-ok'); location.href = '/tab/form.html'; return false; };"
                            "</script></body></html>")));
    server->setResponse(QStringLiteral("/tab/post"), plainPage(QStringLiteral("已保存")));

    openExternally(form);
    PageBrowser* page = w.ExternalIE;
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == login && !page->isBusy(); }, 10000));
    page->call({}, "setValue", {Locator::byId("user"), QStringLiteral("会员")});
    page->call({}, "setValue", {Locator::byId("pass"), QStringLiteral("secret")});
    page->call({}, "click", {Locator::byId("enter")});
    ASSERT_TRUE(waitUntil([&] { return page->locationUrl() == form && !page->isBusy(); }, 10000));

    const QStringList names = namesOf(QStringLiteral("标签"), 8);
    runRecords(names);
    EXPECT_EQ(w.ExternalIE.data(), page) << "the tab of the log-in serves the run";
    EXPECT_EQ(namesPostedTo(*server, QStringLiteral("/tab/post")), names);
    EXPECT_EQ(boxTextsButTip(), QStringList{test::runCompletedBox(8, 8)});
}

// The browser's windows once 打开网页 has opened the page: every one of them lies beside the
// program's strip (the screen above it), so that the strip's controls stay in sight; the status
// bar shows the external page's title and address.
TEST_F(ExternalWindowsTest, TheBrowsersWindowsLeaveTheStripInSight)
{
    FFill& w = win();
    const QString form = server->url(QStringLiteral("/ext_form.html"));
    openExternally(form);
    ASSERT_EQ(w.ExternalIE->locationUrl(), form);
    // A second window the program opens lies there too.
    ui->click("CmdInit");
    ASSERT_EQ(w.List1->count(), 1);

    const QList<pid_t> processes =
        findProcessesWithArgument(QStringLiteral("--user-data-dir=") + externalBrowserOf(w).profileDir());
    const auto browserWindows = [&] {
        QList<QRect> rects;
        for (WindowHandle window : topLevelWindows()) {
            const QRect rect = windowRect(window);
            if (windowViewable(window) && rect.width() > 100 && rect.height() > 100
                && processes.contains(windowProcessId(window)))
                rects << rect;
        }
        return rects;
    };
    const QRect strip = w.frameGeometry();
    ASSERT_TRUE(waitUntil([&] {
        const QList<QRect> rects = browserWindows();
        return !rects.isEmpty() && std::none_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.intersects(strip); });
    }, 10000)) << "the browser's windows cover the strip " << strip.top();
    for (const QRect& rect : browserWindows())
        EXPECT_GE(rect.width(), strip.width() / 2) << "sized to the screen";
    for (const char* control : {"CmbUrls", "CmdOpen", "CmdInit", "List1", "CmdTest", "CmdConfirm", "CmdFill"}) {
        auto* widget = w.findChild<QWidget*>(QString::fromLatin1(control));
        ASSERT_TRUE(widget) << control;
        EXPECT_TRUE(widget->isVisible()) << control;
    }

    const JsResult title = w.ExternalIE->call({}, QStringLiteral("title"));
    ASSERT_TRUE(title.ok);
    ASSERT_FALSE(title.value.toString().isEmpty());
    EXPECT_TRUE(waitUntil([&] {
        return w.SB->panelText(StatusBar::kAddressPanel) == form
               && w.SB->panelText(StatusBar::kTitlePanel) == title.value.toString();
    }, 5000)) << w.SB->panelText(StatusBar::kTitlePanel).toStdString() << " "
              << w.SB->panelText(StatusBar::kAddressPanel).toStdString();
}

} // namespace
} // namespace ffill
