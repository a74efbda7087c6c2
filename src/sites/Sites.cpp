#include "sites/Sites.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/PageHost.h"
#include "sites/SiteAddress.h"
#include "sites/SiteIndex.h"
#include "sites/VolunteerDefaultsWindow.h"

namespace ffill {

Sites::Sites(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmbCustm, [this](Origin) { CmbCustm_Click(); });
    Dispatcher::connectClick(w.CmbParams, [this](Origin origin) { CmbParams_Click(origin); });
    Dispatcher::connectClick(w.CmbVol, [this](Origin origin) { CmbVol_Click(origin); });
}

void Sites::CmbCustm_Click()
{
    w.LastLoginName.clear();
    w.SameLoginCount = 0;
    const int site = w.CmbCustm->currentIndex();
    // Set before the site's steps, which may leave the site again (site 5 does).
    const int left = chosenSite_;
    chosenSite_ = site;
    if (site >= 1 && site <= 7) {
        chooseCustomisedSite(site);
        return;
    }
    chooseGenericSite();
    if (left == kExternalOnlySite)
        w.pageHost->leaveExternalOnlySite();
}

void Sites::chooseGenericSite()
{
    // Changes nothing but the frame controls, and opens a page only when the address combo
    // still shows the placeholder "通用". What an earlier site locked, hid or filled stays so.
    if (w.CmbUrls->currentText() == QStringLiteral("通用"))
        Dispatcher::setListIndex(w.CmbUrls, 0);
    w.TFrames->setEnabled(true);
    w.CmdGetFrame->setEnabled(true);
    w.UpDF->setEnabled(true);
    Messages::beep();
}

bool Sites::isUserChoice(QComboBox* combo, Origin origin) const
{
    // The user's own pick: the combo is shown and the pick came from it (it has the focus).
    // During start-up nothing has the focus, and a value set while another control has it
    // (the site combo, for one) is the program's.
    return !combo->isHidden() && (origin == Origin::User || Dispatcher::isUserAction(combo));
}

QString Sites::chosenStationCode() const
{
    return w.CmbParams->itemText(w.CmbVol->currentIndex());
}

void Sites::CmbParams_Click(Origin origin)
{
    const bool volunteerSite = w.CmbCustm->currentIndex() == kVolunteerSite;
    if (isUserChoice(w.CmbParams, origin)) {
        if (volunteerSite) {
            w.DefaultsLoaded = false;
            unloadDefaultsWindow();
            Dispatcher::setText(w.CmbUrls,
                                stationAddress(w.CmbCustm->itemText(kVolunteerSite), w.CmbParams->currentText()));
        }
        Dispatcher::press(w.CmdOpen);
    }
    // The station names follow the codes on site 7; on every site the names are shown
    // exactly when the codes are.
    if (volunteerSite)
        Dispatcher::setListIndex(w.CmbVol, w.CmbParams->currentIndex());
    w.CmbVol->setVisible(!w.CmbParams->isHidden());
}

void Sites::CmbVol_Click(Origin origin)
{
    w.LastLoginName.clear();
    w.SameLoginCount = 0;
    if (!isUserChoice(w.CmbVol, origin))
        return;
    if (w.CmbCustm->currentIndex() == kVolunteerSite) {
        w.DefaultsLoaded = false;
        unloadDefaultsWindow();
        Dispatcher::setText(w.CmbUrls, stationAddress(w.CmbCustm->itemText(kVolunteerSite), chosenStationCode()));
    }
    Dispatcher::press(w.CmdOpen);
    showDefaultsWindow();
}

void Sites::showDefaultsWindow()
{
    showVolunteerDefaults(w);
}

void Sites::hideDefaultsWindow()
{
    hideVolunteerDefaults(w);
}

void Sites::unloadDefaultsWindow()
{
    unloadVolunteerDefaults(w);
}

} // namespace ffill
