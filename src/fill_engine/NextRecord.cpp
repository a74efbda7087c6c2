#include "fill_engine/NextRecord.h"
#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "fill_engine/TryFillStatus.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {
constexpr double kExternalStartSeconds = 3;
}

bool NextRecord::externalMode() const
{
    return isExternalMode(w);
}

void NextRecord::CmdNext_Click(Origin)
{
    // The bound is the sheet's last used row, so that every record can be reached also when
    // the used range starts below the first row.
    if (leadingNumber(tag(w.CmdNext)) < w.LastUsedRow)
        setTag(w.CmdNext, QString::number(w.LastUsedRow));
    w.LS->setText(recordStatusLine(w.CurRecordRow, w.UsedRowCount, w.ChNoTitle->isChecked()));

    const double bound = leadingNumber(tag(w.CmdNext));
    // CurRecordRow is the record the next fill loads: it must still lie within the bound.
    if (bound >= w.CurRecordRow && bound > w.NextRecordRow) {
        w.CmdNext->setEnabled(false);
        ++w.NextRecordRow;
        if (!w.ChNoOpen->isChecked())
            reloadPage();
        w.CmdFill->setEnabled(true);
        w.CmdTry->setEnabled(true);
    } else {
        Messages::beep();
        w.CmdNext->setEnabled(false);
    }
    w.FailReason.clear();
}

void NextRecord::reloadPage()
{
    if (externalMode()) {
        // A new window each time; the next try-fill or fill finds it.
        startExternalBrowser(w);
        pause(kExternalStartSeconds);
        return;
    }
    if (!w.PageBrowser)
        return;
    w.PageBrowser->navigate(w.CmbUrls->currentText());
    pageWait(*w.PageBrowser, kReloadWaitSeconds);
    w.PageBrowser->stop();
}

} // namespace ffill
