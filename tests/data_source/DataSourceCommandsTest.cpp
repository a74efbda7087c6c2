// The data-source commands on real workbooks: choosing a source, counting its records, the
// no-title-row box and the refused source kinds. One window and its office serve the suite
// (starting the office is the slow part); the workbooks are made in a temporary folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <csignal>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeProcess.h"
#include "data_source/OfficeSession.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SourceWorkbook.h"
#include "data_source/WorkbookInUse.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/UiDriver.h"
#include "support/WorkbookMaker.h"

namespace ffill {
namespace {

using test::CellInput;
using test::numberCell;
using test::textCell;
using test::WorkbookOptions;

// Sheet 1's used range B3:F12: a title row and nine records.
QList<CellInput> tenRowsFromB3()
{
    QList<CellInput> cells = {textCell(3, 2, "姓名"), textCell(3, 3, "电话"), textCell(3, 4, "日期"),
                              textCell(3, 5, "金额"), textCell(3, 6, "备注")};
    for (int row = 4; row <= 12; ++row) {
        cells << textCell(row, 2, QStringLiteral("人%1").arg(row)) << numberCell(row, 3, 13800138000.0 + row)
              << numberCell(row, 4, 45292 + row, "YYYY-MM-DD") << numberCell(row, 5, row * 1.5)
              << textCell(row, 6, "x");
    }
    return cells;
}

class DataSourceCommands : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow);
        QString error;
        ASSERT_TRUE(window->startWithOffice(&error)) << error.toStdString();
    }

    void SetUp() override
    {
        FFill& w = win();
        w.FillRunning = false;
        w.TryRunning = false;
        w.BookDirty = false;
        setBox(w.ChNoTitle, false);
        setTag(w.CmdUpRows, QString());
        w.MS->SetRows(1);
        ui->clearTrace();
    }

    int fileDialogs() const
    {
        int count = 0;
        for (const QJsonObject& event : ui->trace())
            count += event.value("kind").toString() == "filedialog";
        return count;
    }

};

TEST_F(DataSourceCommands, RecountMeasuresSheetOneAndRefusesSourcesWithFewerThanTwoRecords)
{
    FFill& w = win();
    const struct {
        const char* name;
        QList<CellInput> cells;
        bool secondSheetActive;
        bool noTitle;
        int nextRecordRow, usedRowCount, lastUsedRow;
        const char* box; // icon|text
    } cases[] = {
        {"b3.xlsx", tenRowsFromB3(), true, false, 4, 10, 12, "information|记录数已更新！共有9条数据!"},
        {"b3.xls", tenRowsFromB3(), true, false, 4, 10, 12, "information|记录数已更新！共有9条数据!"},
        {"b3-notitle.xlsx", tenRowsFromB3(), false, true, 3, 10, 12, "information|记录数已更新！共有10条数据!"},
        {"two.xls", {textCell(1, 1, "姓名"), textCell(2, 1, "张三")}, false, false, 2, 2, 2,
         "critical|数据源文件为空，请重新指定！"},
        {"two-notitle.xlsx", {textCell(1, 1, "李四"), textCell(2, 1, "张三")}, false, true, 1, 2, 2,
         "information|记录数已更新！共有2条数据!"},
        {"one-notitle.xlsx", {textCell(5, 3, "王五")}, false, true, 5, 1, 5, "critical|数据源文件为空，请重新指定！"},
    };
    setTag(w.CmdUpRows, "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookOptions options;
        options.secondSheetActive = c.secondSheetActive;
        const QString path = make(QString::fromUtf8(c.name), c.cells, options);
        if (c.noTitle && !w.ChNoTitle->isChecked())
            ui->answer("ok");
        Dispatcher::setChecked(w.ChNoTitle, c.noTitle);
        choose(path);
        ASSERT_EQ(w.LXls->text(), path);
        EXPECT_EQ(tag(w.LXls), path);
        EXPECT_TRUE(w.CmdUpRows->isEnabled());
        EXPECT_FALSE(w.XlsBook) << "choosing does not open the workbook";
        ui->clearTrace();

        Dispatcher::press(w.CmdUpRows);
        EXPECT_EQ(w.NextRecordRow, c.nextRecordRow);
        EXPECT_EQ(w.UsedRowCount, c.usedRowCount);
        EXPECT_EQ(w.LastUsedRow, c.lastUsedRow);
        EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.box)});
        ASSERT_TRUE(sourceWorkbookOpen(w)) << "the workbook stays open";
        const bool empty = QString::fromUtf8(c.box).startsWith("critical");
        EXPECT_EQ(w.LXls->text(), empty ? QString() : path);
        EXPECT_EQ(w.CmdUpRows->isEnabled(), !empty);
        if (empty)
            EXPECT_FALSE(w.CmdTry->isEnabled());
    }
}

