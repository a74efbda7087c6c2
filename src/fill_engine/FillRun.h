#pragma once
// The fill command "录入": has the try-fill load the current record into the script's value
// column, then writes every script row into the page.
//
// Without ChAuto ticked it makes this one pass and leaves the submission to the user. With
// ChAuto ticked it is the auto-submit run: fill, submit, advance NextRecordRow and try-fill
// again for every record up to the sheet's last used row, with the elapsed time shown in TTime
// (Timer1 ticks meanwhile), ending with the completion message. The run never goes past the
// last record, and the page initialisations it has the try-fill make keep the script and the
// record pointers.
//
// A run that cannot go on - the page gone, the office gone, the workbook unreadable - stops
// cleanly: the elapsed time stops, FillRunning is cleared, the file hand-over is emptied and
// the input helper ended, what was written into the workbook is saved, the window is given
// back and a message says why. The record pointers keep the record that was not sent, so the
// next press of "录入" goes on from there; a record that was sent but whose answer was an error
// or never came is passed, so the next press goes on after it and it is never sent twice.
// A record that the site turned away (TurnedAway.h) is passed as well and not counted as
// submitted; the run goes on, the status line names the records turned away so far and the
// closing message names them, unless it was the run's first record or the second in a row:
// then the run stops naming them. A record whose request carried a field the fill wrote with
// another value (SentFields.h) counts as submitted, and the run stops after it naming the
// fields; pressing "录入" goes on with the next record, and the run does not stop for those
// fields again until it has gone to its end.
#include <functional>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "fill_engine/PageFill.h"
#include "fill_engine/RunScriptSetup.h"
#include "fill_engine/SentFields.h"
#include "fill_engine/TurnedAway.h"

namespace ffill {

class FFill;
class PageFill;
class PageWatch;
class SubmitCommand;

// The message of a run stopped because the workbook can no longer be read (critical icon); it
// names the worksheet row of the record that the next press of "录入" starts with.
inline QString dataSourceLostMessage(int row)
{
    return QStringLiteral("Excel数据源已无法读取，自动填写提交已中止！\r\n请检查数据源后再按“录入”，将从第%1行的记录继续。")
        .arg(row);
}
// The message of a fill over a sheet that holds no record.
inline const QString kEmptySourceMessage = QStringLiteral("数据源文件为空，请重新指定！");

class FillRun {
public:
    FillRun(FFill& window, SubmitCommand& submit, PageWatch& pageWatch);

    // Raised by the user's click only.
    void CmdFill_Click(Origin origin = Origin::User);

    // The documented pauses of the row steps and of the page-closed exit: WaitSeconds in the
    // program; the benchmark puts its own in to measure them.
    std::function<void(double seconds)> pause = WaitSeconds;

    // Where the time of the last press went, for the benchmark: the try-fills, the rows (and
    // the page calls of their steps) and the submissions, in nanoseconds; and how many page
    // calls the rows made.
    struct Clock {
        qint64 tryFill = 0;
        qint64 rows = 0;
        qint64 rowPageCalls = 0;
        qint64 submit = 0;
        int rowPageCallCount = 0;
    };
    const Clock& clock() const { return clock_; }

private:
    // State of one press of the command.
    struct Pass {
        qint32 PassCount = 0;
        qint32 EndRow = 0;
        bool FillThisRecord = false;
    };
    enum class StopCause { PageClosed, DataSource, Record };

    bool refused();
    bool autoTicked() const;
    bool externalMode() const;
    int site() const;
    bool volunteerFirstStation() const;

    // Presses the try-fill; false when it refused (it loaded no record and did not fail on the
    // data source either).
    bool pressTryFill();
    // The workbook answers (its office is alive and its used range can be read).
    bool workbookReadable();
    // A workbook whose office went away is opened again with the record pointers kept.
    void reopenLostWorkbook();
    // CmdNext's Tag, the highest record row a run counts to, raised to LastUsedRow.
    void raiseRecordBound();
    double recordBound() const;

    RowOutcome fillRows(PageFill& pageFill);
    // Site-specific steps of a pass.
    bool takeRecordThatFailedItsChecks();
    void stuckPageCheck();
    void confirmPasswordSteps();
    void closeFailedRecordsList();

    void startElapsedTime();
    void stopElapsedTime();
    void restoreWindow();
    // `runRecords`: the records from the run's first one to the last (for the closing message).
    void endBlock(const Pass& pass, int runRecords = 0);
    // `messageShown`: the submit command or the try-fill has said why already.
    void stopRun(StopCause cause, bool messageShown = false);
    // The record at CurRecordRow was not filled or not submitted, for `cause`: a run stops
    // with a message naming the row and the cause, and the pointers stay on that record; a fill
    // by hand says so and offers no submission.
    void stopOnRecord(Pass& pass, const QString& cause);
    // The record of worksheet row `recordRow` was sent but its answer was an error or was
    // not seen: the run stops naming the row and the cause, and goes on after it next time.
    void stopAfterSending(int recordRow, const QString& cause);
    // The record of worksheet row `recordRow` was sent with `fields` otherwise than written:
    // the run stops naming them, and goes on after it next time.
    void stopOnFieldsSent(int recordRow, const QList<FieldSentOtherwise>& fields);
    // The site turned away the run's first record or two records in a row (TurnedAway.h): the
    // run stops naming them, and goes on after them next time.
    void stopOnTurnedAway();
    // The records the site turned away so far stay named in the status line while the run
    // goes on (after the record's own status, or the next record's).
    void showTurnedAwaySoFar();
    bool sheetHoldsNoRecord() const;
    void stopOnEmptySource(const Pass& pass);
    // How a run ended, for the window it leaves: at its end, on a lost page, or stopped by
    // the data source or a record.
    enum class RunEnd { Finished, PageLost, Stopped };
    // The window after a run: see FillRun.cpp.
    void giveWindowBack(RunEnd end);
    // The script's setup as the press found it, and "保存设置" enabled when it can be saved.
    void giveScriptBack();

    FFill& w;
    SubmitCommand& submit_;
    PageWatch& pageWatch_;
    Clock clock_;
    // Records that the current run submitted (their pointer moved on).
    int submittedRecords_ = 0;
    // Records of the current run that the site turned away.
    TurnedAwayTally turnedAway_;
    // The fields sent otherwise than written that the run has named; kept over the presses of
    // "录入" that go on after a stop, until a run goes to its end.
    FieldsNamed fieldsNamed_;
    // The script's setup when the press began, and whether it began an auto-submit run.
    ScriptSetup setupAtStart_;
    bool autoRun_ = false;
};

} // namespace ffill
