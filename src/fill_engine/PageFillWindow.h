#pragma once
// The row steps bound to the main window: for every row the steps read the window's state
// afresh (PageBrowser, PageDocument, the site and its parameter, ChIE, ChAuto, DataDir and
// CmbUrls), and an external window that a row found becomes the window's PageBrowser.
// One object serves one fill command.
#include "fill_engine/PageFill.h"

namespace ffill {

class FFill;

// The search of the fill and submit commands for the external window that shows the target
// page (the first one found is bound as PageBrowser); nullptr when none turned up within the
// limit.
PageBrowser* findTargetWindow(FFill& w, double limitSeconds);

class PageFill {
public:
    explicit PageFill(FFill& window);

    // `row` is a script row of MS (1 .. MS->Rows() - 1).
    RowOutcome FillTextRow(int row);
    RowOutcome FillFileRow(int row);
    RowOutcome FillRadioRow(int row);
    RowOutcome FillCheckBoxRow(int row);
    RowOutcome FillSelectRow(int row);
    // Rows `first` .. `last` of the script in order, the rows that need no wait between them
    // in one page call (ffill::FillScriptRows); the window's state is read once for them.
    // `reached` comes before each row's outcome is taken; false ends the writing there.
    RowOutcome FillScriptRows(int first, int last, const std::function<bool(int row)>& reached);
    // Before a submit click: every field of the script's rows (but multi-record rows) still
    // holds the record (KeepRecordOnPage, FieldReadBack.h); Done, or the outcome that stopped
    // it, with run().unplaced saying which value when it is ValueNotPlaced.
    RowOutcome KeepRecordOnPage();

    // The command's state: StagVolTickCount (set to 0 by the fill pass after each run through
    // the rows), the pauses and the page-call clock.
    PageFillRun& run() { return run_; }

    // The window's state as the steps read it now.
    PageFillContext context() const;

private:
    using Step = RowOutcome (*)(PageFillContext&, PageFillRun&, const PageFillRow&);
    RowOutcome fill(Step step, int row);

    FFill& w;
    PageFillRun run_;
};

} // namespace ffill
