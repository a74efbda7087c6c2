#include "fill_engine/FillRunAutoBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "sites/SiteIndex.h"

namespace ffill {

void ChAuto_Click(FFill& w)
{
    const bool ticked = w.ChAuto->isChecked();
    // An auto-submit run keeps the box ticked, whoever unticks it. Ticking it again runs this
    // handler once more, which does the rest.
    if (!ticked && w.AutoRunActive) {
        Dispatcher::setChecked(w.ChAuto, true);
        return;
    }
    // A running try-fill or fill keeps the buttons and the counts as they are.
    if (w.TryRunning || w.FillRunning)
        return;

    if (ticked) {
        w.CmdFill->setEnabled(true);
        w.CmdSubmit->setEnabled(false);
        w.CmdNext->setEnabled(false);
        w.CmdTry->setEnabled(false);
        w.ChCode->setEnabled(true);
    } else {
        // Filling by hand needs a record loaded by a try-fill first.
        w.CmdFill->setEnabled(!tag(w.CmdTry).isEmpty());
        w.CmdSubmit->setEnabled(false);
        w.CmdNext->setEnabled(false);
        w.CmdTry->setEnabled(true);
    }
    const bool volunteerSite = w.CmbCustm->currentIndex() == kVolunteerSite;
    if (!ticked || volunteerSite) {
        w.ChCode->setEnabled(false);
        Dispatcher::setChecked(w.ChCode, false);
    }
    if (volunteerSite) {
        Dispatcher::setChecked(w.ChIE, false);
        w.ChIE->setEnabled(false);
    }
    w.SubmitOkCount = 0;
    w.SubmitFailCount = 0;
}

} // namespace ffill
