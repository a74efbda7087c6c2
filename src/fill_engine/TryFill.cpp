#include "fill_engine/TryFill.h"
#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/MessageService.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SheetMeasures.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/MultiRecordFill.h"
#include "fill_engine/TryFillRecordLoad.h"
#include "fill_engine/TryFillReload.h"
#include "fill_engine/TryFillStatus.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"
#include "sites/Sites.h"
#include "sites/VolunteerRecordRules.h"

namespace ffill {

namespace {


bool isVolunteerPage(const FFill& w)
{
    return w.CmbCustm->currentIndex() == kVolunteerSite && w.CmbParams->currentIndex() == 0;
}

} // namespace

bool TryFill::externalMode() const
{
    return isExternalMode(w);
}

void TryFill::CmdTry_Click(Origin origin)
{
    if (!readyToRun(origin))
        return;

    // Run start.
    const bool autoRun = w.ChAuto->isChecked();
    if (autoRun)
        w.AutoRunActive = true;
    w.FillRunning = true;
    w.FailReason.clear();
    updateRecWasEnabled_ = w.CmdUpdateRec->isEnabled();
    upRowsWasEnabled_ = w.CmdUpRows->isEnabled();
    w.TryRunning = true;
    lockWindow();
    if (externalMode())
        w.showMinimized();

    if (!startOffice(w)) {
        Messages::show(QStringLiteral("程序无法调用本机的Excel程序，请修复安装Excel，或者修复重装系统，或者使用低版本的Excel如2007版！"),
                       MsgIcon::Critical);
        w.XlsStartFailed = true;
        Dispatcher::setChecked(w.ChAuto, false);
        if (!w.ChAuto->isChecked())
            w.CmdTry->setEnabled(true);
        w.FillRunning = false;
        w.TryRunning = false;
        // The user must be able to choose another source: the window is unlocked again.
        unlockWindow();
        return;
    }

    if (!openWorkbook(origin)) {
        Messages::show(sourceOpenFailureMessage(w), MsgIcon::Exclamation);
        // The fill must not go on with the values of an earlier record.
        w.XlsStartFailed = true;
        w.FillRunning = false;
        w.TryRunning = false;
        endBlock();
        return;
    }

    w.LS->setText(recordStatusLine(w.CurRecordRow, w.UsedRowCount, w.ChNoTitle->isChecked()));
    w.TryRunning = true;
    QElapsedTimer stepClock;
    stepClock.start();
    if (!w.ChNoOpen->isChecked())
        reloadTargetPage(w);
    clock_.reload += stepClock.nsecsElapsed();
    // On a page built of frames the form's frame is found again in the page reloaded: the page
    // initialised before (an answer page) may have had its form elsewhere, or none.
    if (!w.ChNoOpen->isChecked() && w.MultiFrameMode && tag(w.CmdInit).isEmpty())
        initialiseForRun();

    w.CmdSubmit->setEnabled(false);
    for (int row = 1; row < w.MS->Rows(); ++row) {
        if (!w.MS->TextMatrix(row, ColRange).isEmpty()) {
            setTag(w.ChMul, QStringLiteral("1"));
            break;
        }
    }
    stepClock.restart();
    if (!tag(w.ChMul).isEmpty())
        fillRecordSeries();
    else
        loadRecord();
    clock_.recordLoad += stepClock.nsecsElapsed();
    endBlock();
}

bool TryFill::readyToRun(Origin origin)
{
    w.Frame1->setEnabled(true);
    w.Frame2->setEnabled(true);
    if (w.TryRunning) {
        Messages::beep();
        return false;
    }
    if (!w.TipShown) {
        w.TipShown = true;
        Messages::show(QStringLiteral("友情提示：每次载入脚本或人工刷新或更改了页面，都必须重新初始化表单方能正常运行！\r\n"
                                      "本消息下次不再提示！"),
                       MsgIcon::Information);
    }
    if (isVolunteerPage(w)) {
        const QString shown = w.PageBrowser ? w.PageBrowser->locationUrl() : QString();
        if (w.CmbUrls->currentText() != shown) {
            Messages::show(QStringLiteral("目标网页尚未正确打开，请先正确打开之后再行使用！"), MsgIcon::Critical);
            w.CmdOpen->setFocus();
            Dispatcher::press(w.CmdOpen);
            return false;
        }
        if (w.List1->count() == 0) {
            Messages::show(QStringLiteral("目标网页控件元素尚未初始化，请先初始化！"), MsgIcon::Critical);
            w.CmdInit->setFocus();
            Dispatcher::press(w.CmdInit);
            return false;
        }
    }
    const QString source = w.LXls->text();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        Messages::show(QStringLiteral("请先指定数据源！"), MsgIcon::Exclamation);
        w.CmdTry->setEnabled(false);
        w.CmdXls->setFocus();
        Messages::beep();
        return false;
    }
    // In an auto-submit run only the fill command starts the try-fill.
    if (w.ChAuto->isChecked() && origin == Origin::User) {
        w.CmdTry->setEnabled(false);
        Messages::beep();
        return false;
    }
    if (w.MS->Rows() == 1) {
        Messages::show(QStringLiteral("请先添加填表脚本列表！"), MsgIcon::Exclamation);
        Messages::beep();
        return false;
    }
    // A script needs its submit row, unless it was loaded from a configuration.
    if (w.List5->isEnabled() && !w.ChNoUpScript->isEnabled()) {
        Messages::beep();
        return false;
    }

    w.XlsStartFailed = false;
    if (!w.ChNoTitle->isChecked()) {
        if (w.NextRecordRow <= 1)
            w.NextRecordRow = 2;
    } else if (w.NextRecordRow <= 0) {
        w.NextRecordRow = 1;
    }

