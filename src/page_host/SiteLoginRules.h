#pragma once
// The choices behind the customised sites' steps at page opening, as plain functions on what
// the page-access library reports about the page.
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ffill {

// One element of a page's all-elements collection (elementsOfTag "*").
struct PageElementInfo {
    QString tagName;
    QString id;
    QString name;
};
QList<PageElementInfo> pageElementInfos(const QJsonArray& elementsOfTag);

// The login that sites 1 and 4 offer until one was kept (settings "User" and "PWD"); site 4's
// account name comes from the companion configuration.
inline const QString kSiteOneDefaultUser = QStringLiteral("318640");
inline const QString kSiteOneDefaultPassword = QStringLiteral("952703");
inline const QString kSiteFourDefaultPassword = QStringLiteral("6183");

// The school-system login form (site 1). Positions 0 to 44 of the all-elements collection
// never hold it and are not examined.
constexpr int kSiteOneFirstPosition = 45;
enum class SiteOneStep { User, Password, Role, Login };
struct SiteOneAction {
    int index;  // position in the all-elements collection
    SiteOneStep step;
};
// The steps of the login fill, in page order: INPUT "tbuser" takes the user name, "tbpwd" the
// password (ids in any case); an element of another tag named "dropdownlisttype" (any case)
// marks that the role list is to be set; INPUT "imagebuttonlogin" is clicked when
// `clickLogin`, otherwise the walk ends there. Each element is judged by its own id and name.
QList<SiteOneAction> siteOneLoginActions(const QList<PageElementInfo>& elements, bool clickLogin);

// The national volunteer site (site 7): of the links whose inner HTML is shorter than 200
// characters and holds the registration text (elementsByHtml "A"), the last stays usable; the
// first link of the page when there is none.
int usableRegistrationLink(const QJsonArray& qualifyingLinks);
constexpr int kLinkHtmlLimit = 200;

// Site 5's re-login buttons: inner HTML shorter than 20 characters holding either text.
inline const QStringList kSiteFiveReloginTexts = {QStringLiteral("重新登录"), QStringLiteral("重新登陆")};
constexpr int kSiteFiveButtonHtmlLimit = 20;

// The outcome of site 5's login as the external window's address tells it.
enum class SiteFiveOutcome { Waiting, NotLoggedIn, Refused, LoggedIn };
SiteFiveOutcome siteFiveOutcome(const QString& address, const QString& authorisationAddress,
                                const QString& serviceAddress);

} // namespace ffill
