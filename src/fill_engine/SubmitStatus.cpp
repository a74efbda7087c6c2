#include "fill_engine/SubmitStatus.h"

#include "data_source/SourceWorkbook.h"
#include "main_window/FFill.h"

namespace ffill {

bool writeRecordStatus(FFill& w, int row, const QString& status)
{
    return writeResultCell(w, row, statusColumnOf(w.LastUsedColumn), status);
}

} // namespace ffill