TEST_F(DataSourceCommands, RecountThatOpensTheWorkbookTakesEveryOpeningMeasure)
{
    FFill& w = win();
    const QString path = make("measures.xlsx", tenRowsFromB3());
    choose(path);
    w.LastUsedColumn = 0;
    w.CurRecordRow = 99;
    Dispatcher::press(w.CmdUpRows);
    // The status column follows the last used column, never column A.
    EXPECT_EQ(w.LastUsedColumn, 6);
    EXPECT_EQ(w.CurRecordRow, 4);
    EXPECT_EQ(tag(w.CmdNext), "10");
    EXPECT_EQ(w.FailHeader, "姓名\t电话\t日期\t金额\t备注\t");

    // A second press measures the rows again but leaves the opening measures.
    w.CurRecordRow = 7;
    w.NextRecordRow = 11;
    Dispatcher::press(w.CmdUpRows);
    EXPECT_EQ(w.NextRecordRow, 4);
    EXPECT_EQ(w.CurRecordRow, 7);
}

// Also a workbook kept as a zip package (.ods), whose encrypted parts are read by the office
// with the password.
TEST_F(DataSourceCommands, PasswordOfTheBoxOpensAProtectedWorkbook)
{
    FFill& w = win();
    WorkbookOptions options;
    options.password = "Pw-2024";
    for (const QString name : {"protected.xlsx", "protected.ods"}) {
        SCOPED_TRACE(qPrintable(name));
        ui->clearTrace();
        const QString path = make(name, {textCell(1, 1, "姓名"), textCell(2, 1, "张三"), textCell(3, 1, "李四")}, options);
        w.TPassword->setText("old");
        choose(path);
        EXPECT_EQ(w.TPassword->text(), "") << "choosing a source empties the password";
        Dispatcher::press(w.CmdUpRows);
        EXPECT_EQ(boxTexts(), QStringList{"exclamation|" + unreadableWorkbookMessage(path).replace("\r\n", "\n")});
        EXPECT_FALSE(w.XlsBook);

        ui->clearTrace();
        w.TPassword->setText("Pw-2024");
        Dispatcher::press(w.CmdUpRows);
        EXPECT_EQ(boxTexts(), QStringList{"information|记录数已更新！共有2条数据!"});
        EXPECT_TRUE(sourceWorkbookOpen(w));
    }
}

