#include "page_host/SiteLogins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/MessageService.h"
#include "common/UserSettings.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/ExternalMode.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "page_host/SiteLoginRules.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

using Locator::byId;
using Locator::byTag;

// The roles of the school-system login, in the order of its role list; the presets choose
// index 3.
const QStringList kSiteOneRoles = {QStringLiteral("学生"),           QStringLiteral("系统管理员"),
                                   QStringLiteral("本部各科管理员"), QStringLiteral("函授站(学院)管理员"),
                                   QStringLiteral("任课老师"),       QStringLiteral("班级管理员")};
constexpr int kSiteOneDefaultRole = 3;


const QString kSiteSixCompany = QStringLiteral("ctl01_txtCopCode");
const QString kSiteSixUser = QStringLiteral("ctl01_signInName");
const QString kSiteSixPassword = QStringLiteral("ctl01_password");
const QString kSiteSixCode = QStringLiteral("ctl01_txtValidateNumber");
const QString kSiteSixSignIn = QStringLiteral("ctl01_SignInButton");
constexpr int kVerificationCodeLength = 4;
constexpr double kVerificationPollSeconds = 0.1;

const QString kLoginFailed = QStringLiteral("登录失败！ 请检查核对后重试！");

} // namespace

PageDocument SiteLogins::loginDocument() const
{
    return PageDocument(isExternalMode(w) ? w.ExternalIE.data() : w.PageBrowser.data());
}

void SiteLogins::waitAfterLoginClick()
{
    if (w.PageBrowser)
        pageWait(*w.PageBrowser, kLoginWaitSeconds);
}

void SiteLogins::loginAtOpen(int site)
{
    if (site == kPortalSite) {
        loginSiteSix();
        return;
    }
    if (site != kFrameLoginSite && site != kIdLoginSite)
        return;
    const PageDocument page = loginDocument();
    w.PageDocument = page;
    if (site == kIdLoginSite)
        loginSiteFour(page);
    else
        fillSiteOneLogin(page, false);
}

void SiteLogins::loginSiteFour(const PageDocument& page)
{
    page.call(QStringLiteral("setValue"), {byId(QStringLiteral("txtUser")), w.TUser->text()});
    page.call(QStringLiteral("setValue"), {byId(QStringLiteral("txtPassword")), w.TPWD->text()});
    page.call(QStringLiteral("click"), {byId(QStringLiteral("btnLogin"))});
    waitAfterLoginClick();
}

void SiteLogins::fillSiteOneLogin(const PageDocument& page, bool clickLogin)
{
    const JsResult all = page.call(QStringLiteral("elementsOfTag"), {QStringLiteral("*")});
    if (!all.ok)
        return;
    const QList<SiteOneAction> actions = siteOneLoginActions(pageElementInfos(all.value.toArray()), clickLogin);
    for (const SiteOneAction& action : actions) {
        const QJsonObject element = byTag(QStringLiteral("*"), action.index);
        switch (action.step) {
        case SiteOneStep::User:
            page.call(QStringLiteral("setValue"), {element, w.TUser->text()});
            break;
        case SiteOneStep::Password:
            page.call(QStringLiteral("setValue"), {element, w.TPWD->text()});
            break;
        case SiteOneStep::Login:
            page.call(QStringLiteral("click"), {element});
            break;
        case SiteOneStep::Role: {
            // The role list is the page's k-th select, k the selected select of the lists.
            const int k = qMax(0, w.List4->currentRow());
            page.call(QStringLiteral("chooseOptionByText"),
                      {byTag(QStringLiteral("SELECT"), k), w.CmbType->currentText()});
            break;
        }
        }
    }
}

void SiteLogins::presetsAtAddressPick()
{
    w.CmdGetFrame->setEnabled(false);
    Dispatcher::setText(w.TFrames, QStringLiteral("2"));
    w.TFrames->setEnabled(false);
    w.UpDF->setEnabled(false);
    Dispatcher::setText(w.TUser, UserSettings::read(QStringLiteral("User"), kSiteOneDefaultUser));
    Dispatcher::setText(w.TPWD, UserSettings::read(QStringLiteral("PWD"), kSiteOneDefaultPassword));
    w.ChIE->setEnabled(false);
    w.CmbType->clear();
    w.CmbType->addItems(kSiteOneRoles);
    Dispatcher::setListIndex(w.CmbType, kSiteOneDefaultRole);
    Dispatcher::setChecked(w.ChNoOpen, true);
    w.ChNoOpen->setEnabled(false);
    Dispatcher::setChecked(w.ChFrames, true);
    w.ChFrames->setEnabled(false);
    fillSiteOneLogin(loginDocument(), true);
}

void SiteLogins::loginSiteSix()
{
    const PageDocument page(w.PageBrowser);
    w.Pic->show();
    w.Pic2->show();
    w.TUser->setEnabled(true);
    w.TPWD->setEnabled(true);
    w.LParam->show();
    w.PageDocument = page;
    // A page without the login form (a session that is still logged in is shown the site's
    // own page) has nothing to log in to; reporting a failed login there would repeat for ever.
    if (!page.call(QStringLiteral("lookup"), {byId(kSiteSixCode)}).ok)
        return;
    for (;;) {
        page.call(QStringLiteral("setValue"), {byId(kSiteSixCompany), w.TCompany->text()});
        page.call(QStringLiteral("setValue"), {byId(kSiteSixUser), w.TUser->text()});
        page.call(QStringLiteral("setValue"), {byId(kSiteSixPassword), w.TPWD->text()});
        const QString addressBefore = w.PageBrowser ? w.PageBrowser->locationUrl() : QString();
        page.call(QStringLiteral("setValue"), {byId(kSiteSixCode), QString()});
        waitForVerificationCode(page);
        if (shutdownRequested())
            return;
        page.call(QStringLiteral("click"), {byId(kSiteSixSignIn)});
        waitAfterLoginClick();
        if (w.PageBrowser && w.PageBrowser->locationUrl() != addressBefore) {
            UserSettings::write({{QStringLiteral("CusmUser"), w.TUser->text()},
                                 {QStringLiteral("CusmPwd"), w.TPWD->text()},
                                 {QStringLiteral("CusmComp"), w.TCompany->text()}});
            return;
        }
        if (Messages::show(kLoginFailed, MsgIcon::Critical, MsgButtons::RetryCancel) != MsgAnswer::Retry)
            return;
    }
}

bool SiteLogins::waitForVerificationCode(const PageDocument& page)
{
    // Paced by the user, who reads the code on the page and types it there: no time limit,
    // but a page that went (or a browser that closed) ends the wait, as closing the program does.
    while (!shutdownRequested()) {
        const JsResult code = page.call(QStringLiteral("getValue"), {byId(kSiteSixCode)});
        if (!code.ok)
            return false;
        if (code.value.toString().size() == kVerificationCodeLength)
            return true;
        WaitSeconds(kVerificationPollSeconds);
    }
    return false;
}

void SiteLogins::lockLinksAtOpen()
{
    const PageDocument page(w.PageBrowser);
    page.call(QStringLiteral("disableElement"), {byId(QStringLiteral("nav_org")), true});
    page.call(QStringLiteral("disableElements"), {QStringLiteral("A"), true});
    const JsResult links = page.call(QStringLiteral("elementsByHtml"),
                                     {QStringLiteral("A"), QJsonArray{kRegistrationLinkText}, kLinkHtmlLimit});
    const int usable = links.ok ? usableRegistrationLink(links.value.toArray()) : 0;
    page.call(QStringLiteral("disableElement"), {byTag(QStringLiteral("A"), usable), false});
}

} // namespace ffill
