#pragma once
// The try-fill command "试 填": prepares one record for the page.
//
// It refuses while the page, the data source or the script is not ready; otherwise it marks the
// run busy (TryRunning, FillRunning) and locks the window, starts the office and opens and
// measures the workbook on its first use, shows the record in the status line, reloads the
// target page and loads the current record (CurRecordRow) into the script's value column. Its
// end block unlocks the window again (by hand) or keeps the run buttons locked and FillRunning
// set (auto-submit), and leaves LastUsedRow in CmdTry's Tag.
//
// The fill command presses it before every record and then tests XlsStartFailed, which is set
// when the office cannot be started or the workbook cannot be opened.
#include <QtGlobal>

#include "common/Dispatcher.h"

namespace ffill {

class FFill;
class RecordValueRules;

class TryFill {
public:
    explicit TryFill(FFill& window) : w(window) {}

    // The user's click (Origin::User) or a press by the fill command (Origin::Code).
    void CmdTry_Click(Origin origin = Origin::Code);

    // Where the time of the try-fills went, for the benchmark: the page initialisations they
    // pressed, the page reloads and the record loads, in nanoseconds, since the last reset.
    struct Clock {
        qint64 initialisation = 0;
        qint64 reload = 0;
        qint64 recordLoad = 0;
    };
    const Clock& clock() const { return clock_; }
    void resetClock() { clock_ = {}; }

private:
    // The refusals before a run; false when the command ends there.
    bool readyToRun(Origin origin);
    // The initialisation that the fill command has the try-fill make, keeping the run's state.
    void initialiseForRun();
    void lockWindow();
    // Gives the controls back as the end block does (the parts that do not depend on a
    // complete run).
    void unlockWindow();
    void endBlock();
    // Opens and measures the workbook unless it is open; false when it cannot be opened.
    bool openWorkbook(Origin origin);
    void loadRecord();
    // Multi-record pages: consecutive records are written straight into the page's series of
    // elements.
    void fillRecordSeries();
    bool externalMode() const;

    FFill& w;
    // The enabled states of CmdUpdateRec and CmdUpRows at the run start.
    bool updateRecWasEnabled_ = false;
    bool upRowsWasEnabled_ = false;
    Clock clock_;
};

} // namespace ffill
