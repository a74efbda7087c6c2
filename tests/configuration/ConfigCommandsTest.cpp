// "保存设置" and "载入设置" in the window, pressed as the user presses them, on a loopback form in
// the embedded browser: a script built by hand is saved and loaded back, a file written on a
// Chinese system loads, and malformed files change nothing. (The volunteer sites' station copy
// and fixed files are tested through the site choice with the site tests.)
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringEncoder>
#include <QWebEngineView>

#include "common/ItemTexts.h"
#include "configuration/ConfigCommands.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"
#include "page_scan/KindParts.h"
#include "script_editor/ScriptGrid.h"
#include "support/FullFolder.h"
#include "support/SharedWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

const QString kSaved = QStringLiteral("information|设置保存完毕！");
const QString kLoaded = QStringLiteral(
    "information|设置载入成功！必要下需要根据本页面的多记录的具体记录数重新更新脚本列表中的起止记录号！\n"
    "稍候需要单击【初始化表单】以更新网页中的有关参数方能正确使用！");
const QString kRefused = QStringLiteral("critical|非法配置文件！");
const QString kOpenQuestion = QStringLiteral("载入配置文件时需要自动打开目标网页吗？");

struct ConfigWindow : SharedWindow {
    static ConfigWindow& get() { return sharedWindow<ConfigWindow>(); }
    ConfigWindow() : SharedWindow(QStringLiteral("/config_form.html"))
    {
        server->setResponse(QStringLiteral("/config_answer"),
                            HttpResponse::html(QStringLiteral("<title>answer</title><p>已收到</p>")));
    }
    // Also no script, and the script not kept by the next page opening.
    void settle() override
    {
        SharedWindow::settle();
        const QSignalBlocker keep(w().ChNoUpScript);
        w().ChNoUpScript->setChecked(false);
        w().MS->SetRows(1);
        server->clearRequests();
    }
};

// Everything of the window that a configuration holds, for comparing before and after.
struct WindowSetup {
    QStringList rows, items, entries, joined;
    QString usedColumns;
    bool operator==(const WindowSetup& o) const
    {
        return rows == o.rows && items == o.items && entries == o.entries && joined == o.joined
            && usedColumns == o.usedColumns;
    }
};

class ConfigCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cw = &ConfigWindow::get();
        ui = cw->ui;
        ASSERT_TRUE(folder.isValid());
    }

    FFill& w() { return cw->w(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const QJsonObject& box : ui->boxes())
            texts << box.value("icon").toString() + "|" + box.value("text").toString().replace("\r\n", "\n");
        return texts;
    }
    int fileDialogs() const
    {
        int count = 0;
        for (const QJsonObject& event : ui->trace())
            count += event.value("kind").toString() == "filedialog";
        return count;
    }
    int formRequests() const { return cw->server->requestsTo("/config_form.html").size(); }

    WindowSetup windowSetup()
    {
        WindowSetup s;
        for (int r = 1; r < w().MS->Rows(); ++r)
            s.rows << w().MS->RowCells(r).join("|");
        for (int k = 1; k <= ElementKindCount; ++k) {
            const KindParts parts = kindParts(w(), ElementKind(k));
            s.items << itemTexts(parts.list).join("|");
            s.entries << parts.entries->join("|");
            s.joined << *parts.joined;
        }
        s.usedColumns = w().UsedColumns;
        return s;
    }

    // The user loads `file` through the dialog, answering the question whether to open the
    // stored address with `openPage` (a file that names an address asks it).
    void load(const QString& file, const QString& openPage = {})
    {
        ui->answerFileDialog(file);
        if (!openPage.isEmpty())
            ui->answer(openPage);
        ASSERT_TRUE(w().CmdLoad->isEnabled());
        ui->click("CmdLoad");
    }
    // The form opened and initialised, its first text field and its submit button confirmed.
    void buildScriptByHand();
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QByteArray readFile(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // A saved configuration of the form: two text fields, the select and the submit button.
    QByteArray formConfiguration(const QString& extraRow = {})
    {
        const QString url = cw->url("/config_form.html");
        QString text = "hqvtzmorkeswadiln|;1;;2;;3;|0\r\n0@@" + url + "\t\r\n"
                       "user\tcity\tmail\tmemo\t\r\n\r\n\r\nlevel\t\r\ngo\t\r\n\r\n"
                       "id=user=@@\tname=city=@@\tname=mail\tid=memo\t\r\n\r\n\r\nid=level=@@\t\r\nid=go\t\r\n\r\n"
                       "文本域\tid\tuser\t\t1\t张三\t\t\t0\t\t\r\n"
                       "文本域\tname\tcity\t\t2\t北京\t\t\t1\t\t\r\n"
                       "列表项\tid\tlevel\t\t3\t中级\t\t\t0\t\t\r\n"
                       + extraRow
                       + "提交/登录\tid\tgo\t\t\t\t\t\t0\t\t\r\n";
        return text.toUtf8();
    }

    ConfigWindow* cw = nullptr;
    UiDriver* ui = nullptr;
    QTemporaryDir folder;
};

