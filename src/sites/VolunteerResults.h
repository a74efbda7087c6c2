#pragma once
// The results of the national volunteer-registration site (first station) as the workbook and
// the failed-records list keep them: "提交成功" or the failure reason in the record's row of the
// status column, the success and failure counts of the run, and every failed record listed
// with its reason in the failed-records list on the desktop.
#include <QString>

namespace ffill {

class FFill;

// The record's row as the failed-records list holds it: the cells from the data sheet's first
// to its last used column, each followed by TAB - the form of the list's header (FailHeader),
// so that the record's cells and its reason stand under their titles.
QString GetSheetRowText(FFill& w, int row);

// A judged success of record CurRecordRow: the status, the count, and in an auto-submit run the
// status line.
void recordVolunteerSuccess(FFill& w);
// A failure of record CurRecordRow with `reason`: the status line in an auto-submit run, the
// status, the record in the failed-records list (FailLogState becomes 1) and the count.
void recordVolunteerFailure(FFill& w, const QString& reason);
// Closes the failed-records list at the end of an auto-submit run: announced and opened when it
// holds records, deleted when it holds none.
void closeVolunteerFailedList(FFill& w);

} // namespace ffill
