// "外置IE": switching between the embedded browser and the external browser window.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageHost.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {
const QString kExternalWarning = QStringLiteral(
    "仅在内置浏览器无法打开或者使用该网页时，方有必要启用本功能!\r\n"
    "启用本功能，将强制关闭所有打开的IE窗口！\r\n"
    "并且不要人工主动关闭该网页，程序会自动关闭该网页。\r\n"
    "如果高版本的IE失效，请尝试IE8下使用。");
const QString kNoExternalBrowser = QStringLiteral("本机未安装IE浏览器，无法使用本功能!");
// The pause after the external browser was started again.
constexpr double kAfterStartSeconds = 3;
} // namespace

void PageHost::ChIE_Click()
{
    if (w.CmbCustm->currentIndex() == kProvincialVolunteerSite && w.ChIE->isChecked()) {
        Dispatcher::setChecked(w.ChIE, false);
        Messages::beep();
    }
    if (isExternalMode(w)) {
        // A configuration being loaded sets the box itself and carries on alone.
        if (!tag(w.CmdLoad).isEmpty())
            return;
        if (externalBrowserInstalled()) {
            if (Messages::show(kExternalWarning, MsgIcon::Information, MsgButtons::OkCancel) != MsgAnswer::Ok)
                Dispatcher::setChecked(w.ChIE, false);
        } else {
            Messages::show(kNoExternalBrowser, MsgIcon::Critical);
            Dispatcher::setChecked(w.ChIE, false);
        }
    }
    if (isExternalMode(w)) {
        setTag(w.CmdUpRows, QString());
        // Docked first, so that the browser's window is placed above the strip.
        external_.dockMainWindow();
        if (!w.ChNoOpen->isChecked()) {
            // Only the browser that the program started is ended, never one of the user's; the
            // end waits until it has closed.
            endExternalBrowser(w);
            startExternalBrowser(w);
            WaitSeconds(kAfterStartSeconds);
        }
        resetPageAndScript(PageReset::forExternalSwitch());
        return;
    }
    bindEmbeddedBrowser();
    external_.undockMainWindow();
    Dispatcher::setChecked(w.ChNoOpen, true);
}

void PageHost::bindEmbeddedBrowser()
{
    // Page commands no longer go to an external window.
    if (w.PageBrowser != w.WBBrowser)
        w.PageBrowser = w.WBBrowser;
    if (w.PageDocument.browser() != w.WBBrowser)
        w.PageDocument = PageDocument(w.WBBrowser);
}

void PageHost::leaveExternalOnlySite()
{
    if (isExternalMode(w)) {
        external_.dockMainWindow();
        return;
    }
    bindEmbeddedBrowser();
    external_.undockMainWindow();
}

} // namespace ffill
