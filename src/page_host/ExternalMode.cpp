#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>

#include "main_window/FFill.h"
#include "sites/SiteIndex.h"

namespace ffill {

bool isExternalMode(const FFill& w)
{
    return (w.ChIE && w.ChIE->isChecked()) || (w.CmbCustm && w.CmbCustm->currentIndex() == kExternalOnlySite);
}

bool ExternalMode::OpenExternalIePage(int, bool)
{
    // The external browser is not driven yet: no window is found, so none is bound.
    return false;
}

} // namespace ffill
