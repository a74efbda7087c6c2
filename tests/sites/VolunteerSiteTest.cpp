// The national volunteer site (customised site 7) chosen in the site combo: its stations, the
// page with its links locked, the template, the page's initialisation with the site's scan
// rules, the station combos; and a switch to another site that keeps nothing of it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/ItemTexts.h"
#include "configuration/ConfigFile.h"
#include "main_window/FFill.h"
#include "page_host/EmbeddedBrowser.h"
#include "page_host/PageWait.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "SitesWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

bool linkDisabled(FFill& w, int index)
{
    const JsResult r = w.WBBrowser->call({}, QStringLiteral("getAttribute"),
                                         {Locator::byTag(QStringLiteral("A"), index), QStringLiteral("disabled")});
    return r.ok;
}

} // namespace

TEST(VolunteerSite, ChoosingItOpensTheStationPageLocksItsLinksAndScansWithItsRules)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    const int widthValue = w.MS->ColWidth(ColValue);

    s.chooseSite(7);

    // The stations: codes and names in step, the first station's page at its own host.
    EXPECT_EQ(itemTexts(w.CmbParams), (QStringList{"sc", "hn"}));
    EXPECT_EQ(w.CmbParams->currentIndex(), 0);
    EXPECT_FALSE(w.CmbParams->isHidden());
    EXPECT_FALSE(w.CmbVol->isHidden());
    EXPECT_EQ(w.CmbVol->currentText(), QStringLiteral("四川省志愿者站"));
    EXPECT_EQ(w.CmbUrls->currentText(), s.stationUrl("sc"));
    EXPECT_FALSE(w.CmbUrls->isEnabled());
    EXPECT_EQ(s.hostsOf("/app/user/register.php").value(0), QStringLiteral("sc.localhost:%1").arg(s.server->port()));

    // Every link but the registration link is locked (the one whose text is too long does not
    // count), the navigation too; a locked link does not navigate when clicked.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linkDisabled(w, i), i != 2) << "link " << i;
    EXPECT_TRUE(w.WBBrowser->call({}, QStringLiteral("getAttribute"),
                                  {Locator::byId("nav_org"), QStringLiteral("disabled")}).ok);
    w.WBBrowser->call({}, QStringLiteral("click"), {Locator::byTag(QStringLiteral("A"), 1)});
    // The wait the program itself makes after a click: a navigation it started would be
    // answered before it ends.
    EXPECT_TRUE(pageWait(*w.WBBrowser, 10));
    EXPECT_TRUE(s.server->requestsTo("/sites/s7_other.html").isEmpty());

    // The template became the data source; the page was initialised with the site's rules:
    // the district selects behind the first ones and the first registration link to submit.
    const QString copy = QDir(w.DesktopDir).filePath(QStringLiteral("志愿者数据源7sc.xls"));
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(w.LXls->text(), copy);
    EXPECT_EQ(itemTexts(w.List4),
              (QStringList{"nat_district1", "nat_district2", "nat_district3", "nat_district4", "house_district1",
                           "house_district2", "house_district3", "house_district4", "other"}));
    EXPECT_EQ(w.SubmitLinkOrdinal, 2);
    EXPECT_EQ(itemTexts(w.List5).value(w.List5->count() - 1), QStringLiteral("提交2"));
    EXPECT_TRUE(w.List5->isEnabled());

    // The control states of the site.
    EXPECT_FALSE(w.ChIE->isChecked() || w.ChIE->isEnabled());
    EXPECT_FALSE(w.ChFrames->isChecked() || w.ChFrames->isEnabled());
    EXPECT_FALSE(w.ChCode->isChecked() || w.ChCode->isEnabled());
    EXPECT_FALSE(w.TUser->isEnabled());
    EXPECT_EQ(w.MS->ColWidth(ColValue), widthValue);

    // The submit test presses the registration link whatever item is selected, even the page's
    // own submit input; confirmed, the link becomes the submit row.
    const int draft = itemTexts(w.List5).indexOf(QStringLiteral("draft"));
    ASSERT_GE(draft, 0);
    s.ui->select(QStringLiteral("List5"), draft);
    s.ui->click(QStringLiteral("CmdTest"));
    const QList<HttpRequest> sent = s.server->requestsTo("/sites/s7_done.html");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].query.contains(QStringLiteral("draft"))) << "the link sent the form, not the input";
    s.ui->click(QStringLiteral("CmdConfirm"));
    ASSERT_EQ(w.MS->Rows(), 2);
    EXPECT_EQ(w.MS->RowCells(1).mid(0, 4), (QStringList{"提交/登录", "A", "", "2"}));
}

