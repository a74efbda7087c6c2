#include "data_source/SheetMeasures.h"

namespace ffill {

int nextRecordRowOf(const UsedRange& range, bool hasTitleRow)
{
    return hasTitleRow ? range.firstRow + 1 : range.firstRow;
}

int usedRowCountOf(const UsedRange& range)
{
    return range.rowCount;
}

int lastUsedRowOf(const UsedRange& range)
{
    return range.firstRow + range.rowCount - 1;
}

int lastUsedColumnOf(const UsedRange& range)
{
    return range.firstColumn + range.columnCount - 1;
}

int statusColumnOf(int lastUsedColumn)
{
    return lastUsedColumn + 1;
}

int recordCountOf(int nextRecordRow, int lastUsedRow)
{
    return lastUsedRow - nextRecordRow + 1;
}

bool isEmptySource(int usedRowCount, bool hasTitleRow)
{
    return hasTitleRow ? usedRowCount <= 2 : usedRowCount <= 1;
}

} // namespace ffill