    if (w.List1->count() == 0 || tag(w.CmdInit).isEmpty()) {
        // The user's own try-fill asks for the initialisation; the fill command (by hand or in
        // an auto-submit run) initialises the page itself and goes on as it was, with its
        // script and its record pointers, so that the record the user tried is the one filled.
        if (!w.ChAuto->isChecked() && origin == Origin::User) {
            Messages::show(QStringLiteral("请先初始化都表单！"), MsgIcon::Exclamation);
            w.CmdInit->setFocus();
            return false;
        }
        initialiseForRun();
    }
    return true;
}

void TryFill::initialiseForRun()
{
    const bool fillRunning = w.FillRunning;
    const bool autoTicked = w.ChAuto->isChecked();
    // The initialisation refuses while a try-fill runs; this one is the try-fill's own.
    const bool tryRunning = w.TryRunning;
    w.FillRunning = true;
    w.TryRunning = false;
    QElapsedTimer initClock;
    initClock.start();
    Dispatcher::press(w.CmdInit);
    clock_.initialisation += initClock.nsecsElapsed();
    w.FillRunning = fillRunning;
    w.TryRunning = tryRunning;
    Dispatcher::setChecked(w.ChAuto, autoTicked);
    if (autoTicked)
        w.ChAuto->setEnabled(false);
}

bool TryFill::openWorkbook(Origin origin)
{
    if (!sourceWorkbookOpen(w) && !openSourceWorkbook(w))
        return false;
    // The user tries again after the last record: back to the first record.
    if (origin == Origin::User && w.NextRecordRow > w.LastUsedRow - 1) {
        if (const auto range = w.XlsBook->usedRange()) {
            w.NextRecordRow = nextRecordRowOf(*range, !w.ChNoTitle->isChecked());
            w.UsedRowCount = usedRowCountOf(*range);
        }
    }
    return true;
}

void TryFill::loadRecord()
{
    OfficeWorkbook* book = w.XlsBook.get();
    // The record's cells come from the office in one read; the load takes them from there.
    QHash<int, OfficeWorkbook::CellRead> recordCells;
    const int recordRow = w.CurRecordRow;
    if (book) {
        const QList<int> columns = recordColumns(*w.MS);
        const QList<OfficeWorkbook::CellRead> cells = book->readRowCells(recordRow, columns);
        for (qsizetype i = 0; i < columns.size(); ++i)
            recordCells.insert(columns[i], cells[i]);
    }
    const CellReader readCell = [book, &recordCells, recordRow](int row, int column, bool* ok) {
        if (!book) {
            *ok = false;
            return QString();
        }
        const auto cell = recordCells.constFind(column);
        if (row == recordRow && cell != recordCells.constEnd()) {
            *ok = cell->ok;
            return cell->text;
        }
        return book->readCellText(row, column, ok);
    };
    if (!isVolunteerPage(w)) {
        loadSingleRecord(*w.MS, readCell, w.CurRecordRow);
        return;
    }
    // Customised site 7 with its first parameter checks and completes the values on their way
    // into the script. A bad value ends the load with its reason in FailReason; the fill then
    // lists the record as failed instead of filling it. Outside an auto-submit run the user is
    // told which value is bad.
    VolunteerRecordRules rules(w.sites->Vol, w.sites->Person, w.FailReason);
    if (!loadSingleRecord(*w.MS, readCell, w.CurRecordRow, &rules) && !w.ChAuto->isChecked())
        Messages::show(volunteerBadValueMessage(rules.failedIdent()), MsgIcon::Critical);
}

void TryFill::fillRecordSeries()
{
    MultiRecordFill(w).fillRows();
}

void TryFill::lockWindow()
{
    QWidget* const locked[] = {w.CmdUpdateRec, w.CmdUpRows, w.Frame2, w.Frame1, w.CmdTry,
                               w.CmdOpen, w.CmdInit, w.CmdXls, w.CmdConfirm, w.CmdLoad,
                               w.CmdTest, w.ChIE, w.CmbVol, w.MS};
    for (QWidget* control : locked)
        control->setEnabled(false);
}

void TryFill::unlockWindow()
{
    if (!w.ChAuto->isChecked()) {
        QWidget* const unlocked[] = {w.CmdTry, w.CmdInit, w.CmdXls, w.CmdLoad, w.CmdTest,
                                     w.CmdFill, w.ChAuto, w.ChIE, w.Frame2, w.Frame1};
        for (QWidget* control : unlocked)
            control->setEnabled(true);
        w.MS->SetTopRow(1);
        w.MS->SetRow(1);
        w.MS->SetColSel(w.MS->Cols() - 1);
        w.CmbVol->setEnabled(true);
        w.MS->setEnabled(true);
    } else {
        w.ChAuto->setEnabled(false);
    }
    if (externalMode())
        w.showNormal();
    w.CmdUpdateRec->setEnabled(updateRecWasEnabled_);
    w.CmdUpRows->setEnabled(upRowsWasEnabled_);
}

void TryFill::endBlock()
{
    w.TryRunning = false;
    unlockWindow();
    setTag(w.CmdTry, QString::number(w.LastUsedRow));
    if (!tag(w.ChMul).isEmpty()) {
        w.CmdSubmit->setEnabled(true);
        w.CmdFill->setEnabled(false);
        w.ChAuto->setEnabled(false);
    }
    if (!w.ChAuto->isChecked()) {
        w.FillRunning = false;
    } else {
        QWidget* const runButtons[] = {w.CmdTry, w.CmdFill, w.ChAuto, w.ChIE, w.ChNoTitle};
        for (QWidget* control : runButtons)
            control->setEnabled(false);
    }
}

} // namespace ffill
