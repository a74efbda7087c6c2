#include "fill_engine/TryFillReload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QPointer>

#include "main_window/FFill.h"
#include "common/Waits.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageStart.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

void reloadEmbedded(FFill& w)
{
    if (!w.PageBrowser)
        return;
    PageBrowser& browser = *w.PageBrowser;
    browser.navigate(w.CmbUrls->currentText());
    pageWait(browser, kTryReloadWaitSeconds);
    // A page still loading at the limit is stopped; one that loaded runs its start to its end.
    if (browser.isBusy())
        browser.stop();
    else
        awaitPageStart(browser, kTryStartSettleSeconds);
}

// A new external window on the address, then one walk over the windows: the newest that shows
// the target page (the one just opened) becomes PageBrowser and, once it is ready (at most
// kTryExternalReadySeconds, else it is stopped), also ExternalIE. An older window can still show
// the address while its form is gone (an answer shown inside its frame). Without such a window
// the binding stays as it was.
// Once a window is bound, the program's windows that are no longer bound are closed: a window
// per record would otherwise pile up over a long run.
void reloadExternal(FFill& w)
{
    startExternalBrowser(w);
    WaitSeconds(kTryExternalStartSeconds);
    WindowSearchRules once;
    once.onePass = true;
    once.policy = SearchPolicy::EveryWindow;
    const WindowSearchResult search = searchTargetWindows(w, [&](PageBrowser& window) {
        QPointer<PageBrowser> alive(&window);
        if (waitWindowReady(window, int(kTryExternalReadySeconds * 1000))) {
            w.PageBrowser = alive.data();
            w.ExternalIE = alive.data();
        } else if (alive) {
            alive->stop();
        }
        return true;
    }, once);
    if (search.found)
        closeReplacedWindows(w);
    if (search.found && w.PageBrowser)
        awaitPageStart(*w.PageBrowser, kTryStartSettleSeconds);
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
