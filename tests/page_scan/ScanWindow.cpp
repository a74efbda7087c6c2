#include "page_scan/ScanWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "script_editor/ScriptGrid.h"

namespace ffill::test {

namespace {

ScanWindow* instance = nullptr;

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

ScanWindow& ScanWindow::get()
{
    if (!instance) {
        instance = new ScanWindow;
        instance->server = new LoopbackServer;
        instance->server->start();
        UiOptions options;
        options.presets = {instance->server->url(QStringLiteral("/scan_form.html"))};
        instance->ui = new UiDriver(options);
        instance->ui->start();
    }
    instance->settle();
    return *instance;
}

void ScanWindow::open(const QString& path)
{
    Dispatcher::setText(w().CmbUrls, server->url(path));
    Dispatcher::press(w().CmdOpen);
}

void ScanWindow::settle()
{
    FFill& window = w();
    window.FillRunning = false;
    window.TryRunning = false;
    window.AutoRunActive = false;
    {
        const QSignalBlocker blockSite(window.CmbCustm);
        window.CmbCustm->setCurrentIndex(0);
        const QSignalBlocker blockExternal(window.ChIE);
        window.ChIE->setChecked(false);
        const QSignalBlocker blockFrames(window.ChFrames);
        window.ChFrames->setChecked(false);
    }
    window.CmdUpdate->setEnabled(false);
    window.MS->SetRows(1);
    ui->clearTrace();
}

void ScanWindow::clickItem(const QString& list, int row)
{
    ui->select(list, row);
}

} // namespace ffill::test
