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
// must run) and takes the opening measures. Opening again the workbook that was open before
// (its office went away meanwhile) keeps the record pointers CurRecordRow and NextRecordRow
// and the status column (LastUsedColumn) where they were. A workbook opened anew whose records
// an earlier start sent in part offers to go on after the last record sent (RecordsSent.h).
// Results that a journal beside the workbook still holds are written into it
// and saved. On failure nothing changes and `error` (optional) says why.
bool openSourceWorkbook(FFill& w, QString* error = nullptr);

// What the user is told when the workbook at LXls.Caption cannot be opened: that another
// program holds it open, or that it may be protected by a password or damaged.
QString sourceOpenFailureMessage(FFill& w);
// The message of a workbook that cannot be read (a password, or a damaged file), naming it.
QString unreadableWorkbookMessage(const QString& path);

// The measures of a newly opened workbook, from sheet 1's used range: NextRecordRow (the row
// after the title row unless ChNoTitle is ticked), UsedRowCount, LastUsedRow, LastUsedColumn,
// CmdNext.Tag (the used row count), FailHeader (the title row's cells from the first to the
// last used column, each followed by TAB; empty without a title row) and CurRecordRow.
// False, with nothing changed, when the used range cannot be read.
bool measureOpenedWorkbook(FFill& w);

// The measures that the record count takes at every press: NextRecordRow, UsedRowCount and
// LastUsedRow. False, with nothing changed, when the used range cannot be read.
bool measureRecordRows(FFill& w);

// Saves XlsBook when BookDirty is set. BookDirty is cleared (and the workbook's result journal
// ended) only by a successful save. True when nothing was left unsaved.
bool saveDirtyWorkbook(FFill& w);
// The same; a save that fails is said at once, naming the file. True when nothing was left
// unsaved.
bool saveResultsOrSay(FFill& w);
// The message of results that could not be saved into the workbook at `path`.
QString resultsNotSavedMessage(const QString& path);

// Writes a result (a status, a user name written back) into cell (`row`, `column`) of XlsBook
// and makes sure that it is on the disk before this returns: kept in the workbook's journal,
// or, when no journal can be written beside the workbook, by saving the workbook at once. The
// one way for a run's results into the workbook. False when the result could not be put on
// the disk; the user has then been told, naming the file, and resultsKeptOnDisk() is false
// until the workbook is saved.
bool writeResultCell(FFill& w, int row, int column, const QString& text);
// Whether every result written into XlsBook is on the disk.
bool resultsKeptOnDisk(FFill& w);

// Closes XlsBook without saving it (changes since the last save are dropped) and forgets it
// together with its record pointers.
void closeSourceWorkbook(FFill& w);

} // namespace ffill
