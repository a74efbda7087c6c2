#include "fill_engine/FillRun.h"
#include "page_host/ExternalMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/FreedMemory.h"
#include "common/LegacyText.h"
#include "common/PaintThrottle.h"
#include "common/MessageService.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/FillRunExternal.h"
#include "fill_engine/FillRunPageWatch.h"
#include "fill_engine/FillRunSummary.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "fill_engine/PageFillWindow.h"
#include "fill_engine/RecordFailure.h"
#include "fill_engine/Submit.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {

// A window restarted on the page gets this long to show it.
constexpr double kExternalStartSeconds = 3;
// Rows 1 to 7 keep the grid at its top; a later row becomes the eighth visible row.
constexpr int kRowsAboveCurrent = 7;

const QString kSelectionMissing = QStringLiteral("未选择");

} // namespace

FillRun::FillRun(FFill& window, SubmitCommand& submit, PageWatch& pageWatch)
    : w(window), submit_(submit), pageWatch_(pageWatch)
{
}

bool FillRun::autoTicked() const
{
    return w.ChAuto->isChecked();
}

int FillRun::site() const
{
    return w.CmbCustm->currentIndex();
}

bool FillRun::externalMode() const
{
    return isExternalMode(w);
}

bool FillRun::volunteerFirstStation() const
{
    return site() == kVolunteerSite && w.CmbParams->currentIndex() == 0;
}

bool FillRun::refused()
{
    if (w.CmdUpdate->isEnabled()) {
        Messages::show(QStringLiteral("请先更新之后方能继续使用！"), MsgIcon::Critical);
        w.CmdUpdate->setFocus();
        return true;
    }
    if (!QFileInfo(w.LXls->text()).isFile()) {
        Messages::show(QStringLiteral("请先指定填表数据源Excel文档！"), MsgIcon::Critical);
        w.CmdTry->setEnabled(false);
        w.CmdXls->setFocus();
        Messages::beep();
        return true;
    }
    if (w.MS->Rows() == 1) {
        Messages::show(QStringLiteral("请先添加填表脚本列表！"), MsgIcon::Critical);
        Dispatcher::setChecked(w.ChAuto, false);
        w.ChAuto->setEnabled(false);
        Messages::beep();
        return true;
    }
    if (w.TryRunning) {
        Messages::beep();
        return true;
    }
    return false;
}

