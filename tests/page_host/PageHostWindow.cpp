#include "page_host/PageHostWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Dispatcher.h"
#include "common/Waits.h"

namespace ffill::test {

namespace {

PageHostWindow* instance = nullptr;

class WindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (!instance)
            return;
        delete instance->ui;
        delete instance->server;
        delete instance;
        instance = nullptr;
        WaitSeconds(0.2);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

} // namespace

PageHostWindow& PageHostWindow::get()
{
    if (!instance) {
        instance = new PageHostWindow;
        instance->server = new LoopbackServer;
        instance->server->start();
        UiOptions options;
        options.presets = {instance->url(QStringLiteral("/open_plain.html"))};
        options.config.insert(QStringLiteral("sites/site6"), instance->url(QStringLiteral("/open_plain.html")));
        options.config.insert(QStringLiteral("sites/site6query"), QStringLiteral("a=1"));
        instance->ui = new UiDriver(options);
        instance->ui->start();
    }
    instance->settle();
    return *instance;
}

int PageHostWindow::pageRequestCount() const
{
    int count = 0;
    for (const HttpRequest& request : server->requests())
        count += request.path != QLatin1String("/favicon.ico");
    return count;
}

void PageHostWindow::open(const QString& address)
{
    Dispatcher::setText(w().CmbUrls, address);
    Dispatcher::press(w().CmdOpen);
}

void PageHostWindow::settle()
{
    FFill& window = w();
    window.FillRunning = false;
    window.TryRunning = false;
    window.AutoRunActive = false;
    window.ConfigLoading = false;
    {
        const QSignalBlocker blockSite(window.CmbCustm);
        window.CmbCustm->setCurrentIndex(0);
        const QSignalBlocker blockExternal(window.ChIE);
        window.ChIE->setChecked(false);
    }
    server->clearRules();
    server->clearRequests();
    ui->clearTrace();
}

} // namespace ffill::test