TEST_F(DataSourceCommands, ChoosingAnotherSourceSavesResultsAndClosesTheOpenWorkbook)
{
    FFill& w = win();
    const QString first = make("first.xls", {textCell(1, 1, "姓名"), textCell(2, 1, "张三"), textCell(3, 1, "李四")});
    const QString second = make("second.xlsx", {textCell(1, 1, "姓名"), textCell(2, 1, "王五"), textCell(3, 1, "赵六")});
    choose(first);
    Dispatcher::press(w.CmdUpRows);
    ASSERT_TRUE(sourceWorkbookOpen(w));
    ASSERT_TRUE(w.XlsBook->writeCellText(2, 2, "提交成功"));
    w.BookDirty = true;
    w.MS->AddItem("文本域\tid\tname\t\t1\t\t\t\t0\t");
    w.CmdTry->setEnabled(false);

    // The workbook that the program itself holds open: no alarm, nothing ended or saved.
    const qint64 office = w.XlsApp->processId();
    ui->clearTrace();
    choose(first);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(w.XlsApp->processId(), office);
    EXPECT_TRUE(sourceWorkbookOpen(w));
    EXPECT_TRUE(w.BookDirty) << "unsaved results stay marked";
    EXPECT_TRUE(w.CmdTry->isEnabled());

    choose(second);
    EXPECT_FALSE(w.XlsBook);
    EXPECT_FALSE(w.BookDirty);
    EXPECT_EQ(tag(w.LXls), second);
    auto reopened = w.XlsApp->openWorkbook(first);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->readCellText(2, 2), "提交成功");
    reopened->close();

    // Results that cannot be saved (the open workbook's folder was replaced by a file, so not
    // even a new copy can be written) keep that workbook as the source: the switch is refused
    // with a message, nothing is dropped.
    QDir().mkpath(pathOf("gone"));
    const QString third = pathOf("gone/third.xlsx");
    ASSERT_TRUE(QFile::rename(make("third.xlsx", {textCell(1, 1, "姓名"), textCell(2, 1, "钱七"),
                                                  textCell(3, 1, "孙八")}),
                              third));
    choose(third);
    Dispatcher::press(w.CmdUpRows);
    ASSERT_TRUE(sourceWorkbookOpen(w));
    ASSERT_TRUE(w.XlsBook->writeCellText(2, 2, "提交成功"));
    w.BookDirty = true;
    ASSERT_TRUE(QDir(pathOf("gone")).removeRecursively());
    QFile blocker(pathOf("gone"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui->clearTrace();
    choose(second);
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(w.LXls->text(), third);
    EXPECT_EQ(tag(w.LXls), third);
    EXPECT_TRUE(sourceWorkbookOpen(w));
    EXPECT_TRUE(w.BookDirty);
    w.BookDirty = false;
    closeSourceWorkbook(w);
    QFile::remove(pathOf("gone"));
    choose(second);
    EXPECT_EQ(tag(w.LXls), second);

    // A cancelled dialog keeps the source, but the password box is emptied.
    w.TPassword->setText("secret");
    ui->clearTrace();
    choose("cancel");
    EXPECT_EQ(w.LXls->text(), second);
    EXPECT_EQ(w.TPassword->text(), "");
    EXPECT_EQ(fileDialogs(), 1);
    EXPECT_EQ(w.cdg.DialogTitle, "指定Excel数据源");
    EXPECT_EQ(w.cdg.Filter, "Excel文档|*.xls;*.xlsx");
    // A file that does not exist is no choice either.
    choose(pathOf("missing.xlsx"));
    EXPECT_EQ(w.LXls->text(), second);
}

TEST_F(DataSourceCommands, BusyWindowOnlyBeeps)
{
    FFill& w = win();
    const QString caption = w.LXls->text();
    for (bool fillRunning : {true, false}) {
        SCOPED_TRACE(fillRunning);
        w.FillRunning = fillRunning;
        w.TryRunning = !fillRunning;
        w.Frame1->setEnabled(false);
        ui->clearTrace();
        Dispatcher::press(w.CmdXls);
        EXPECT_EQ(ui->beeps(), 1);
        EXPECT_EQ(fileDialogs(), 0);
        EXPECT_EQ(w.LXls->text(), caption);
        // The frames come back only once the fill run is over.
        EXPECT_EQ(w.Frame1->isEnabled(), !fillRunning);
    }
}

TEST_F(DataSourceCommands, NoTitleBoxMovesTheFirstRecordUpOnConfirmation)
{
    FFill& w = win();
    w.NextRecordRow = 10;
    ui->answer("ok");
    Dispatcher::setChecked(w.ChNoTitle, true);
    EXPECT_EQ(w.NextRecordRow, 9);
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|确定数据源是无标题行？如果存在标题且切错误乱指定为无标题行，则会导致数据错位！"});
    Dispatcher::setChecked(w.ChNoTitle, false);
    EXPECT_EQ(w.NextRecordRow, 9);
    ui->answer("ok");
    Dispatcher::setChecked(w.ChNoTitle, true);
    EXPECT_EQ(w.NextRecordRow, 8);

    Dispatcher::setChecked(w.ChNoTitle, false);
    ui->answer("cancel");
    Dispatcher::setChecked(w.ChNoTitle, true);
    EXPECT_FALSE(w.ChNoTitle->isChecked());
    EXPECT_EQ(w.NextRecordRow, 8);
    EXPECT_EQ(ui->boxes().size(), 3);
}

TEST_F(DataSourceCommands, OtherSourceKindsAreRefused)
{
    FFill& w = win();
    for (const char* kind : {"OptDBF", "OptMdb", "OptDoc"}) {
        SCOPED_TRACE(kind);
        ui->clearTrace();
        ui->click(kind);
        EXPECT_TRUE(w.Optxls->isChecked());
        EXPECT_FALSE(ui->find<QRadioButton>(kind)->isChecked());
        EXPECT_EQ(ui->beeps(), 1);
    }
}

TEST_F(DataSourceCommands, VolunteerSiteOffersItsTemplateFirst)
{
    FFill& w = win();
    // A recording stand-in for the desktop's opener.
    const QString bin = pathOf("bin");
    QDir().mkpath(bin);
    const QString opener = QDir(bin).filePath("xdg-open");
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);

    const QString desktop = pathOf("desktop");
    QDir().mkpath(desktop);
    w.DesktopDir = desktop;
    const QString templatePath = QDir(w.AppPath).filePath("Custm7" + w.CmbParams->currentText() + ".dll");
    QFile templ(templatePath);
    ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
    templ.write("template workbook");
    templ.close();
    {
        const QSignalBlocker blocker(w.CmbCustm);
        w.CmbCustm->setCurrentIndex(7);
    }
    const QString caption = w.LXls->text();
    w.TPassword->setText("kept");

    ui->answer("cancel");
    Dispatcher::press(w.CmdXls);
    EXPECT_EQ(w.TPassword->text(), "kept");
    EXPECT_EQ(fileDialogs(), 0);

    ui->answer("yes");
    Dispatcher::press(w.CmdXls);
    const QString copy = QDir(desktop).filePath("志愿者数据源模板文档_" + w.CmbVol->currentText() + ".xls");
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "template workbook");
    QStringList shown;
    for (const QJsonObject& event : ui->trace()) {
        const QString kind = event.value("kind").toString();
        if (kind == "folder" || kind == "open")
            shown << kind + "|" + event.value("text").toString();
    }
    EXPECT_EQ(shown, QStringList({"folder|" + copy, "open|" + copy}));
    EXPECT_EQ(fileDialogs(), 0);
    EXPECT_EQ(w.LXls->text(), caption);

    const QString box = ui->boxes().value(0).value("text").toString();
    EXPECT_EQ(box, "强烈建议按Excel数据源模板文档中的样式进行准备和制作数据源表，否则不能获得预期结果！\n"
                   "是——查看Excel数据源模板文档\n否——不查看");

    // "No" goes on to the dialog.
    ui->answer("no");
    choose("cancel");
    EXPECT_EQ(fileDialogs(), 1);

    qputenv("PATH", oldPath);
    const QSignalBlocker blocker(w.CmbCustm);
    w.CmbCustm->setCurrentIndex(0);
}

