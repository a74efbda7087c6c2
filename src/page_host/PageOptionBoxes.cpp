// The page option boxes whose handlers only pass their state on.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "main_window/ControlTag.h"
#include "main_window/MainWindowHandlers.h"
#include "page_host/ExternalMode.h"
#include "main_window/FFill.h"
#include "page_host/PageHost.h"
#include "sites/SiteIndex.h"

namespace ffill {

void PageHost::ChFrames_Click()
{
    w.MultiFrameMode = w.ChFrames->checkState() != Qt::Unchecked;
}

void PageHost::ChNoOpen_Click()
{
    if (w.ChNoOpen->isChecked())
        Dispatcher::setChecked(w.ChAuto, false);
}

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
        // No external browser window can be driven: the switch is refused as when the browser
        // is missing, and the box unticked (which runs the unticked branch below).
        Messages::show(QStringLiteral("本机未安装IE浏览器，无法使用本功能!"), MsgIcon::Critical);
        if (w.ChIE->isChecked())
            Dispatcher::setChecked(w.ChIE, false);
        return;
    }
    if (w.windowHandlers)
        w.windowHandlers->MaximizeMainWindow();
    Dispatcher::setChecked(w.ChNoOpen, true);
}

} // namespace ffill
