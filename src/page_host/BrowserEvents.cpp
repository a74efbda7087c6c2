#include "page_host/BrowserEvents.h"

#include <QPointer>
#include <QPushButton>

#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/StatusBar.h"
#include "page_host/EmbeddedBrowser.h"

namespace ffill {

BrowserEvents::BrowserEvents(FFill& window) : QObject(&window), w(window)
{
    WebPage* page = w.WBBrowser ? w.WBBrowser->page() : nullptr;
    if (!page)
        return;
    // A pop-up's address is sent on by Web_V_NewWindow, not loaded by the page itself.
    page->setPopupsInSamePage(false);
    connect(page, &WebPage::navigationStarted, this, [this] { WB_BeforeNavigate2(); });
    connect(page, &WebPage::popupRequested, this, [this](const QUrl& url) {
        WB_NewWindow2();
        // Loaded once the engine has finished with the request.
        QMetaObject::invokeMethod(this, [this, url] { Web_V_NewWindow(url); }, Qt::QueuedConnection);
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { WB_DownloadBegin(); });
    connect(page, &QWebEnginePage::loadFinished, this, [this] { WB_DownloadComplete(); });
    connect(page, &WebPage::documentComplete, this, [this] { WB_DocumentComplete(); });
}

void BrowserEvents::WB_BeforeNavigate2()
{
    w.NavigationStarted = true;
    setTag(w.CmdInit, QString());
}

void BrowserEvents::WB_NewWindow2()
{
    w.NavigationStarted = true;
    setTag(w.CmdInit, QString());
}

void BrowserEvents::WB_DownloadBegin()
{
    // A bound external window that is gone gives its place back to the embedded browser.
    if (!w.PageBrowser || !w.PageBrowser->isAlive())
        w.PageBrowser = w.WBBrowser;
}

void BrowserEvents::WB_DownloadComplete()
{
    setTag(w.CmdInit, QString());
}

void BrowserEvents::WB_DocumentComplete()
{
    // An unreachable page browser leaves the panels as they are.
    if (w.PageBrowser && w.PageBrowser->isAlive()) {
        w.SB->setPanelText(StatusBar::kTitlePanel, w.PageBrowser->locationName());
        w.SB->setPanelText(StatusBar::kAddressPanel, w.PageBrowser->locationUrl());
    }
    setTag(w.CmdInit, QString());
}

void BrowserEvents::Web_V_NewWindow(const QUrl& url)
{
    if (!popupHasAddress(url))
        return;
    PageBrowser* embedded = w.Web_V ? w.Web_V : w.WBBrowser;
    // A page browser that can no longer be reached leaves the pop-up to the embedded one.
    PageBrowser* target = w.PageBrowser && w.PageBrowser->isAlive() ? w.PageBrowser.data() : embedded;
    // When the pop-up goes to another browser, the embedded one is left blank. In embedded
    // mode both are the same and the pop-up simply replaces the page.
    if (embedded && embedded != target)
        embedded->navigate(QStringLiteral("about:blank"));
    if (target)
        target->navigate(url.toString());
}

} // namespace ffill