// Picks an element in its list, tests it on the page and confirms it, as the user does.
void testAndConfirm(UiDriver& ui, const QString& list, int item)
{
    ui.select(list, item);
    ui.click("CmdTest");
    ASSERT_TRUE(ui.window().CmdConfirm->isEnabled()) << list.toStdString() << " " << item;
    ui.click("CmdConfirm");
}

void ConfigCommandsTest::buildScriptByHand()
{
    ui->select("CmbUrls", 0);
    ui->click("CmdInit");
    testAndConfirm(*ui, "List1", 0);
    testAndConfirm(*ui, "List5", 0);
    ASSERT_EQ(w().MS->Rows(), 3);
}

TEST_F(ConfigCommandsTest, ScriptBuiltByHandIsSavedAndLoadedBackOnTheReopenedPage)
{
    // The page opened by the address pick and initialised; elements confirmed one by one.
    ui->select("CmbUrls", 0);
    ui->click("CmdInit");
    ASSERT_EQ(itemTexts(w().List1), QStringList({"user", "city", "mail", "memo"}));
    testAndConfirm(*ui, "List1", 0);
    testAndConfirm(*ui, "List1", 1);
    testAndConfirm(*ui, "List1", 3);  // the text area: its value holds a line break
    testAndConfirm(*ui, "List4", 0);

    // Without its submit row the script is not saved.
    ui->clearTrace();
    ASSERT_TRUE(w().Cmdsave->isEnabled());
    ui->click("Cmdsave");
    EXPECT_EQ(boxTexts(), QStringList({"information|需添加提交脚本入列表！"}));
    EXPECT_EQ(fileDialogs(), 0);

    testAndConfirm(*ui, "List5", 0);
    ASSERT_EQ(w().MS->Rows(), 6);
    ASSERT_EQ(w().MS->TextMatrix(3, ColValue), "第一行\r\n第二行");
    const WindowSetup before = windowSetup();

    ui->clearTrace();
    const QString file = path("表单.ini");
    ui->answerFileDialog(file);
    ui->click("Cmdsave");
    EXPECT_EQ(boxTexts(), QStringList({kSaved}));
    EXPECT_TRUE(w().PicMe->isEnabled());
    const QByteArray saved = readFile(file);
    const QList<QByteArray> lines = saved.split('\n');
    ASSERT_EQ(lines.size(), 14 + 5 + 1);
    EXPECT_EQ(lines[0], "hqvtzmorkeswadiln|;1;;2;;3;;4;|0\r");
    EXPECT_EQ(lines[1], "0@@" + cw->url("/config_form.html").toUtf8() + "\t\r");
    EXPECT_EQ(lines[8], "id=user=@@\tname=city=@@\tname=mail\tid=memo=@@\t\r");
    EXPECT_EQ(QString::fromUtf8(lines[16]), "文本域\tid\tmemo\t\t3\t第一行CrLf第二行\t\t\t3\t\t\r");

    // Opening the page again throws the script and the lists away; the load brings them back.
    ui->click("CmdOpen");
    ASSERT_EQ(w().MS->Rows(), 1);
    ASSERT_EQ(w().List1->count(), 0);
    bool lockedWhileOpening = false;
    cw->server->setHandler("/config_form.html", [&](const HttpRequest&) {
        lockedWhileOpening = !w().PicMe->isEnabled();
        return HttpResponse::html(QString::fromUtf8(readFile(QStringLiteral(FFILL_FIXTURES_DIR "/config_form.html"))));
    });
    ui->clearTrace();
    const int requests = formRequests();
    load(file, "yes");
    cw->server->clearRules();

    const QList<QJsonObject> boxes = ui->boxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].value("text").toString().startsWith(kOpenQuestion));
    EXPECT_EQ(boxTexts().value(1), kLoaded);
    EXPECT_EQ(formRequests(), requests + 1) << "the stored address is opened once";
    EXPECT_TRUE(lockedWhileOpening);
    const WindowSetup after = windowSetup();
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.items, before.items);
    EXPECT_EQ(after.entries, before.entries);
    // The joined entry copies now carry the marks their arrays had.
    EXPECT_EQ(after.joined, QStringList({"id=user=@@\tname=city=@@\tname=mail\tid=memo=@@\t", "", "",
                                         "id=level=@@\t", "id=go\t", ""}));
    EXPECT_EQ(after.usedColumns, before.usedColumns);
    EXPECT_EQ(serializeConfigFile(w().configCommands->currentSetup()), saved) << "saved again byte for byte";

    // Ready to initialise and try: the script survives the initialisation.
    EXPECT_TRUE(w().PicMe->isEnabled());
    EXPECT_FALSE(w().ConfigLoading);
    EXPECT_EQ(tag(w().CmdLoad), "");
    EXPECT_EQ(tag(w().CmdInit), "");
    EXPECT_TRUE(w().ChNoUpScript->isChecked());
    EXPECT_TRUE(w().ChNoUpScript->isEnabled());
    EXPECT_FALSE(w().List5->isEnabled());
    EXPECT_EQ(w().UpDown3->Max(), 5);
    EXPECT_TRUE(w().CmdTest->isEnabled());
    EXPECT_TRUE(w().CmdTry->isEnabled());
    EXPECT_FALSE(w().CmdUpdateRec->isEnabled());
    EXPECT_EQ(tag(w().ChMul), "");
    ui->click("CmdInit");
    EXPECT_EQ(tag(w().CmdInit), "1");
    EXPECT_EQ(w().MS->Rows(), 6);
    EXPECT_FALSE(w().List5->isEnabled());
}

