#include "page_host/BrowserHarness.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "common/Waits.h"
#include "page_host/PageWait.h"

namespace ffill::test {

namespace {

BrowserHarness* instance = nullptr;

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

BrowserHarness& BrowserHarness::get()
{
    if (!instance) {
        instance = new BrowserHarness;
        instance->server = new LoopbackServer;
        instance->server->start();
        instance->server->addEchoPage();
        instance->view = new QWebEngineView;
        instance->view->resize(1000, 700);
        instance->browser = new EmbeddedBrowser(instance->view);
        instance->view->show();
        instance->view->activateWindow();
        waitUntil([] { return instance->view->isVisible(); }, 5000);
    }
    return *instance;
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

} // namespace ffill::test
