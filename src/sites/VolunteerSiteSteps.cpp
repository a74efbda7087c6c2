// The steps of the two volunteer-registration sites (3 and 7) after their page was opened:
// the data-source template on the desktop, the data source switched to it when none is
// chosen, the automatic configuration from the program folder and the page's initialisation.
// File and workbook steps that fail are passed over without a message.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/SafeFile.h"
#include "configuration/ConfigCommands.h"
#include "data_source/SourceSwitch.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteAddress.h"
#include "sites/SiteIndex.h"
#include "sites/Sites.h"

namespace ffill {

void Sites::volunteerSiteSteps(int site)
{
    if (site == kProvincialVolunteerSite)
        applySiteColumnWidths(*w.MS, site);
    // These sites work in the embedded browser only.
    Dispatcher::setChecked(w.ChIE, false);
    w.ChIE->setEnabled(false);

    // The station's data-source template, copied once: a copy the user has filled is kept.
    const QString copy = QDir(w.DesktopDir).filePath(volunteerTemplateCopyName(site, chosenStationCode()));
    if (!QFileInfo::exists(copy))
        copyFileSafely(QDir(w.AppPath).filePath(volunteerTemplateName(site, chosenStationCode())), copy);
    // It becomes the data source only when no existing workbook is chosen.
    if (!QFileInfo(w.LXls->text()).isFile()) {
        w.LXls->setText(copy);
        w.TPassword->clear();
        w.CmdUpRows->setEnabled(!tag(w.CmdUpRows).isEmpty());
    }
    if (site == kVolunteerSite)
        w.CmbParams->show();
    takeChosenSource(w);

    // The site's own script, loaded without a dialog while the script is empty.
    w.configCommands->loadAutomaticConfiguration();
    if (w.MS->Rows() > 1)
        w.CmdTry->setEnabled(true);
    Dispatcher::press(w.CmdInit);
}

} // namespace ffill
