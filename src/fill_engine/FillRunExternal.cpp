#include "fill_engine/FillRunExternal.h"

#include <QComboBox>

#include "main_window/FFill.h"
#include "page_host/PageHost.h"

namespace ffill {

void restartExternalBrowser(FFill& w)
{
    if (w.pageHost)
        w.pageHost->externalMode().OpenExternalIePage(w.CmbCustm->currentIndex(), true);
}

} // namespace ffill
