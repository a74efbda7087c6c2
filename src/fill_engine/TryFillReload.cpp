#include "fill_engine/TryFillReload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QPointer>

#include "main_window/FFill.h"
#include "common/Waits.h"
#include "page_host/ExternalMode.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageWait.h"

namespace ffill {

namespace {

constexpr int kTryStartStillMs = 300;

// What the page set going on load (a list it asks its server for) ends before the record is
// written: its requests and the timers of its start, within kTryStartSettleSeconds; a request
// still open when the page has stood still for kTryStartStillMs is left to run (a long poll).
void awaitPageStart(PageBrowser& browser)
{
    QPointer<PageBrowser> alive(&browser);
    waitUntil([&] {
        if (!alive || alive->isBusy())
            return true;
        const JsResult state = alive->call({}, QStringLiteral("pageStartState"));
        if (!state.ok)
            return true;
        const QJsonObject o = state.value.toObject();
        return o.value(QStringLiteral("timers")).toInt() <= 0
               && (o.value(QStringLiteral("open")).toInt() <= 0
                   || o.value(QStringLiteral("quietMs")).toInt() >= kTryStartStillMs);
    }, int(kTryStartSettleSeconds * 1000), 20);
}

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