// Runs last: it ends the suite's office.
// The office stops answering while the workbook is open: the recount reports that it cannot
// read the workbook (no count of stale measures) and returns after the office call limit.
TEST_F(DataSourceCommands, RecountOfAWorkbookWhoseOfficeHangsReportsNoCount)
{
    FFill& w = win();
    const QString path = make("hangs.xlsx", tenRowsFromB3());
    choose(path);
    Dispatcher::press(w.CmdUpRows);
    ASSERT_TRUE(sourceWorkbookOpen(w));
    ui->clearTrace();
    const qint64 group = w.XlsApp->processId();
    ASSERT_GT(group, 0);
    const int limit = officeCallLimitMs();
    setOfficeCallLimitMs(1500);
    ::killpg(pid_t(group), SIGSTOP);
    Dispatcher::press(w.CmdUpRows);
    setOfficeCallLimitMs(limit);
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|" + unreadableWorkbookMessage(path).replace("\r\n", "\n")});
    EXPECT_FALSE(sourceWorkbookOpen(w));

    // The next recount starts a new office and counts again.
    ui->clearTrace();
    Dispatcher::press(w.CmdUpRows);
    EXPECT_EQ(boxTexts(), QStringList{"information|记录数已更新！共有9条数据!"});
}

TEST_F(DataSourceCommands, WorkbookInUseElsewhereIsReportedAndTheOfficeEndedAfterSavingResults)
{
    FFill& w = win();
    const QString open = make("open.xlsx", {textCell(1, 1, "姓名"), textCell(2, 1, "张三"), textCell(3, 1, "李四")});
    const QString busy = make("busy.xlsx", {textCell(1, 1, "姓名"), textCell(2, 1, "王五")});
    choose(open);
    Dispatcher::press(w.CmdUpRows);
    ASSERT_TRUE(sourceWorkbookOpen(w));
    ASSERT_TRUE(w.XlsBook->writeCellText(2, 2, "提交成功"));
    w.BookDirty = true;

    // Another office holds "busy.xlsx": its lock file stands beside the workbook.
    QFile lock(officeLockFilePath(busy));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("someone,host,someone,01.01.2024 10:00,file:///home/someone/.config/libreoffice/4;");
    lock.close();
    ui->clearTrace();
    choose(busy);
    EXPECT_EQ(boxTexts(), QStringList{"critical|你所指定的数据源文件正在后台打开未成功关闭！\n"
                                      "请保存并关闭你所有正在打开的Excel文档，程序稍后将强制性终止Excel！"});
    EXPECT_FALSE(w.XlsApp->isRunning());
    EXPECT_FALSE(w.XlsBook);
    EXPECT_FALSE(w.BookDirty);
    EXPECT_EQ(w.LXls->text(), busy) << "the choice goes on";
    QFile::remove(officeLockFilePath(busy));

    // The results were saved before the office was ended; the next use starts a new office.
    ASSERT_TRUE(startOffice(w));
    auto reopened = w.XlsApp->openWorkbook(open);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->readCellText(2, 2), "提交成功");
}

} // namespace
} // namespace ffill