TEST_F(ConfigCommandsTest, FileFromAChineseSystemWithMultiRecordRowsLoads)
{
    ui->select("CmbUrls", 0);
    ui->click("CmdInit");
    // Written in the Chinese legacy code page, with no address selected and a record range.
    QString text = QString::fromUtf8(formConfiguration("文本域\tid\tmemo\t\t4\t备注\t\t2-4\t3\t\t\r\n"));
    text.replace(QStringLiteral("0@@"), QStringLiteral("-1@@"));
    const QByteArray legacy = QStringEncoder("GB18030").encode(text);
    ASSERT_NE(legacy, text.toUtf8());
    writeFile(path("legacy.ini"), legacy);

    const int requests = formRequests();
    load(path("legacy.ini"));
    EXPECT_EQ(boxTexts(), QStringList({kLoaded})) << "no address to open, no question";
    EXPECT_EQ(formRequests(), requests);
    EXPECT_EQ(w().CmbUrls->currentText(), w().WB->url().toString());
    ASSERT_EQ(w().MS->Rows(), 6);
    EXPECT_EQ(w().MS->RowCells(4).mid(0, 8), QStringList({"文本域", "id", "memo", "", "4", "备注", "", "2-4"}));
    EXPECT_EQ(w().MS->TextMatrix(2, ColValue), "北京");
    EXPECT_EQ(itemTexts(w().List1), QStringList({"user", "city", "mail", "memo"}));

    // A multi-record script: its range, the all-records box, manual mode and the range update.
    EXPECT_EQ(w().TRange->text(), "2-4");
    EXPECT_TRUE(w().ChAll->isChecked());
    EXPECT_FALSE(w().ChAll->isEnabled());
    EXPECT_FALSE(w().ChAuto->isChecked());
    EXPECT_FALSE(w().ChAuto->isEnabled());
    EXPECT_EQ(tag(w().CmdUpRows), "1");
    EXPECT_EQ(tag(w().ChMul), "1");
    EXPECT_TRUE(w().CmdUpdateRec->isEnabled());
    EXPECT_EQ(w().UsedColumns, ";1;;2;;3;");
}

