#include "sites/Sites.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "sites/SiteIndex.h"

namespace ffill {

Sites::Sites(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmbCustm, [this](Origin) { CmbCustm_Click(); });
    Dispatcher::connectClick(w.CmbParams, [this](Origin) { CmbParams_Click(); });
}

void Sites::CmbCustm_Click()
{
    w.LastLoginName.clear();
    w.SameLoginCount = 0;
    if (w.CmbCustm->currentIndex() != 0)
        return;  // the customised sites apply their defaults here (their own handlers)

    // Generic mode: changes nothing but the frame controls, and opens a page only when the
    // address combo still shows the placeholder "通用".
    if (w.CmbUrls->currentText() == QStringLiteral("通用"))
        Dispatcher::setListIndex(w.CmbUrls, 0);
    w.TFrames->setEnabled(true);
    w.CmdGetFrame->setEnabled(true);
    w.UpDF->setEnabled(true);
    Messages::beep();
}

bool Sites::isUserChoice() const
{
    // The user's own pick: the combo is shown and has the focus. During start-up nothing has
    // the focus, so a choice made there opens nothing.
    return !w.CmbParams->isHidden() && Dispatcher::isUserAction(w.CmbParams);
}

void Sites::CmbParams_Click()
{
    const bool volunteerSite = w.CmbCustm->currentIndex() == kVolunteerSite;
    if (isUserChoice()) {
        if (volunteerSite) {
            QString address = w.CmbCustm->itemText(kVolunteerSite);
            const int star = address.indexOf(QLatin1Char('*'));
            if (star >= 0)
                address.replace(star, 1, w.CmbParams->currentText());
            Dispatcher::setText(w.CmbUrls, address);
        }
        Dispatcher::press(w.CmdOpen);
    }
    if (volunteerSite) {
        Dispatcher::setListIndex(w.CmbVol, w.CmbParams->currentIndex());
        w.CmbVol->setVisible(true);
    } else {
        w.CmbVol->setVisible(!w.CmbParams->isHidden());
    }
}

} // namespace ffill