void FillRun::CmdFill_Click(Origin)
{
    if (refused())
        return;
    // Results that an earlier run could not put on the disk are saved first; while they cannot
    // be, no record is submitted (the user is told which file).
    if (!resultsKeptOnDisk(w) && !saveResultsOrSay(w))
        return;
    w.CmdFill->setEnabled(false);
    // The window shows the run at a steady pace instead of after every change.
    const PaintThrottle paintPace(&w, PaintThrottle::kRunIntervalMs);
    Pass pass;
    const bool autoRun = autoTicked();
    setupAtStart_ = keepScriptSetup(w);
    autoRun_ = autoRun;
    clock_ = {};
    submittedRecords_ = 0;
    turnedAway_ = {};

    reopenLostWorkbook();
    // The run is under way from its first try-fill on: a page initialisation that try-fill
    // asks for keeps the script and the record pointers.
    if (autoRun)
        w.FillRunning = true;
    const bool loaded = pressTryFill();
    if (w.XlsStartFailed) {
        // The try-fill has said why.
        if (autoRun)
            stopRun(StopCause::DataSource, true);
        else
            endBlock(pass);
        return;
    }
    if (!loaded) {
        // The try-fill refused and said why; the page is not filled with an earlier record.
        if (autoRun)
            w.FillRunning = false;
        w.CmdFill->setEnabled(true);
        return;
    }
    const int firstRecordRow = w.CurRecordRow;
    if (sheetHoldsNoRecord()) {
        stopOnEmptySource(pass);
        return;
    }

    if (autoTicked())
        startElapsedTime();
    w.ChIE->setEnabled(false);
    w.CmdFill->setEnabled(false);
    if (externalMode())
        w.showMinimized();
    if (autoTicked()) {
        pass.EndRow = w.LastUsedRow;
        // One input helper for the whole run.
        FileHandoff::startInputHelper(w.UserDir);
    } else {
        pass.EndRow = w.NextRecordRow;
    }
    const int runRecords = qMax(0, w.LastUsedRow - firstRecordRow + 1);

    PageFill pageFill(w);
    pageFill.run().pause = pause;
    for (;;) {
        // Pass head.
        ++pass.PassCount;
        raiseRecordBound();
        if (recordBound() < pass.PassCount)
            break;
        // The row below the last record is never filled, let alone submitted.
        if (w.CurRecordRow > w.LastUsedRow) {
            if (!autoTicked())
                Messages::beep();
            break;
        }
        pass.FillThisRecord = true;
        if (volunteerFirstStation() && takeRecordThatFailedItsChecks()) {
            pass.FillThisRecord = false;
            // Its status that could not be put on the disk stops the run (the user was told).
            if (autoTicked() && !resultsKeptOnDisk(w)) {
                stopRun(StopCause::Record, true);
                return;
            }
        }
        w.FailReason.clear();
        if (autoTicked())
            w.AutoRunActive = true;
        if (pass.FillThisRecord) {
            if (pageWatch_.pageLost()) {
                stopRun(StopCause::PageClosed);
                return;
            }
            // A form page that did not load is neither filled nor submitted.
            const QString failure = w.PageBrowser ? formPageFailure(w.PageBrowser->lastLoad()) : QString();
            if (!failure.isEmpty()) {
                stopOnRecord(pass, failure);
                return;
            }
        }

        // The record's rows; on site 7 a submission that lacked a selection is filled and
        // submitted again at once (the submit command counts the attempts).
        bool pastLastRecord = false;
        for (;;) {
            if (pass.FillThisRecord) {
                QElapsedTimer rowsClock;
                rowsClock.start();
                const RowOutcome outcome = fillRows(pageFill);
                clock_.rows += rowsClock.nsecsElapsed();
                clock_.rowPageCalls = pageFill.run().pageCalls.nanoseconds;
                clock_.rowPageCallCount = pageFill.run().pageCalls.calls;
                if (outcome == RowOutcome::WindowLost) {
                    stopRun(StopCause::PageClosed);
                    return;
                }
                // A value of the record found no place: the record is not submitted.
                if (outcome == RowOutcome::ValueNotPlaced) {
                    stopOnRecord(pass, unplacedValueCause(pageFill.run().unplaced));
                    return;
                }
            }
            // Only a record that was filled tells whether the page is stuck.
            if (volunteerFirstStation() && pass.FillThisRecord) {
                const qint32 recordBefore = w.CurRecordRow;
                stuckPageCheck();
                // The record loaded by a skip is passed over when its values failed the checks.
                if (w.CurRecordRow != recordBefore && takeRecordThatFailedItsChecks()) {
                    pass.FillThisRecord = false;
                    if (autoTicked() && !resultsKeptOnDisk(w)) {
                        stopRun(StopCause::Record, true);
                        return;
                    }
                }
                // A skip past the last record leaves no record on the page to submit.
                if (w.CurRecordRow > w.LastUsedRow) {
                    pass.FillThisRecord = false;
                    pastLastRecord = true;
                    break;
                }
            }
            pageFill.run().StagVolTickCount = 0;
            if (site() == kProvincialVolunteerSite)
                confirmPasswordSteps();
            if (autoTicked() && pass.FillThisRecord) {
                // Rows written into a page that is gone are not submitted.
                if (pageWatch_.pageLost()) {
                    stopRun(StopCause::PageClosed);
                    return;
                }
                QElapsedTimer submitClock;
                submitClock.start();
                const int recordRow = w.CurRecordRow;
                const SubmitOutcome submitted = submit_.CmdSubmit_Click(Origin::Code);
                clock_.submit += submitClock.nsecsElapsed();
                if (submitted == SubmitOutcome::PageLost) {
                    stopRun(StopCause::PageClosed, true);
                    return;
                }
                if (submitted == SubmitOutcome::NotSubmitted) {
                    stopOnRecord(pass, submit_.failureCause());
                    return;
                }
                if (submitted == SubmitOutcome::SentFaulty) {
                    stopAfterSending(recordRow, submit_.failureCause());
                    return;
                }
                if (submitted == SubmitOutcome::TurnedAway) {
                    if (turnedAway_.turnedAway(recordRow, submit_.failureCause())) {
                        stopOnTurnedAway();
                        return;
                    }
                    showTurnedAwaySoFar();
                } else if (w.CurRecordRow > recordRow) {
                    ++submittedRecords_;
                    turnedAway_.taken();
                }
                // A result of the record that could not be put on the disk stops the run (the
                // user has been told which file).
                if (!resultsKeptOnDisk(w)) {
                    stopRun(StopCause::Record, true);
                    return;
                }
                const QList<FieldSentOtherwise> sentOtherwise = fieldsNamed_.newlyNamed(submit_.fieldsSentOtherwise());
                if (!sentOtherwise.isEmpty()) {
                    stopOnFieldsSent(recordRow, sentOtherwise);
                    return;
                }
                if (site() == kVolunteerSite && w.FailReason.contains(kSelectionMissing))
                    continue;
            }
            break;
        }
        if (pastLastRecord)
            break;

        if (autoTicked())
            w.ChAuto->setEnabled(false);
        if (site() == kVolunteerSite)
            w.ChIE->setEnabled(false);
        if (!autoTicked())
            break;
        ++w.NextRecordRow;
        // Page loads leave freed memory with the program; a long run gives it back now and then.
        if (pass.PassCount % kRecordsBetweenMemoryReturns == 0)
            returnFreedMemory();
        // The page went away while the answer was awaited: the record was sent, the run stops.
        if (pageWatch_.pageLost()) {
            stopRun(StopCause::PageClosed);
            return;
        }
        raiseRecordBound();
        if (recordBound() <= pass.PassCount)
            break;
        if (w.CurRecordRow > w.LastUsedRow)
            break;
        // The try-fill would start a new office and measure the workbook afresh, which would
        // start the records over: a workbook that went away stops the run instead.
        if (!workbookReadable()) {
            stopRun(StopCause::DataSource);
            return;
        }
        const bool nextLoaded = pressTryFill();
        if (w.XlsStartFailed || !workbookReadable()) {
            // A try-fill that could not reach the workbook has said why.
            stopRun(StopCause::DataSource, w.XlsStartFailed);
            return;
        }
        // A try-fill that refused has said why (a message or a beep): the run stops.
        if (!nextLoaded) {
            stopRun(StopCause::DataSource, true);
            return;
        }
        showTurnedAwaySoFar();
        if (w.NextRecordRow > pass.EndRow)
            break;
    }
    endBlock(pass, runRecords);
}

