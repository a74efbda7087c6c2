#pragma once
// The result of a judged submission in the data sheet: the status column is the column after
// the sheet's last used column; the cell in the record's row receives "提交成功" or the failure
// reason as text. Every status written marks the workbook to be saved (BookDirty), so that
// ending a run, choosing another workbook or closing the window stores it.
#include <QString>

namespace ffill {

class FFill;

inline int statusColumnOf(int lastUsedColumn)
{
    return lastUsedColumn + 1;
}

// Writes `status` into row `row` of the status column of XlsBook. False (and nothing marked)
// when the workbook is not open or the cell cannot be written.
bool writeRecordStatus(FFill& w, int row, const QString& status);

} // namespace ffill
