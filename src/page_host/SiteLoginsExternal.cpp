// The customised sites' steps when an external window is bound (sites 1 and 5).
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "common/AppConfig.h"
#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "page_host/ExternalWindowSearch.h"
#include "page_host/PageLocator.h"
#include "page_host/SiteLoginRules.h"
#include "page_host/SiteLogins.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

const QString kNotLoggedIn = QStringLiteral("您尚未登陆，请先登录方能使用！");
const QString kRefused = QStringLiteral("登录失败，请刷新后重新登录，或者联系淘宝客服授权之后再行使用！");
const QString kLoggedIn = QStringLiteral("目标网站登录成功，稍后操作时，请勾选【不打开网页】选项！");
// The pause after a re-login click, the longest wait for its page, and how often the window's
// address is read while the login goes on.
constexpr double kAfterReloginSeconds = 3;
constexpr int kReloginReadyMs = 5000;
constexpr double kOutcomePollSeconds = 0.1;

} // namespace

PageDocument SiteLogins::atExternalBinding(int site, PageBrowser& window)
{
    if (site == kFrameLoginSite) {
        const PageDocument frame(&window, {2});
        if (frame.call(QStringLiteral("readyState")).ok)
            return frame;
        return PageDocument(&window);
    }
    if (site == kExternalOnlySite) {
        QPointer<PageBrowser> alive(&window);
        const JsResult buttons = PageDocument(&window).call(
            QStringLiteral("elementsByHtml"),
            {QStringLiteral("button"), QJsonArray::fromStringList(kSiteFiveReloginTexts), kSiteFiveButtonHtmlLimit});
        // Every outcome of a login ends the walk over the buttons: only the first counts.
        const QJsonArray found = buttons.ok ? buttons.value.toArray() : QJsonArray();
        if (!found.isEmpty())
            siteFiveLogin(window, found.first().toObject().value(QStringLiteral("index")).toInt());
        if (!alive)
            return PageDocument();
    }
    return PageDocument(&window);
}

void SiteLogins::siteFiveLogin(PageBrowser& window, int buttonIndex)
{
    QPointer<PageBrowser> alive(&window);
    PageDocument(&window).call(QStringLiteral("click"), {Locator::byTag(QStringLiteral("BUTTON"), buttonIndex)});
    WaitSeconds(kAfterReloginSeconds);
    if (alive)
        waitWindowReady(*alive, kReloginReadyMs);
    // The user logs in in the window meanwhile; the address tells the outcome. A window that
    // goes (or the program's closing) ends the wait.
    while (alive && alive->isAlive() && !shutdownRequested()) {
        switch (siteFiveOutcome(alive->locationUrl(), AppConfig::site5AuthorisationAddress(),
                                AppConfig::site5ServiceAddress())) {
        case SiteFiveOutcome::NotLoggedIn:
            if (Messages::show(kNotLoggedIn, MsgIcon::Critical, MsgButtons::RetryCancel) != MsgAnswer::Retry)
                return;
            break;
        case SiteFiveOutcome::Refused:
            Messages::show(kRefused, MsgIcon::Critical);
            Dispatcher::setListIndex(w.CmbCustm, 0);
            return;
        case SiteFiveOutcome::LoggedIn:
            Messages::show(kLoggedIn, MsgIcon::Information);
            Dispatcher::setChecked(w.ChNoOpen, true);
            return;
        case SiteFiveOutcome::Waiting:
            break;
        }
        WaitSeconds(kOutcomePollSeconds);
    }
}

} // namespace ffill