TEST_F(ConfigCommandsTest, MalformedCancelledOrMissingFilesChangeNothing)
{
    ui->select("CmbUrls", 0);
    ui->click("CmdInit");
    writeFile(path("good.ini"), formConfiguration());
    load(path("good.ini"), "yes");
    ASSERT_EQ(w().MS->Rows(), 5);
    const WindowSetup loaded = windowSetup();

    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no file at all
        QString answer;    // of the file dialog
        QStringList boxes;
    };
    const QByteArray garbage("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 20);
    const QByteArray noSignature = formConfiguration().replace("hqvtzmorkeswadiln", "HQVTZMORKESWADILN");
    const QList<Case> cases = {
        {"binary garbage", garbage, path("garbage.ini"), {kRefused}},
        {"no signature", noSignature, path("unsigned.ini"), {kRefused}},
        {"empty file", QByteArray(""), path("empty.ini"), {kRefused}},
        {"missing file", {}, path("missing.ini"), {}},
        {"dialog cancelled", {}, "cancel", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isNull())
            writeFile(c.answer, c.bytes);
        ui->clearTrace();
        load(c.answer);
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_TRUE(windowSetup() == loaded);
        EXPECT_TRUE(w().PicMe->isEnabled());
        EXPECT_EQ(tag(w().CmdLoad), "");
        EXPECT_FALSE(w().ConfigLoading);
    }

    // A file that ends early restores what it has: its addresses and the first list; the page
    // opening emptied the rest, and the window is ready again.
    const QByteArray shortFile = formConfiguration().left(formConfiguration().indexOf("\r\n\r\n"));
    writeFile(path("short.ini"), shortFile + "\r\n");
    ui->clearTrace();
    load(path("short.ini"), "yes");
    EXPECT_EQ(boxTexts().value(1), kLoaded);
    EXPECT_EQ(itemTexts(w().List1), QStringList({"user", "city", "mail", "memo"}));
    EXPECT_EQ(w().List4->count(), 0);
    EXPECT_EQ(w().MS->Rows(), 1);
    EXPECT_TRUE(w().PicMe->isEnabled());
    EXPECT_TRUE(w().CmdTry->isEnabled());
}

TEST_F(ConfigCommandsTest, SaveThatCannotWriteSaysSoAndReportsNoSuccess)
{
    buildScriptByHand();
    ui->clearTrace();

    const QString unwritable = path("no such folder/配置文件.ini");
    ui->answerFileDialog(unwritable);
    ui->click("Cmdsave");
    const QStringList boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("critical|设置未能保存"));
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(unwritable)));
    EXPECT_TRUE(w().PicMe->isEnabled());

    // A new file is owner-only. Saved over an older file, the new contents replace it whole,
    // and a file the user shares with others (readable to all) stays so.
    ui->clearTrace();
    ui->answerFileDialog(path("new.ini"));
    ui->click("Cmdsave");
    EXPECT_EQ(boxTexts(), QStringList({kSaved}));
    EXPECT_EQ(fileMode(path("new.ini")), 0600);
    writeFile(path("old.ini"), "older contents");
    ASSERT_TRUE(QFile::setPermissions(path("old.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_EQ(fileMode(path("old.ini")), 0644);
    ui->clearTrace();
    ui->answerFileDialog(path("old.ini"));
    ui->click("Cmdsave");
    EXPECT_EQ(boxTexts(), QStringList({kSaved}));
    EXPECT_EQ(readFile(path("old.ini")), serializeConfigFile(w().configCommands->currentSetup()));
    EXPECT_EQ(fileMode(path("old.ini")), 0644);

    // Over an older file on a full disk: no success is reported, and the older file stays.
    FullFolder full;
    if (!full.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    const QString older = full.filePath(QStringLiteral("配置.ini"));
    writeFile(older, "older contents");
    full.fill();
    ui->clearTrace();
    ui->answerFileDialog(older);
    ui->click("Cmdsave");
    const QStringList full_boxes = boxTexts();
    ASSERT_EQ(full_boxes.size(), 1);
    EXPECT_TRUE(full_boxes[0].startsWith("critical|设置未能保存")) << full_boxes[0].toStdString();
    EXPECT_TRUE(full_boxes[0].contains(older));
    EXPECT_EQ(readFile(older), QByteArray("older contents"));
    EXPECT_EQ(full.names(), QStringList{QStringLiteral("配置.ini")});
    EXPECT_TRUE(w().PicMe->isEnabled());
}

} // namespace
