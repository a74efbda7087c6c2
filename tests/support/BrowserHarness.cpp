#include "support/BrowserHarness.h"

#include "common/Waits.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "support/ProgramWide.h"

namespace ffill::test {

BrowserHarness& BrowserHarness::get()
{
    return programWide<BrowserHarness>([] { return new BrowserHarness; });
}

BrowserHarness::BrowserHarness()
{
    server = new LoopbackServer;
    server->start();
    server->addEchoPage();
    view = new QWebEngineView;
    view->resize(1000, 800);
    browser = new EmbeddedBrowser(view);
    view->show();
    view->activateWindow();
    waitUntil([this] { return view->isVisible(); }, 5000);
}

BrowserHarness::~BrowserHarness()
{
    delete browser;
    delete view;
    delete server;
}

bool BrowserHarness::open(const QString& path)
{
    browser->navigate(server->url(path));
    return pageWait(*browser, 15) && browser->locationUrl() == server->url(path);
}

JsResult BrowserHarness::call(const QString& function, const QJsonArray& args, const FramePath& frame, int timeoutMs)
{
    return browser->call(frame, function, args, timeoutMs);
}

QString BrowserHarness::valueOf(const QString& id, const FramePath& frame)
{
    return call(QStringLiteral("getValue"), {Locator::byId(id)}, frame).value.toString();
}

bool BrowserHarness::checked(const QString& id, const FramePath& frame)
{
    return call(QStringLiteral("getChecked"), {Locator::byId(id)}, frame).value.toBool();
}

HttpRequest BrowserHarness::submit()
{
    server->clearRequests();
    browser->call({}, QStringLiteral("click"), {Locator::byId(QStringLiteral("send"))});
    if (!server->waitForRequest(QStringLiteral("/echo"), 10000))
        return {};
    pageWait(*browser, 10);
    return server->requestsTo(QStringLiteral("/echo")).constLast();
}

} // namespace ffill::test