namespace ffill {
namespace {

// The user's own office holds the workbook open. Choosing it warns, and only the program's own
// office is saved and ended: the user's office and its documents are left alone. Opening it
// then says that another program holds it, not that it is damaged.
TEST_F(DataSourceCommands, AWorkbookHeldByTheUsersOwnOfficeIsInUseAndThatOfficeRunsOn)
{
    FFill& w = win();
    const QString held = make("held.xlsx", {textCell(1, 1, "姓名"), textCell(2, 1, "张三"), textCell(3, 1, "李四")});
    QTemporaryDir usersProfile;
    QProcess users;
    users.setProgram(QFileInfo(OfficeProcess::programPath()).dir().filePath(QStringLiteral("soffice")));
    users.setArguments({profileArgument(QUrl::fromLocalFile(usersProfile.path()).toString()),
                        QStringLiteral("--invisible"), QStringLiteral("--norestore"), held});
    users.setChildProcessModifier([] { ::setpgid(0, 0); });
    users.start();
    ASSERT_TRUE(users.waitForStarted(10000));
    const auto cleanUp = qScopeGuard([&] {
        ::killpg(pid_t(users.processId()), SIGKILL);
        users.waitForFinished(5000);
    });
    // Held once the office's lock file beside it names the office's profile.
    const QString usersUrl = QUrl::fromLocalFile(usersProfile.path()).toString();
    ASSERT_TRUE(waitUntil([&] { return lockFileNamesProfile(officeLockFilePath(held), usersUrl); }, 30000, 50));
    ASSERT_TRUE(isWorkbookInUse(held, w.XlsApp->profileUrl()));
    const qint64 ownOffice = w.XlsApp->processId();
    ASSERT_GT(ownOffice, 0);

    choose(held);
    EXPECT_EQ(boxTexts(), QStringList{"critical|你所指定的数据源文件正在后台打开未成功关闭！\n"
                                      "请保存并关闭你所有正在打开的Excel文档，程序稍后将强制性终止Excel！"});
    EXPECT_FALSE(w.XlsApp->isRunning()) << "the program's own office is ended";
    EXPECT_EQ(users.state(), QProcess::Running) << "the user's office is not";
    EXPECT_EQ(::kill(pid_t(users.processId()), 0), 0);

    ui->clearTrace();
    Dispatcher::press(w.CmdUpRows);
    EXPECT_EQ(boxTexts(), QStringList{"exclamation|该Excel数据源文件正被其他程序打开使用，无法打开！\n"
                                      "请先在其他程序中保存并关闭该文件之后再试。"});
    EXPECT_EQ(users.state(), QProcess::Running);
}

} // namespace
} // namespace ffill
