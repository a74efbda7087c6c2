#include "data_source/DataSourceCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/FileDialog.h"
#include "common/MessageService.h"
#include "common/SafeFile.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SheetMeasures.h"
#include "data_source/SourceSwitch.h"
#include "data_source/SourceWorkbook.h"
#include "data_source/WorkbookInUse.h"
#include "fill_engine/FillRunAutoBox.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {


bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool samePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

DataSourceCommands::DataSourceCommands(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmdXls, [this](Origin origin) { CmdXls_Click(origin); });
    Dispatcher::connectClick(w.CmdUpRows, [this](Origin origin) { CmdUpRows_Click(origin); });
    Dispatcher::connectClick(w.ChNoTitle, [this](Origin origin) { ChNoTitle_Click(origin); });
    Dispatcher::connectClick(w.OptDBF, [this](Origin origin) { OptDBF_Click(origin); });
    Dispatcher::connectClick(w.OptMdb, [this](Origin origin) { OptMdb_Click(origin); });
    Dispatcher::connectClick(w.OptDoc, [this](Origin origin) { OptDoc_Click(origin); });
}

void DataSourceCommands::CmdXls_Click(Origin)
{
    if (w.FillRunning) {
        Messages::beep();
        return;
    }
    w.Frame1->setEnabled(true);
    w.Frame2->setEnabled(true);
    if (w.TryRunning) {
        Messages::beep();
        return;
    }
    if (w.CmbCustm->currentIndex() == kVolunteerSite && !offerVolunteerTemplate())
        return;

    w.TPassword->clear();
    w.cdg.DialogTitle = QStringLiteral("指定Excel数据源");
    w.cdg.Filter = QStringLiteral("Excel文档|*.xls;*.xlsx");
    const bool accepted = FileDialog::showOpen(&w, w.cdg.DialogTitle, w.cdg.Filter, w.cdg.FileName);
    if (accepted && fileExists(w.cdg.FileName)) {
        const QString path = w.cdg.FileName;
        w.FailLogState = 0;
        // The workbook that our own office holds open is not in use by another program.
        const bool ownWorkbook = sourceWorkbookOpen(w) && samePath(path, tag(w.LXls));
        if (!ownWorkbook && isWorkbookInUse(path, officeApp(w).profileUrl()))
            warnWorkbookInUse();
        w.LXls->setText(path);
        w.CmdUpRows->setEnabled(!tag(w.CmdUpRows).isEmpty());
    }

    if (fileExists(w.LXls->text()) && w.MS->Rows() > 1)
        w.CmdTry->setEnabled(true);

    // Another workbook replaces the open one (which keeps its place when its results cannot
    // be saved).
    takeChosenSource(w);
    ChAuto_Click(w);
}

bool DataSourceCommands::offerVolunteerTemplate()
{
    const MsgAnswer answer = Messages::show(
        QStringLiteral("强烈建议按Excel数据源模板文档中的样式进行准备和制作数据源表，否则不能获得预期结果！\r\n"
                       "是——查看Excel数据源模板文档\r\n"
                       "否——不查看"),
        MsgIcon::Information, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::No)
        return true;
    if (answer == MsgAnswer::Yes) {
        const QString source =
            QDir(w.AppPath).filePath(QStringLiteral("Custm7") + w.CmbParams->currentText() + QStringLiteral(".dll"));
        const QString copy = QDir(w.DesktopDir).filePath(QStringLiteral("志愿者数据源模板文档_")
                                                         + w.CmbVol->currentText() + QStringLiteral(".xls"));
        if (QFileInfo(source).isFile()) {
            copyFileSafely(source, copy);
        }
        if (QFileInfo(copy).isFile()) {
            Messages::showInFolder(copy);
            Messages::openUrl(copy);
        }
    }
    return false;
}

void DataSourceCommands::warnWorkbookInUse()
{
    Messages::show(QStringLiteral("你所指定的数据源文件正在后台打开未成功关闭！\r\n"
                                  "请保存并关闭你所有正在打开的Excel文档，程序稍后将强制性终止Excel！"),
                   MsgIcon::Critical);
    // Ending the office drops the workbook it holds: results not yet saved are saved first.
    if (sourceWorkbookOpen(w))
        saveResultsOrSay(w);
    if (w.XlsApp)
        w.XlsApp->kill();
    sourceWorkbookOpen(w);
}

void DataSourceCommands::CmdUpRows_Click(Origin)
{
    if (!startOffice(w)) {
        Messages::show(QStringLiteral("程序无法调用本机的Excel程序，请修复安装Excel，或者修复重装系统，或者使用低版本的Excel如2007版！"),
                       MsgIcon::Critical);
        return;
    }
    // A workbook that cannot be measured (its office gone meanwhile) gives no record count.
    if ((!sourceWorkbookOpen(w) && !openSourceWorkbook(w)) || !measureRecordRows(w)) {
        Messages::show(sourceOpenFailureMessage(w), MsgIcon::Exclamation);
        return;
    }

    const bool titleRow = !w.ChNoTitle->isChecked();
    if (isEmptySource(w.UsedRowCount, titleRow)) {
        Messages::show(QStringLiteral("数据源文件为空，请重新指定！"), MsgIcon::Critical);
        w.LXls->setText(QString());
        w.CmdTry->setEnabled(false);
        w.CmdUpRows->setEnabled(false);
        return;
    }
    const int count = recordCountOf(w.NextRecordRow, w.LastUsedRow);
    Messages::show(QStringLiteral("记录数已更新！共有%1条数据!").arg(count), MsgIcon::Information);
}

void DataSourceCommands::ChNoTitle_Click(Origin)
{
    if (!w.ChNoTitle->isChecked())
        return;
    const MsgAnswer answer = Messages::show(
        QStringLiteral("确定数据源是无标题行？如果存在标题且切错误乱指定为无标题行，则会导致数据错位！"),
        MsgIcon::Exclamation, MsgButtons::OkCancel);
    if (answer == MsgAnswer::Ok)
        w.NextRecordRow -= 1;
    else
        Dispatcher::setChecked(w.ChNoTitle, false);
}

void DataSourceCommands::refuseSourceKind()
{
    Dispatcher::setChecked(w.Optxls, true);
    Messages::beep();
}

void DataSourceCommands::OptDBF_Click(Origin)
{
    refuseSourceKind();
}

void DataSourceCommands::OptMdb_Click(Origin)
{
    refuseSourceKind();
}

void DataSourceCommands::OptDoc_Click(Origin)
{
    refuseSourceKind();
}

} // namespace ffill
