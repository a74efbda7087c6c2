// The two framed login sites chosen in the site combo: site 1 (login form with a role list,
// its list in frame 2 with a record count) and site 4 (login by ids, then an application link
// in frame 2 that leads to a form in frame 3).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include "common/ItemTexts.h"
#include "common/UserSettings.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_host/EmbeddedBrowser.h"
#include "script_editor/ScriptGrid.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

void forgetLogin()
{
    QSettings settings(UserSettings::filePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Default/User"));
    settings.remove(QStringLiteral("Default/PWD"));
}

QString fixture(const QString& name)
{
    QFile file(QStringLiteral(FFILL_FIXTURES_DIR "/sites/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(LoginSites, SiteOneFillsItsLoginSetsItsPresetsAndReadsTheRecordCount)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    forgetLogin();
    // A session that has logged in finds the login address sending it on to the main page.
    s.server->setHandler(QStringLiteral("/sites/s1_login.html"), [](const HttpRequest& r) {
        if (r.header("Cookie").contains("s1=in")) {
            HttpResponse moved;
            moved.status = 302;
            moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/sites/s1_main.html")));
            return moved;
        }
        return HttpResponse::html(fixture(QStringLiteral("s1_login.html")));
    });
    s.server->setHandler(QStringLiteral("/sites/s1_main.html"), [](const HttpRequest&) {
        HttpResponse main = HttpResponse::html(fixture(QStringLiteral("s1_main.html")));
        main.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("s1=in; Path=/")));
        return main;
    });
    // The main page answers late, so the login page is still shown when the choice ends.
    s.server->delay(QStringLiteral("/sites/s1_main.html"), 500);

    s.chooseSite(1);

    // The login form was filled from the default login (elements before position 45 are not
    // examined) and sent once, by the address pick's click.
    ASSERT_TRUE(s.waitForPage("/sites/s1_main.html"));
    const QList<HttpRequest> logins = s.server->requestsTo("/sites/s1_main.html");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].field("u"), QStringLiteral("318640"));
    EXPECT_EQ(logins[0].field("p"), QStringLiteral("952703"));
    EXPECT_EQ(logins[0].field("DropDownListType"), QStringLiteral("4"));
    EXPECT_EQ(logins[0].field("decoy"), QString());
    // The login had not moved the page on when the choice ended: nothing was kept.
    EXPECT_EQ(UserSettings::read(QStringLiteral("User"), QStringLiteral("none")), QStringLiteral("none"));

    // The presets of the site.
    EXPECT_EQ(w.TFrames->text(), QStringLiteral("2"));
    EXPECT_FALSE(w.TFrames->isEnabled() || w.UpDF->isEnabled() || w.CmdGetFrame->isEnabled());
    EXPECT_EQ(itemTexts(w.CmbType).size(), 6);
    EXPECT_EQ(w.CmbType->currentText(), QStringLiteral("函授站(学院)管理员"));
    EXPECT_TRUE(w.CmbType->isEnabled());
    EXPECT_TRUE(w.ChNoOpen->isChecked() && !w.ChNoOpen->isEnabled());
    EXPECT_TRUE(w.ChFrames->isChecked() && !w.ChFrames->isEnabled());
    EXPECT_TRUE(w.MultiFrameMode);
    EXPECT_TRUE(!w.ChIE->isChecked() && w.ChIE->isEnabled());
    EXPECT_TRUE(w.TUser->isEnabled() && w.TPWD->isEnabled());
    EXPECT_EQ(w.MS->ColWidth(ColValue), 2600);
    EXPECT_EQ(w.MS->ColWidth(ColGroupOrdinal), 0);

    // The list page in frame 2 is scanned, with its record count.
    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_EQ(itemTexts(w.List1), (QStringList{"score1", "score2"}));
    EXPECT_EQ(w.MultiRecordMax, 25);
    EXPECT_TRUE(w.ChMul->isChecked());
    EXPECT_EQ(w.TRange->text(), QStringLiteral("1-25"));

    // Chosen again while logged in, the login address leads on at once: the login is kept.
    s.chooseSite(1);
    EXPECT_EQ(UserSettings::read(QStringLiteral("User")), QStringLiteral("318640"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("PWD")), QStringLiteral("952703"));

    // Another site gives the user "不打开网页" back.
    s.chooseSite(2);
    EXPECT_TRUE(w.ChNoOpen->isEnabled());
    EXPECT_FALSE(w.CmbType->isEnabled());
    EXPECT_FALSE(w.TUser->isEnabled());
    s.ui->setChecked(QStringLiteral("ChNoOpen"), false);
}

TEST(LoginSites, SiteFourLogsInKeepsTheLoginAndOpensItsApplicationForm)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    forgetLogin();

    s.chooseSite(4);

    // Logged in with the site's default account, which is kept once the page moved on.
    const QList<HttpRequest> logins = s.server->requestsTo("/sites/s4_home.html");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].field("user"), QStringLiteral("guest"));
    EXPECT_EQ(logins[0].field("pwd"), QStringLiteral("6183"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("User")), QStringLiteral("guest"));
    EXPECT_EQ(UserSettings::read(QStringLiteral("PWD")), QStringLiteral("6183"));

    // The link of exactly that text was followed (not the one that only contains it), and
    // the form is taken from frame 3.
    EXPECT_EQ(s.server->requestsTo("/sites/s4_apply.html").size(), 1);
    for (const HttpRequest& r : s.server->requestsTo("/sites/s7_other.html"))
        EXPECT_NE(r.query, QStringLiteral("old"));
    EXPECT_EQ(w.TFrames->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.TFrames->isEnabled() || w.CmdGetFrame->isEnabled());
    EXPECT_TRUE(w.ChFrames->isChecked() && !w.ChFrames->isEnabled());
    EXPECT_TRUE(w.TUser->isEnabled() && w.TPWD->isEnabled());
    EXPECT_FALSE(w.CmbType->isEnabled());

    s.ui->click(QStringLiteral("CmdInit"));
    EXPECT_EQ(itemTexts(w.List1), QStringList{"applicant"});
    EXPECT_EQ(itemTexts(w.List4), QStringList{"category"});
    EXPECT_EQ(w.PageDocument.frame(), FramePath{3});
}
