#include "fill_engine/TryFillReload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

#include "main_window/FFill.h"
#include "common/Waits.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageStart.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

// The wait for a page being loaded: a page still loading at the limit is stopped; one that
// loaded runs its start to its end.
void awaitLoadAndStart(PageBrowser& browser)
{
    QPointer<PageBrowser> alive(&browser);
    pageWait(browser, kTryReloadWaitSeconds);
    if (!alive)
        return;
    if (alive->isBusy())
        alive->stop();
    else
        awaitPageStart(*alive);
}

void reloadIn(PageBrowser& browser, const QString& address)
{
    browser.navigate(address);
    awaitLoadAndStart(browser);
}

void reloadEmbedded(FFill& w)
{
    if (w.PageBrowser)
        reloadIn(*w.PageBrowser, w.CmbUrls->currentText());
}

// The external window bound before serves the next record too: it shows the address again and
// is waited for as the embedded browser is. Only when it is gone (closed by the user, its
// browser ended) does a new window open on the address; the window found (within
// kTryExternalReadySeconds) is bound, and the program's windows it replaced are closed, so that
// windows never pile up over a run.
void reloadExternal(FFill& w)
{
    const QString address = w.CmbUrls->currentText();
    w.TargetUrlPrefix = address;
    if (w.ExternalIE && w.ExternalIE->isAlive() && !w.ExternalIE->pageGone()) {
        w.PageBrowser = w.ExternalIE.data();
        reloadIn(*w.ExternalIE, address);
        showExternalPage(w);
        return;
    }
    startExternalBrowser(w);
    WindowSearchRules rules;
    rules.policy = SearchPolicy::FirstMatch;
    rules.limitMs = int(kTryExternalReadySeconds * 1000);
    PageBrowser* found = nullptr;
    searchTargetWindows(w, [&](PageBrowser& window) {
        found = &window;
        return true;
    }, rules);
    if (!found)
        return;
    QPointer<PageBrowser> window(found);
    w.PageBrowser = window.data();
    w.ExternalIE = window.data();
    closeReplacedWindows(w);
    if (!window)
        return;
    // The document of a window that went on its own moves to the new one as well.
    if (!w.PageDocument.browser() || !w.PageDocument.browser()->isAlive())
        w.PageDocument = PageDocument(window.data(), w.PageDocument.frame());
    awaitLoadAndStart(*window);
    showExternalPage(w);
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