bool FillRun::sheetHoldsNoRecord() const
{
    // The first record row lies below the title row, or is the first used row without one.
    const int firstUsedRow = w.LastUsedRow - w.UsedRowCount + 1;
    const int firstRecordRow = firstUsedRow + (w.ChNoTitle->isChecked() ? 0 : 1);
    return w.UsedRowCount <= 0 || w.LastUsedRow < firstRecordRow;
}

void FillRun::stopOnEmptySource(const Pass& pass)
{
    // A sheet without records: nothing is filled and nothing completes.
    Messages::show(kEmptySourceMessage, MsgIcon::Critical);
    if (autoTicked()) {
        stopRun(StopCause::DataSource, true);
        return;
    }
    endBlock(pass);
}

void FillRun::stopOnRecord(Pass& pass, const QString& cause)
{
    if (autoTicked()) {
        stopRun(StopCause::Record, true);
        Messages::show(runStoppedOnRecordMessage(w.CurRecordRow, cause), MsgIcon::Critical);
        return;
    }
    // By hand: nothing was filled, so nothing is offered for submission.
    pass.FillThisRecord = false;
    Messages::show(recordNotFilledMessage(w.CurRecordRow, cause), MsgIcon::Critical);
    endBlock(pass);
}

void FillRun::stopAfterSending(int recordRow, const QString& cause)
{
    // The submit command has moved the record pointer past the record; the run's own counter
    // follows, so that the next "录入" starts with the next record.
    ++w.NextRecordRow;
    stopRun(StopCause::Record, true);
    Messages::show(runStoppedAfterSendingMessage(recordRow, cause), MsgIcon::Critical);
}

