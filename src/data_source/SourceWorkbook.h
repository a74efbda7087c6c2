#pragma once
// The data-source workbook as the main window holds it: the window's office (XlsApp), the open
// workbook (XlsBook) and the measures taken from sheet 1 when the workbook is opened. Shared by
// the data-source commands and the try-fill, so that whoever opens the workbook measures it
// completely before anything reads from or writes into it.
#include <QString>

namespace ffill {

class FFill;

class OfficeApp;

// The window's office (XlsApp), made on first use but not started.
OfficeApp& officeApp(FFill& w);

// Starts the window's office unless it runs (XlsApp is made on first use, and a crashed or
// ended office is started afresh). False when no office can be started.
bool startOffice(FFill& w);

// Whether XlsBook is open in a live office. A workbook whose office has gone is dropped here,
// so that the next use opens it again.
bool sourceWorkbookOpen(FFill& w);

// Opens the workbook at LXls.Caption with the password of TPassword into XlsBook (the office
// must run) and takes the opening measures. On failure nothing changes and `error` (optional)
// says why.
bool openSourceWorkbook(FFill& w, QString* error = nullptr);

// The measures of a newly opened workbook, from sheet 1's used range: NextRecordRow (the row
// after the title row unless ChNoTitle is ticked), UsedRowCount, LastUsedRow, LastUsedColumn,
// CmdNext.Tag (the used row count), FailHeader (the title row's cells from the first to the
// last used column, each followed by TAB; empty without a title row) and CurRecordRow.
// False, with nothing changed, when the used range cannot be read.
bool measureOpenedWorkbook(FFill& w);

// The measures that the record count takes at every press: NextRecordRow, UsedRowCount and
// LastUsedRow. False, with nothing changed, when the used range cannot be read.
bool measureRecordRows(FFill& w);

// Saves XlsBook when BookDirty is set. BookDirty is cleared only by a successful save.
// True when nothing was left unsaved.
bool saveDirtyWorkbook(FFill& w);

// Closes XlsBook without saving it (changes since the last save are dropped) and forgets it.
void closeSourceWorkbook(FFill& w);

} // namespace ffill
