#include "page_host/PageHost.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "page_host/PageWait.h"

namespace ffill {

PageHost::PageHost(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmdOpen, [this](Origin origin) { CmdOpen_Click(origin); });
    Dispatcher::connectClick(w.CmbUrls, [this](Origin origin) { CmbUrls_Click(origin); });
}

void PageHost::CmdOpen_Click(Origin)
{
    w.Frame1->setEnabled(true);
    w.Frame2->setEnabled(true);
    if (w.FillRunning || w.TryRunning) {
        Messages::beep();
        return;
    }
    w.XlsStartFailed = false;
    w.CmdOpen->setEnabled(false);

    if (w.PageBrowser) {
        w.PageBrowser->navigate(w.CmbUrls->currentText());
        pageWait(*w.PageBrowser, kOpenWaitSeconds);
        w.PageBrowser->stop();
    }

    // Address history: a new address (compared without letter case) is appended as typed.
    const QString address = w.CmbUrls->currentText();
    bool known = false;
    for (int i = 0; i < w.CmbUrls->count() && !known; ++i)
        known = w.CmbUrls->itemText(i).toLower() == address.toLower();
    if (!known) {
        w.CmbUrls->addItem(address);
        w.CmbUrls->setEditText(address);
    }
    w.CmdOpen->setEnabled(true);
    w.CmdGetFrame->setEnabled(true);
}

void PageHost::CmbUrls_Click(Origin)
{
    if (w.FillRunning)
        return;
    if (w.ConfigLoading) {
        const MsgAnswer answer = Messages::show(
            QStringLiteral("载入配置文件时需要自动打开目标网页吗？ 如果目标网页已经打开，则无需自动打开目标网页，否则载入的配置脚本稍候可能又会被清空的！"),
            MsgIcon::Information, MsgButtons::YesNo, Messages::kTitle, int(MsgAnswer::No));
        w.ConfigLoading = false;
        if (answer == MsgAnswer::Yes)
            Dispatcher::press(w.CmdOpen);
    } else {
        Dispatcher::press(w.CmdOpen);
    }
}

} // namespace ffill
