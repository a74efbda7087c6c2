#pragma once
// The window's side of the rows kept in "SubmittedRows.txt" (SubmittedRows.h): the submit
// command keeps how far the records of XlsBook have been sent, and the first opening of that
// workbook in a later start (or after another workbook was chosen meanwhile) offers to go on
// from there, so that no record is sent a second time without the user choosing it.
#include <QString>

namespace ffill {

class FFill;

// The question put when a workbook is opened whose records were sent up to `keptRow`: Yes goes
// on from `goOnRow`, No starts again from the first record.
QString goOnQuestion(int keptRow, int goOnRow);
// What the user is told once when how far the records were sent cannot be kept in `path`.
QString recordsSentNotKeptMessage(const QString& path);

// For the workbook just opened and measured in XlsBook: when a row is kept for it from an
// earlier start and records are left after that row, asks whether to go on. Yes puts the
// record pointers (CurRecordRow, NextRecordRow) on the row after it and the status column
// where the earlier records' results went; No forgets the kept row and leaves the pointers on
// the first record. A kept row with no record left after it (a run that reached the last
// record, a sheet that has become shorter) is forgotten without a question.
void offerToGoOnFromRecordsSent(FFill& w);

// The records of XlsBook above worksheet row `row` count as sent: a new start goes on from
// `row`. On the disk before this returns; when no record is left from `row` on, the kept row is
// forgotten. Nothing is kept for a multi-record script, whose pages take their records by the
// script's ranges rather than by the record pointers. A file that cannot be written is said
// once, naming it, and the caller goes on.
void keepRecordsSentBefore(FFill& w, int row);

} // namespace ffill