void FillRun::stopOnFieldsSent(int recordRow, const QList<FieldSentOtherwise>& fields)
{
    // The record was sent and counted; the next "录入" goes on with the next record.
    ++w.NextRecordRow;
    stopRun(StopCause::Record, true);
    Messages::show(runStoppedOnFieldsSentMessage(recordRow, fields), MsgIcon::Exclamation);
}

void FillRun::showTurnedAwaySoFar()
{
    if (!turnedAway_.all().isEmpty())
        w.LS->setText(w.LS->text() + turnedAwaySoFar(turnedAway_.all()));
}

void FillRun::stopOnTurnedAway()
{
    // The submit command has moved the record pointer past the record, as after any answer.
    ++w.NextRecordRow;
    stopRun(StopCause::Record, true);
    Messages::show(runStoppedOnTurnedAwayMessage(turnedAway_.inRow(), w.CurRecordRow), MsgIcon::Critical);
}

bool FillRun::pressTryFill()
{
    // The try-fill's end block (and only that) leaves the last used row in CmdTry's Tag.
    const QString kept = tag(w.CmdTry);
    setTag(w.CmdTry, QString());
    QElapsedTimer tryClock;
    tryClock.start();
    Dispatcher::press(w.CmdTry);
    clock_.tryFill += tryClock.nsecsElapsed();
    const bool ran = !tag(w.CmdTry).isEmpty() || w.XlsStartFailed;
    if (tag(w.CmdTry).isEmpty())
        setTag(w.CmdTry, kept);
    return ran;
}

bool FillRun::workbookReadable()
{
    return w.XlsBook && w.XlsBook->isOpen() && w.XlsBook->usedRange().has_value();
}

void FillRun::reopenLostWorkbook()
{
    if (!w.XlsBook || workbookReadable())
        return;
    // The office went away since the workbook was opened: it is opened again, with the record
    // pointers where they were.
    w.XlsBook.reset();
    if (startOffice(w))
        openSourceWorkbook(w);
}

void FillRun::raiseRecordBound()
{
    if (recordBound() < w.LastUsedRow)
        setTag(w.CmdNext, QString::number(w.LastUsedRow));
}

double FillRun::recordBound() const
{
    return leadingNumber(tag(w.CmdNext));
}

RowOutcome FillRun::fillRows(PageFill& pageFill)
{
    // Every row is shown in the grid as its turn comes (a row written in a call shared with
    // the rows before it, once that call has answered).
    return pageFill.FillScriptRows(1, w.MS->Rows() - 1, [this](int row) {
        if (externalMode())
            w.showMinimized();
        // Rows deleted meanwhile are not there to be filled.
        if (row >= w.MS->Rows())
            return false;
        w.MS->SetRow(row);
        w.MS->SetColSel(w.MS->Cols() - 1);
        if (!w.MS->SetTopRow(row - kRowsAboveCurrent))
            w.MS->SetTopRow(1);
        return true;
    });
}

void FillRun::startElapsedTime()
{
    setTag(w.Timer1, QStringLiteral("0"));
    w.Timer1->start();
    w.TTime->setVisible(true);
}

void FillRun::stopElapsedTime()
{
    setTag(w.Timer1, QStringLiteral("0"));
    w.Timer1->stop();
    w.TTime->setVisible(false);
    w.TTime->setText(QStringLiteral("00:00:00"));
}

void FillRun::restoreWindow()
{
    if (w.isMinimized())
        w.showNormal();
}

