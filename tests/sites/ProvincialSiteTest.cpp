// The provincial volunteer site (customised site 3) with a real workbook in the office: its
// choice (template workbook as the data source, its own configuration, the page initialised
// with the site's select) and one record tried, filled and submitted through the site's own steps: the user name
// checked and replaced, written back into the workbook, the page's submit input pressed while
// the key helper runs (it answers the confirm that the click raises), and the site's answer that
// the ID number was used before.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QJsonObject>

#include "common/ItemTexts.h"
#include "common/Processes.h"
#include "configuration/ConfigFile.h"
#include "data_source/OfficeWorkbook.h"
#include "fill_engine/KeyHelper.h"
#include "main_window/FFill.h"
#include "main_window/InstanceLock.h"
#include "page_host/EmbeddedBrowser.h"
#include "script_editor/ScriptGrid.h"
#include "SitesWindow.h"
#include "support/OfficeWindow.h"
#include "support/ShownBoxes.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class ProvincialSite : public OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new OfficeWindow(QStringLiteral("/sites/s7_other.html"),
                                   [](UiOptions& options, const LoopbackServer& s) { pointSitesAt(options, s); }));
        ASSERT_TRUE(window->startWithOffice());
        // The site answers a registration with the ID number "dup" as one used before.
        server->setHandler(QStringLiteral("/sites/s3_done.html"), [](const HttpRequest& r) {
            return HttpResponse::html(r.field("idcard") == QStringLiteral("dup")
                                          ? QStringLiteral("<p>该身份证号已经注册，不可重复使用！</p>")
                                          : QStringLiteral("<p>注册成功</p>"));
        });
    }
};

// The key helper as the build ships it beside the program.
QString shippedKeyHelper()
{
    return QDir(QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath()).filePath(kKeyHelperPackage);
}

} // namespace

TEST_F(ProvincialSite, ChoosingItPreparesTheRecordsAndItsSubmitChecksTheUserNameAndWritesItBack)
{
    FFill& w = win();
    // The site's template workbook beside the program, and the key helper's package.
    const QString made = make(QStringLiteral("template.xls"),
                              {textCell(1, 1, "姓名"), textCell(1, 2, "身份证号"), textCell(1, 3, "用户名"),
                               textCell(2, 1, "张三"), textCell(2, 2, "dup"), textCell(2, 3, "taken")});
    ASSERT_TRUE(QFile::copy(made, QDir(ui->programDir()).filePath(QStringLiteral("Custom3.dll"))));
    ASSERT_TRUE(QFile::copy(shippedKeyHelper(), QDir(ui->programDir()).filePath(kKeyHelperPackage)));
    // ... and its configuration: the page's three fields on the first three columns.
    ConfigFileData setup;
    setup.usedColumns = QStringLiteral(";1;;2;;3;");
    setup.addressIndex = 0;
    setup.addresses = {server->url(QStringLiteral("/sites/s3_register.html"))};
    setup.items[0] = QStringList{"realname", "idcard", "username"};
    setup.entryLines[0] = QStringLiteral("id=realname=@@\tid=idcard=@@\tid=username=@@\t");
    int column = 0;
    for (const char* field : {"realname", "idcard", "username"}) {
        setup.scriptRows << QStringList{"文本域", "id", field, "", QString::number(column + 1), "", "", "", QString::number(column), ""};
        ++column;
    }
    QFile configuration(QDir(ui->programDir()).filePath(QStringLiteral("Custom3.ini")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(serializeConfigFile(setup));
    configuration.close();
    const QString copy = QDir(w.DesktopDir).filePath(QStringLiteral("志愿者数据源3.xls"));
    QFile::remove(copy);

    ui->select(QStringLiteral("CmbCustm"), 3);

    // The template became the data source; the page was initialised, with the site's select.
    EXPECT_TRUE(QFileInfo(copy).isFile());
    EXPECT_EQ(w.LXls->text(), copy);
    EXPECT_EQ(itemTexts(w.List1), (QStringList{"realname", "idcard", "username"}));
    EXPECT_EQ(itemTexts(w.List4), QStringList{"questionOne"});
    EXPECT_FALSE(w.ChIE->isChecked());
    EXPECT_EQ(w.MS->ColWidth(ColValue), 1800);
    EXPECT_EQ(w.MS->ColWidth(ColGroupOrdinal), 800);
    // No frame pick on this site: one beep.
    ui->clearTrace();
    const int beeps = ui->beeps();
    ui->click(QStringLiteral("CmdGetFrame"));
    EXPECT_EQ(ui->beeps(), beeps + 1);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The site's own configuration was loaded: the script of the three fields.
    ASSERT_EQ(w.MS->Rows(), 4);
    EXPECT_TRUE(w.CmdTry->isEnabled());
    EXPECT_EQ(w.UserNameColumn, 3);

    ui->click(QStringLiteral("CmdTry"));
    ui->click(QStringLiteral("CmdFill"));
    ASSERT_TRUE(w.CmdSubmit->isEnabled());
    server->clearRequests();
    ui->clearTrace();
    {
        // This process is the running program, and the page's confirm is shown on the screen.
        QLockFile program(instanceLockPath());
        ASSERT_TRUE(program.tryLock(0));
        ShownBoxes shown(1, 15000);
        ui->click(QStringLiteral("CmdSubmit"));
        EXPECT_EQ(shown.closedAfterLimit(), 0) << "nobody answered the confirm";
    }

    // The name "taken" was replaced by the first free candidate, which was registered.
    const QList<HttpRequest> posts = server->requestsTo(QStringLiteral("/sites/s3_done.html"));
    ASSERT_EQ(posts.size(), 1);
    const QString used = posts[0].field(QStringLiteral("username"));
    EXPECT_TRUE(used.startsWith(QStringLiteral("taken")) && used.size() > 5) << used.toStdString();
    EXPECT_EQ(posts[0].field(QStringLiteral("realname")), QStringLiteral("张三"));
    // ... and written back into the record's user-name cell, the workbook marked to be saved.
    ASSERT_TRUE(w.XlsBook);
    EXPECT_EQ(w.XlsBook->readCellText(2, 3), used);
    EXPECT_TRUE(w.BookDirty);
    // The key helper ran from the data folder with its one argument and answered the confirm of
    // the submit click by its default button; it is gone again.
    const QString helper = QDir(w.UserDir).filePath(kKeyHelperProgram);
    QStringList events;
    for (const QJsonObject& event : ui->trace()) {
        if (event.value("kind") == "start" || event.value("kind") == "box")
            events << event.value("text").toString() + QLatin1Char('|') + event.value("answer").toString();
    }
    EXPECT_EQ(events.mid(0, 2), (QStringList{helper + QStringLiteral(" keypush|"), QStringLiteral("确定提交注册信息吗？|ok")}));
    EXPECT_TRUE(QFileInfo(helper).isExecutable());
    EXPECT_TRUE(findProcesses(kKeyHelperProgram, w.UserDir).isEmpty());
    // The answer said that the ID number was used before.
    EXPECT_EQ(w.LS->text(), QStringLiteral("状态：身份证重复使用，失败！"));
    EXPECT_EQ(w.CurRecordRow, 3);
}