TEST(VolunteerSite, TheStationCombosReopenThePageAtTheChosenStation)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    s.chooseSite(7);
    ASSERT_EQ(w.CmbParams->currentText(), QStringLiteral("sc"));

    // A station name picked: the page follows it, the codes stay where they were.
    s.server->clearRequests();
    s.ui->select(QStringLiteral("CmbVol"), 1);
    EXPECT_EQ(w.CmbUrls->currentText(), s.stationUrl("hn"));
    EXPECT_EQ(s.hostsOf("/app/user/register.php").size(), 1);
    EXPECT_EQ(w.CmbParams->currentText(), QStringLiteral("sc"));

    // A code picked: the page follows it and so do the names.
    s.ui->select(QStringLiteral("CmbVol"), 0);
    s.server->clearRequests();
    s.ui->select(QStringLiteral("CmbParams"), 1);
    EXPECT_EQ(w.CmbUrls->currentText(), s.stationUrl("hn"));
    EXPECT_EQ(s.hostsOf("/app/user/register.php"), QStringList{QStringLiteral("hn.localhost:%1").arg(s.server->port())});
    EXPECT_EQ(w.CmbVol->currentIndex(), 1);

    // Choosing the site again keeps the chosen station.
    s.server->clearRequests();
    s.chooseSite(7);
    EXPECT_EQ(w.CmbParams->currentText(), QStringLiteral("hn"));
    EXPECT_EQ(w.CmbUrls->currentText(), s.stationUrl("hn"));
    EXPECT_TRUE(QFileInfo(QDir(w.DesktopDir).filePath(QStringLiteral("志愿者数据源7hn.xls"))).isFile());
    // The second station has no registration link rule: nothing is added to List5.
    EXPECT_FALSE(itemTexts(w.List5).contains(QStringLiteral("提交2")));
    // There the submit test presses nothing, not even the page's own submit input; confirmed, the
    // submit row names no element.
    const int draft = itemTexts(w.List5).indexOf(QStringLiteral("draft"));
    ASSERT_GE(draft, 0);
    s.ui->select(QStringLiteral("List5"), draft);
    s.ui->click(QStringLiteral("CmdTest"));
    EXPECT_TRUE(pageWait(*w.WBBrowser, 10));
    EXPECT_TRUE(s.server->requestsTo("/sites/s7_done.html").isEmpty());
    const int rows = w.MS->Rows();
    s.ui->click(QStringLiteral("CmdConfirm"));
    ASSERT_EQ(w.MS->Rows(), rows + 1);
    EXPECT_EQ(w.MS->RowCells(rows).mid(0, 3), (QStringList{"提交/登录", "", ""}));
    s.ui->select(QStringLiteral("CmbParams"), 0);
}

