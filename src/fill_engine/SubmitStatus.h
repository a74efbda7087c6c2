#pragma once
// The result of a judged submission in the data sheet: the status column is the column after
// the sheet's last used column; the cell in the record's row receives "提交成功" or the failure
// reason as text. A status is on the disk before the next record is submitted (see
// writeResultCell); the workbook itself is saved when a run ends, another workbook is chosen or
// the window is closed.
#include <QString>

namespace ffill {

class FFill;

inline int statusColumnOf(int lastUsedColumn)
{
    return lastUsedColumn + 1;
}

// Writes `status` into row `row` of the status column of XlsBook and keeps it on the disk.
// False when it could not be kept (the user has been told).
bool writeRecordStatus(FFill& w, int row, const QString& status);

} // namespace ffill
