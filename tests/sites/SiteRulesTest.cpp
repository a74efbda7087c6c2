// The rules of the customised sites that need no window: addresses, the scan's additions, the
// record count, the links, the login form's elements, the replacement user names and the
// outcome of site 5's login.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "fill_engine/UserNameCandidate.h"
#include "page_host/SiteLoginRules.h"
#include "page_scan/SiteScanRules.h"
#include "sites/SiteAddress.h"
#include "sites/SiteIndex.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

QJsonObject link(int index, const QString& href)
{
    return {{"index", index}, {"innerHTML", kRegistrationLinkText}, {"href", href}};
}

} // namespace

TEST(SiteRules, TheStationCodeReplacesTheFirstStarOnly)
{
    EXPECT_EQ(stationAddress("http://*.localhost:8080/app/user/register.php", "sc"),
              "http://sc.localhost:8080/app/user/register.php");
    EXPECT_EQ(stationAddress("http://*.x/*/a", "hn"), "http://hn.x/*/a");
    EXPECT_EQ(stationAddress("http://x/a", "hn"), "http://x/a");
    EXPECT_EQ(volunteerTemplateName(7, "sc"), "Custom7sc.dll");
    EXPECT_EQ(volunteerTemplateCopyName(7, "hn"), "志愿者数据源7hn.xls");
    EXPECT_EQ(volunteerTemplateCopyName(3, "sc"), "志愿者数据源3.xls");
}

TEST(SiteRules, DistrictSelectsFollowTheFirstOfTheirFamily)
{
    const QStringList nat = {"nat_district2", "nat_district3", "nat_district4"};
    const QStringList house = {"house_district2", "house_district3", "house_district4"};
    const QStringList plain = {"district2", "district3", "district4"};
    const struct {
        const char* tag;
        QStringList additions;
    } cases[] = {
        {"<select id=nat_district1 name=a>", nat},
        {"<select id=\"nat_district1\" name=\"a\">", nat},      // as the browser writes it
        {"<select name=\"a\" id=\"house_district1\">", house},
        {"<select id=\"district1\">", plain},
        {"<select class=\"x\" id=district1>", plain},
        {"<select id=\"nat_district2\">", {}},                   // not the first of the family
        {"<select name=\"district1\">", {}},                     // a name is no id
        {"<select id='district1'>", {}},                         // single quotes are no setting
    };
    for (const auto& c : cases)
        EXPECT_EQ(volunteerDistrictAdditions(QString::fromUtf8(c.tag)), c.additions) << c.tag;
}

TEST(SiteRules, SiteOneReadsItsRecordCountFromThePage)
{
    const struct {
        const char* text;
        qint32 count;
    } cases[] = {
        {"<p>本班共：<span>25</span>人</p>", 25},
        {"共：25人", 25},
        {"共：<b> 12 </b>人", 12},
        {"共：<b>2.5</b>人", 2},    // halves go to the even number
        {"共：<b>3.5</b>人", 4},
        {"x<b>7</b>人", 7},          // without "共：" the text is read from its second character
        {"共：<b>none</b>人", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(siteOneRecordCount(QString::fromUtf8(c.text)), c.count) << c.text;
}

TEST(SiteRules, RegistrationLinks)
{
    // The scan takes the first qualifying link whose address is exactly the empty script call.
    const QJsonArray links = {link(1, "javascript:void(0)"), link(3, "JavaScript:Void(0);"),
                              link(5, "javascript:void(0);")};
    EXPECT_EQ(registrationLinkOrdinal(links, 9), 3);
    EXPECT_EQ(registrationLinkOrdinal({link(1, "http://x/")}, 9), 9);
    EXPECT_EQ(registrationLinkOrdinal({}, 4), 4);
    // The page opening leaves the last qualifying link usable, or the first link of the page.
    EXPECT_EQ(usableRegistrationLink(links), 5);
    EXPECT_EQ(usableRegistrationLink({}), 0);
}

TEST(SiteRules, SiteOneLoginFormElements)
{
    QList<PageElementInfo> page(kSiteOneFirstPosition);
    page[3] = {"INPUT", "tbuser", ""};  // before position 45: never examined
    page << PageElementInfo{"SELECT", "", "DropDownListType"} << PageElementInfo{"INPUT", "TbUser", "u"}
         << PageElementInfo{"INPUT", "", "p"}  // an element without id after a named one
         << PageElementInfo{"INPUT", "tbPwd", ""} << PageElementInfo{"INPUT", "", "dropdownlisttype"}
         << PageElementInfo{"INPUT", "ImageButtonLogin", ""} << PageElementInfo{"INPUT", "tbuser", ""};
    const auto steps = [&](bool click) {
        QStringList out;
        for (const SiteOneAction& a : siteOneLoginActions(page, click)) {
            const char* names[] = {"user", "password", "role", "login"};
            out << QStringLiteral("%1:%2").arg(a.index).arg(QLatin1String(names[int(a.step)]));
        }
        return out;
    };
    // The open command stops at the login button; the address pick clicks it and goes on.
    EXPECT_EQ(steps(false), (QStringList{"45:role", "46:user", "48:password"}));
    EXPECT_EQ(steps(true), (QStringList{"45:role", "46:user", "48:password", "50:login", "51:user"}));
}

TEST(SiteRules, ReplacementUserNamesTakeTheDigitsOfTheTimeOfDay)
{
    EXPECT_EQ(userNameCandidate("bob", 61234.56f), "bob6123456");
    EXPECT_EQ(userNameCandidate("bob", 45000.0f), "bob45000");
    EXPECT_EQ(userNameCandidate("bob", 86399.99f), "bob8639999");
    EXPECT_EQ(userNameCandidate("", 3.125f), "3125");
}

TEST(SiteRules, SiteFiveLoginOutcomeByAddress)
{
    const QString auth = "https://auth.example/oauth/authorize";
    const QString home = "http://print.example/";
    const struct {
        const char* address;
        SiteFiveOutcome outcome;
    } cases[] = {
        {"https://AUTH.example/oauth/authorize?client=1&redirect=http://print.example/", SiteFiveOutcome::NotLoggedIn},
        {"http://print.example/cb?error=invalid_client", SiteFiveOutcome::Refused},
        {"http://print.example/orders", SiteFiveOutcome::LoggedIn},
        {"http://elsewhere.example/", SiteFiveOutcome::Waiting},
    };
    for (const auto& c : cases)
        EXPECT_EQ(siteFiveOutcome(QString::fromUtf8(c.address), auth, home), c.outcome) << c.address;
}