void FillRun::endBlock(const Pass& pass, int runRecords)
{
    w.XlsStartFailed = false;
    if (!autoTicked() && pass.FillThisRecord)
        w.CmdSubmit->setEnabled(true);
    w.CmdFill->setEnabled(false);
    w.CmdTry->setEnabled(true);
    FileHandoff::write(QString());
    if (externalMode())
        restoreWindow();
    w.ChIE->setEnabled(true);
    if (!autoTicked()) {
        giveScriptBack();
        return;
    }

    restoreWindow();
    stopElapsedTime();
    if (site() == kVolunteerSite) {
        closeFailedRecordsList();
        w.FailRecordText.clear();
        w.FailReason.clear();
        w.FailLogState = 0;
        if (w.BookDirty)
            saveResultsOrSay(w);
        else if (w.XlsBook)
            w.XlsBook->save();
        Messages::show(autoRunSummary(site(), w.LastUsedRow, w.SubmitOkCount, w.SubmitFailCount,
                                      submittedRecords_, runRecords, turnedAway_.all()),
                       MsgIcon::Information);
        w.SubmitOkCount = 0;
        w.SubmitFailCount = 0;
        if (w.XlsBook)
            w.XlsBook->setVisible(true);
    } else {
        // Results written during the run (marked in BookDirty) are stored now.
        saveResultsOrSay(w);
        Messages::show(autoRunSummary(site(), w.LastUsedRow, w.SubmitOkCount, w.SubmitFailCount,
                                      submittedRecords_, runRecords, turnedAway_.all()),
                       MsgIcon::Information);
    }
    w.AutoRunActive = false;
    // The run has gone to its end: the next one names the fields sent otherwise afresh.
    fieldsNamed_.clear();
    // FillRunning is still set, so the box's handler leaves the buttons as the run left them.
    Dispatcher::setChecked(w.ChAuto, false);
    w.FillRunning = false;
    giveWindowBack(RunEnd::Finished);
}

void FillRun::giveWindowBack(RunEnd end)
{
    // The window after a run, however it ended: the page, script and data-source controls that
    // the run's try-fills locked are the user's again, so that the next page can be opened and
    // initialised, another workbook chosen and the next run started.
    QWidget* const unlocked[] = {w.CmdOpen, w.CmdInit, w.CmdXls, w.CmdLoad, w.CmdTest,
                                 w.ChIE, w.ChNoTitle, w.Frame1, w.Frame2, w.CmbVol, w.MS};
    for (QWidget* control : unlocked)
        control->setEnabled(true);
    w.CmdSubmit->setEnabled(false);
    w.CmdNext->setEnabled(false);
    switch (end) {
    case RunEnd::Finished:
        // The box stays unticked and disabled until a try-fill or an opened page enables it;
        // "试 填" starts the next record by hand.
        w.ChAuto->setEnabled(false);
        w.CmdFill->setEnabled(false);
        w.CmdTry->setEnabled(true);
        break;
    case RunEnd::PageLost:
        // "录入" goes on once the page is back, from the record that was not submitted, in the
        // mode of the box, which stays as the run had it; the try-fill keeps the state it had.
        w.CmdFill->setEnabled(true);
        break;
    case RunEnd::Stopped:
        // The run buttons are those of the auto-submit box as it is now.
        w.ChAuto->setEnabled(true);
        w.CmdFill->setEnabled(autoTicked());
        w.CmdTry->setEnabled(!autoTicked());
        break;
    }
    giveScriptBack();
}

void FillRun::giveScriptBack()
{
    // The setup leaves the press as it entered it (the record values of a fill by hand stay in
    // view for its submission), and it can be saved as after a confirmation.
    giveScriptSetupBack(w, setupAtStart_, autoRun_);
    if (submitRowOfGrid(*w.MS) > 0)
        w.Cmdsave->setEnabled(true);
}

void FillRun::stopRun(StopCause cause, bool messageShown)
{
    if (cause == StopCause::PageClosed && !messageShown) {
        Messages::beep();
        if (externalMode()) {
            startExternalBrowser(w);
            pause(kExternalStartSeconds);
        }
    }
    stopElapsedTime();
    w.FillRunning = false;
    w.AutoRunActive = false;
    w.XlsStartFailed = false;
    FileHandoff::write(QString());
    FileHandoff::endInputHelper(w.UserDir);
    // What the run wrote is saved; a result that could not be kept has been said already.
    if (workbookReadable()) {
        if (resultsKeptOnDisk(w))
            saveResultsOrSay(w);
        else
            saveDirtyWorkbook(w);
    }
    restoreWindow();

    // The window is given back with the box of the run as it was, so that "录入" goes on from
    // the record that was not submitted.
    giveWindowBack(cause == StopCause::PageClosed ? RunEnd::PageLost : RunEnd::Stopped);

    if (!messageShown)
        Messages::show(cause == StopCause::PageClosed ? kPageClosedMessage : dataSourceLostMessage(w.CurRecordRow),
                       MsgIcon::Critical);
}

} // namespace ffill
