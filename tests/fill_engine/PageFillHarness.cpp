#include "PageFillHarness.h"

#include <gtest/gtest.h>

#include "common/Waits.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"

namespace ffill::test {

namespace {

PageFillHarness* instance = nullptr;

class HarnessEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!instance)
            return;
        delete instance->browser;
        delete instance->view;
        delete instance->server;
        delete instance;
        instance = nullptr;
        WaitSeconds(0.2);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HarnessEnvironment);

} // namespace

PageFillHarness& PageFillHarness::get()
{
    if (!instance) {
        instance = new PageFillHarness;
        instance->server = new LoopbackServer;
        instance->server->start();
        instance->server->addEchoPage();
        instance->view = new QWebEngineView;
        instance->view->resize(1000, 800);
        instance->browser = new EmbeddedBrowser(instance->view);
        instance->view->show();
        instance->view->activateWindow();
        waitUntil([] { return instance->view->isVisible(); }, 5000);
    }
    return *instance;
}

bool PageFillHarness::open(const QString& path)
{
    browser->navigate(server->url(path));
    return pageWait(*browser, 15) && browser->locationUrl() == server->url(path);
}

HttpRequest PageFillHarness::submit()
{
    server->clearRequests();
    browser->call({}, QStringLiteral("click"), {Locator::byId(QStringLiteral("send"))});
    if (!server->waitForRequest(QStringLiteral("/echo"), 10000))
        return {};
    pageWait(*browser, 10);
    return server->requestsTo(QStringLiteral("/echo")).constLast();
}

PageFillContext PageFillHarness::context(int site, int siteParam) const
{
    PageFillContext c;
    c.browser = browser;
    c.document = PageDocument(browser);
    c.site = site;
    c.siteParam = siteParam;
    return c;
}

QString PageFillHarness::valueOf(const QString& id, const FramePath& frame)
{
    return browser->call(frame, QStringLiteral("getValue"), {Locator::byId(id)}).value.toString();
}

bool PageFillHarness::checked(const QString& id)
{
    return browser->call({}, QStringLiteral("getChecked"), {Locator::byId(id)}).value.toBool();
}

PageFillRow scriptRow(const QString& kind, const QString& keyType, const QString& ident, const QString& ordinal,
                      const QString& value, const QString& groupOrdinal)
{
    PageFillRow r;
    r.kind = kind;
    r.keyType = keyType;
    r.ident = ident;
    r.ordinal = ordinal;
    r.value = value;
    r.groupOrdinal = groupOrdinal;
    return r;
}

} // namespace ffill::test
