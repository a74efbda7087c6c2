#include "support/SharedWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/Dispatcher.h"

namespace ffill::test {

SharedWindow::SharedWindow(const QString& presetPath, const Options& options)
{
    server = new LoopbackServer;
    const bool listening = server->start();
    EXPECT_TRUE(listening) << "the loopback server cannot listen";
    UiOptions driverOptions;
    if (!presetPath.isEmpty())
        driverOptions.presets = {server->url(presetPath)};
    if (options)
        options(driverOptions, *server);
    ui = new UiDriver(driverOptions);
}

SharedWindow::~SharedWindow()
{
    delete ui;
    delete server;
}

void SharedWindow::start()
{
    ui->start();
}

void SharedWindow::open(const QString& address)
{
    Dispatcher::setText(w().CmbUrls, address);
    Dispatcher::press(w().CmdOpen);
}

void SharedWindow::settle()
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
    }
    ui->clearTrace();
    ui->discardPendingAnswers();
}

} // namespace ffill::test