TEST(VolunteerSite, AnotherSiteChosenAfterItKeepsNothingOfIt)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    s.chooseSite(7);
    ASSERT_EQ(w.SubmitLinkOrdinal, 2);

    s.chooseSite(2);
    ASSERT_TRUE(s.waitForPage("/sites/s2_wifi.html"));
    s.ui->click(QStringLiteral("CmdInit"));

    // The Wi-Fi page holds a district select and a registration link as well: site 7's rules
    // are not applied, site 2's fixed selects are listed although the page has none of them.
    EXPECT_EQ(itemTexts(w.List4), (QStringList{"nat_district1", "jiedaomingchengGrage4_id_select2",
                                               "jiedaomingchengGrage5_id_select2"}));
    EXPECT_FALSE(itemTexts(w.List5).join(',').contains(QStringLiteral("提交")));
    EXPECT_TRUE(w.ChIE->isEnabled());
    EXPECT_TRUE(w.ChFrames->isEnabled());
    EXPECT_TRUE(w.ChCode->isEnabled());
    EXPECT_EQ(w.MS->ColWidth(ColValue), 2600);
    EXPECT_EQ(w.MS->ColWidth(ColGroupOrdinal), 0);
    // The page opening hides the station codes away from site 7; the station names stay.
    EXPECT_TRUE(w.CmbParams->isHidden());
    EXPECT_FALSE(w.CmbVol->isHidden());
}

// A station's configuration as the user keeps it: saved on the site, it is also kept as the
// station's copy in the data folder; put beside the program as the station's fixed file, it is
// loaded without a dialog when the site is chosen with an empty script, and not over a script.
TEST(VolunteerSite, SavingKeepsTheStationsCopyAndItsFixedFileLoadsOnlyIntoAnEmptyScript)
{
    SitesWindow& s = SitesWindow::get();
    FFill& w = s.w();
    UiDriver& ui = *s.ui;
    const auto fileDialogs = [&] {
        int count = 0;
        for (const QJsonObject& event : ui.trace())
            count += event.value("kind").toString() == "filedialog";
        return count;
    };
    s.chooseSite(7);
    ASSERT_EQ(w.MS->Rows(), 1);
    ui.select(QStringLiteral("List5"), w.List5->count() - 1);
    ui.click(QStringLiteral("CmdTest"));
    ui.click(QStringLiteral("CmdConfirm"));
    ASSERT_EQ(w.MS->Rows(), 2);

    const QString saved = QDir(ui.tempDir()).filePath(QStringLiteral("site7.ini"));
    ui.answerFileDialog(saved);
    ASSERT_TRUE(w.Cmdsave->isEnabled());
    ui.click(QStringLiteral("Cmdsave"));
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = savedFile.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    QFile copy(QDir(w.DataDir).filePath(QStringLiteral("Custom7sc.ini")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // The station's fixed file beside the program (a program in a build tree keeps its data in
    // its own folder, so the station's copy is that file already), here with one script row
    // more, so that a load shows.
    ConfigFileData fixedSetup = parseConfigFile(bytes).data;
    fixedSetup.scriptRows.prepend({"文本域", "id", "login_name", "", "1", "", "", "", "0", ""});
    const QString fixed = QDir(ui.programDir()).filePath(QStringLiteral("Custom7sc.ini"));
    {
        QFile out(fixed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(serializeConfigFile(fixedSetup));
    }

    // The site chosen again: its page opening empties the script, and the fixed file is loaded
    // without a dialog and without a message (it selects no address, so no question whether to
    // open it either).
    s.chooseSite(0);
    ui.clearTrace();
    s.chooseSite(7);
    EXPECT_EQ(fileDialogs(), 0);
    EXPECT_TRUE(ui.boxes().isEmpty());
    ASSERT_EQ(w.MS->Rows(), 3);
    EXPECT_EQ(w.MS->RowCells(1).mid(0, 3), (QStringList{"文本域", "id", "login_name"}));
    EXPECT_EQ(w.MS->RowCells(2).mid(0, 4), (QStringList{"提交/登录", "A", "", "2"}));

    // The loaded script is kept by page openings; the user deletes a row, and the site chosen
    // again over that script loads nothing.
    s.chooseSite(0);
    ASSERT_EQ(w.MS->Rows(), 3);
    ui.click(QStringLiteral("CmdDelRows"));
    ASSERT_EQ(w.MS->Rows(), 2);
    s.chooseSite(7);
    EXPECT_EQ(w.MS->Rows(), 2) << "the script held was kept, not loaded over";

    QFile::remove(fixed);
}
