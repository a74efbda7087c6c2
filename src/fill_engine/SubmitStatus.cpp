#include "fill_engine/SubmitStatus.h"

#include "data_source/OfficeWorkbook.h"
#include "main_window/FFill.h"

namespace ffill {

bool writeRecordStatus(FFill& w, int row, const QString& status)
{
    if (!w.XlsBook || !w.XlsBook->writeCellText(row, statusColumnOf(w.LastUsedColumn), status))
        return false;
    w.BookDirty = true;
    return true;
}

} // namespace ffill
