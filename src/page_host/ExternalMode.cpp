#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWebEngineView>

#include "common/AppConfig.h"
#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/MainWindowHandlers.h"
#include "main_window/StatusBar.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalWindow.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageHost.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {
const QString kSiteNotFinished = QStringLiteral("功能尚未完结，有需要请定制开通！");
// The pause after the browser was asked for the page, before its windows are searched.
constexpr double kAfterStartSeconds = 2;
} // namespace

bool isExternalMode(const FFill& w)
{
    return (w.ChIE && w.ChIE->isChecked()) || (w.CmbCustm && w.CmbCustm->currentIndex() == kExternalOnlySite);
}

ExternalBrowser* startedExternalBrowser(const FFill& w)
{
    return qobject_cast<ExternalBrowser*>(w.ShellWins);
}

ExternalBrowser& externalBrowserOf(FFill& w)
{
    ExternalBrowser* browser = startedExternalBrowser(w);
    if (!browser) {
        browser = new ExternalBrowser(&w);
        w.ShellWins = browser;
        QObject::connect(browser, &ExternalBrowser::windowInfoChanged, &w, [&w](ExternalWindow* window) {
            if (window == w.ExternalIE.data() && isExternalMode(w))
                showExternalPage(w);
        });
    }
    browser->configure(AppConfig::externalBrowser(), QDir(w.UserDir).filePath(kExternalProfileFolder));
    browser->setWindowArea(externalWindowArea(w));
    return *browser;
}

bool externalBrowserRunning(const FFill& w)
{
    const ExternalBrowser* browser = startedExternalBrowser(w);
    return browser && browser->isRunning();
}

bool externalBrowserInstalled()
{
    const QFileInfo program(AppConfig::externalBrowser());
    return program.isFile() && program.isExecutable();
}

void startExternalBrowser(FFill& w)
{
    externalBrowserOf(w).open(w.CmbUrls->currentText());
}

void endExternalBrowser(FFill& w)
{
    externalBrowserOf(w).end();
}

QRect externalWindowArea(const FFill& w)
{
    const QScreen* screen = w.screen();
    if (!screen)
        return {};
    const QRect desk = screen->geometry();
    const int stripTop = desk.bottom() + 1 - ExternalMode::kDockedBottomGap - dockedStripHeight(w);
    return QRect(desk.left(), desk.top(), desk.width(), qMax(0, stripTop - desk.top()));
}

void showExternalPage(FFill& w)
{
    if (!w.ExternalIE || !w.ExternalIE->isAlive() || !w.SB)
        return;
    w.SB->setPanelText(StatusBar::kTitlePanel, w.ExternalIE->locationName());
    w.SB->setPanelText(StatusBar::kAddressPanel, w.ExternalIE->locationUrl());
}

void closeReplacedWindows(FFill& w)
{
    ExternalBrowser* browser = startedExternalBrowser(w);
    if (!browser)
        return;
    const QStringList closed = browser->closeOwnWindowsBut({w.PageBrowser.data(), w.ExternalIE.data()});
    const auto* document = qobject_cast<const ExternalWindow*>(w.PageDocument.browser());
    if (document && closed.contains(document->targetId()))
        w.PageDocument = PageDocument(w.ExternalIE ? w.ExternalIE.data() : w.PageBrowser.data(), w.PageDocument.frame());
}

void externalSearchTimedOut(FFill& w, bool found)
{
    for (int i = 0; i < ExternalMode::kTimeoutBeeps; ++i)
        Messages::beep();
    if (found)
        return;
    startExternalBrowser(w);
    Messages::show(w.ChNoOpen->isChecked() ? kExternalNotOpenedByUser : kExternalNetworkFault,
                   MsgIcon::Information);
}

void ExternalMode::bind(int site, PageBrowser& window)
{
    QPointer<PageBrowser> alive(&window);
    w.PageBrowser = &window;
    waitWindowReady(window, kExternalReadyWaitMs);
    if (!alive)
        return;
    w.ExternalIE = &window;
    w.PageBrowser = &window;
    PageDocument page(&window);
    if (site == kFrameLoginSite || site == kExternalOnlySite) {
        page = w.pageHost->siteLogins().atExternalBinding(site, window);
    } else {
        // With "多框架型" ticked the initialisation looks for the form in the page's frames.
        const JsResult frames = page.call(QStringLiteral("frameCount"));
        if (frames.ok && frames.value.toInt() > 0 && !w.ChFrames->isChecked())
            Messages::show(kFramesNotSupported, MsgIcon::Information);
    }
    w.PageDocument = page;
    showExternalPage(w);
}

bool ExternalMode::OpenExternalIePage(int site, bool reopen)
{
    bool found = false;
    const ExternalWindowAction binding = [&](PageBrowser& window) {
        bind(site, window);
        return true;
    };
    if (!reopen) {
        WindowSearchRules once;
        once.policy = SearchPolicy::EveryWindow;
        once.onePass = true;
        found = searchTargetWindows(w, binding, once).found;
    }
    if (!found) {
        startExternalBrowser(w);
        WaitSeconds(kAfterStartSeconds);
        w.TargetUrlPrefix = w.CmbUrls->currentText();
        WindowSearchRules rules;
        rules.policy = SearchPolicy::EveryWindow;
        rules.limitMs = kOpenSearchMs;
        const WindowSearchResult search = searchTargetWindows(w, binding, rules);
        found = search.found;
        if (search.pastLimit) {
            externalSearchTimedOut(w, found);
            w.CmdInit->setEnabled(true);
            return found;
        }
    }
    closeReplacedWindows(w);
    if (w.CmbCustm->currentIndex() == kExternalOnlySite) {
        Messages::show(kSiteNotFinished, MsgIcon::Critical);
        Dispatcher::setListIndex(w.CmbCustm, 0);
    }
    return true;
}

int dockedStripHeight(const FFill& w)
{
    // It is as high as the controls need, when that is more than the strip's own height.
    const int frame = w.frameGeometry().height() - w.geometry().height();
    return qMax(ExternalMode::kDockedHeight, w.minimumSizeHint().height() + frame);
}

void ExternalMode::dockMainWindow()
{
    w.setWindowState(Qt::WindowNoState);
    // The page shows in the external window: the strip holds the controls alone.
    w.WB->hide();
    // The layouts take the browser's place back before the strip is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = w.layout())
        layout->activate();
    const int frame = w.frameGeometry().height() - w.geometry().height();
    const int height = dockedStripHeight(w);
    w.resize(w.width(), height - frame);
    const int screenHeight = w.screen() ? w.screen()->geometry().height() : 0;
    w.move(w.frameGeometry().x(), screenHeight - height - kDockedBottomGap);
}

void ExternalMode::undockMainWindow()
{
    w.WB->show();
    if (w.windowHandlers)
        w.windowHandlers->MaximizeMainWindow();
}

} // namespace ffill
