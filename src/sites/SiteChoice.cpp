// The choice of a customised site (CmbCustm indexes 1 to 7): login presets, the site's address
// locked in CmbUrls, the page opened through the address pick, then the site's own steps and
// the control states every site ends with.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include "common/AppConfig.h"
#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "common/LegacyText.h"
#include "common/UserSettings.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/PageHost.h"
#include "page_host/PageLocator.h"
#include "page_host/PageWait.h"
#include "page_host/SiteLoginRules.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteAddress.h"
#include "sites/SiteIndex.h"
#include "sites/Sites.h"

namespace ffill {

namespace {

// Site 4's application page opens from the link of this text in frame 2.
const QString kSiteFourApplication = QStringLiteral("申请CCC认证资料鉴定");
constexpr int kSiteFourLinkFrame = 2;

bool isLoginSite(int site)
{
    return site == kFrameLoginSite || site == kIdLoginSite;
}

} // namespace

void Sites::chooseCustomisedSite(int site)
{
    // Login presets before the page opens.
    if (site == kIdLoginSite) {
        Dispatcher::setText(w.TUser, UserSettings::read(QStringLiteral("User"), AppConfig::site4DefaultUser()));
        Dispatcher::setText(w.TPWD, UserSettings::read(QStringLiteral("PWD"), kSiteFourDefaultPassword));
    } else if (site == kFrameLoginSite) {
        Dispatcher::setText(w.TUser, UserSettings::read(QStringLiteral("User"), kSiteOneDefaultUser));
        Dispatcher::setText(w.TPWD, UserSettings::read(QStringLiteral("PWD"), kSiteOneDefaultPassword));
    }
    if (site == kVolunteerSite)
        setUpStations();

    w.CmbUrls->setEnabled(false);
    const QString address = w.CmbCustm->itemText(site);
    Dispatcher::setText(w.CmbUrls, site == kVolunteerSite ? stationAddress(address, chosenStationCode()) : address);
    // Opens the page (unless a fill runs) and resets the frame and external-browser options;
    // what follows overrides those resets.
    w.pageHost->CmbUrls_Click();

    if (site == kProvincialVolunteerSite || site == kVolunteerSite)
        volunteerSiteSteps(site);
    else
        otherSiteSteps(site);
    applySiteControls(site);
}

void Sites::setUpStations()
{
    // Once per run, unless another site (site 6) has put its own parameter there meanwhile:
    // the station codes must never be replaced by a text that is no code.
    if (itemTexts(w.CmbParams) == kStationCodes)
        return;
    w.CmbParams->clear();
    w.CmbParams->addItems(kStationCodes);
    w.CmbParams->show();
    Dispatcher::setListIndex(w.CmbParams, 0);
    w.CmbVol->setVisible(!w.CmbParams->isHidden());
}

void Sites::otherSiteSteps(int site)
{
    w.ChIE->setEnabled(true);
    applySiteColumnWidths(*w.MS, site);
    if (!isLoginSite(site))
        return;
    Dispatcher::setText(w.TFrames, QStringLiteral("2"));
    w.TFrames->setEnabled(false);
    Dispatcher::setChecked(w.ChFrames, true);
    // The login has moved the page on when the browser no longer shows the site's address.
    const QString address = w.CmbCustm->itemText(site);
    if (w.PageBrowser && !likeMatch(w.PageBrowser->locationUrl(), address + QLatin1Char('*')))
        afterSuccessfulLogin(site);
}

void Sites::afterSuccessfulLogin(int site)
{
    UserSettings::write({{QStringLiteral("User"), w.TUser->text()}, {QStringLiteral("PWD"), w.TPWD->text()}});
    if (site != kIdLoginSite)
        return;
    const PageDocument linkFrame(w.PageBrowser, {kSiteFourLinkFrame});
    const JsResult links = linkFrame.call(QStringLiteral("elementsByHtml"),
                                          {QStringLiteral("*"), QJsonArray{kSiteFourApplication},
                                           int(kSiteFourApplication.size()) + 1});
    if (links.ok) {
        for (const QJsonValue& link : links.value.toArray()) {
            const QJsonObject o = link.toObject();
            if (o.value(QStringLiteral("innerHTML")).toString() != kSiteFourApplication)
                continue;
            linkFrame.call(QStringLiteral("click"),
                           {Locator::byTag(QStringLiteral("*"), o.value(QStringLiteral("index")).toInt())});
            if (w.PageBrowser)
                pageWait(*w.PageBrowser, kSiteFourPageWaitSeconds);
            break;
        }
    }
    // Found or not, the form now lies in frame 3.
    Dispatcher::setText(w.TFrames, QStringLiteral("3"));
    w.TFrames->setEnabled(false);
    Dispatcher::setChecked(w.ChFrames, true);
    w.CmdGetFrame->setEnabled(false);
}

void Sites::applySiteControls(int site)
{
    const bool loginSite = isLoginSite(site);
    w.TUser->setEnabled(loginSite);
    w.TPWD->setEnabled(loginSite);
    if (loginSite) {
        Dispatcher::setChecked(w.ChFrames, true);
        w.ChFrames->setEnabled(false);
    } else if (site == kVolunteerSite) {
        Dispatcher::setChecked(w.ChFrames, false);
        w.ChFrames->setEnabled(false);
    } else {
        w.ChFrames->setEnabled(true);
    }
    w.TFrames->setEnabled(!loginSite);
    w.CmdGetFrame->setEnabled(!loginSite);
    w.UpDF->setEnabled(!loginSite);
    w.CmbType->setEnabled(site == kFrameLoginSite);
    w.Pic->setVisible(site == kPortalSite);
    w.Pic2->setVisible(site == kPortalSite);
    if (site == kPortalSite) {
        w.TUser->setEnabled(true);
        w.TPWD->setEnabled(true);
        Dispatcher::setText(w.TUser, UserSettings::read(QStringLiteral("CusmUser"), w.TUser->text()));
        Dispatcher::setText(w.TPWD, UserSettings::read(QStringLiteral("CusmPwd"), w.TPWD->text()));
        Dispatcher::setText(w.TCompany, UserSettings::read(QStringLiteral("CusmComp"), w.TCompany->text()));
        Dispatcher::setChecked(w.ChFrames, true);
    }
    w.ChCode->setEnabled(true);
    // Site 1 locks "不打开网页" ticked for its login; on any other site the box is the user's.
    if (site != kFrameLoginSite)
        w.ChNoOpen->setEnabled(true);
    if (site == kVolunteerSite) {
        Dispatcher::setChecked(w.ChCode, false);
        w.ChCode->setEnabled(false);
        showDefaultsWindow();
    } else if (w.DefaultsLoaded) {
        hideDefaultsWindow();
    }
}

} // namespace ffill
