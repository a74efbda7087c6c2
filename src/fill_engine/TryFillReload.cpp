#include "fill_engine/TryFillReload.h"

#include <QCheckBox>
#include <QComboBox>

#include "main_window/FFill.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

void reloadEmbedded(FFill& w)
{
    if (!w.PageBrowser)
        return;
    w.PageBrowser->navigate(w.CmbUrls->currentText());
    pageWait(*w.PageBrowser, kTryReloadWaitSeconds);
    w.PageBrowser->stop();
}

// A new external window on the address, then the first window that shows the target page is
// bound as PageBrowser and ExternalIE once it is ready (at most 20 seconds). The external
// browser is not driven by the page host yet, so the binding stays as it is.
void reloadExternal(FFill&)
{
}

} // namespace

void reloadTargetPage(FFill& w)
{
    if (!w.ChIE->isChecked())
        reloadEmbedded(w);
    else
        reloadExternal(w);
}

} // namespace ffill
