#pragma once
// The texts of the status label LS while records are read.
#include <QString>

namespace ffill {

// "状态：读取数据源，第<row>/<n>条数据待自动填写！": `row` is the record's worksheet row, `n` the
// used row count, less the title row unless the sheet has none.
QString recordStatusLine(int recordRow, int usedRowCount, bool noTitleRow);

// "状态：脚本<r>/<rows>；数据记录<k>/<e>" while a multi-record page is filled: script row `r` of
// `rows`, record `k` of a range that ends at `rangeEnd` (the text after "-" in ColRange).
QString multiRecordStatusLine(int scriptRow, int scriptRows, int record, const QString& rangeEnd);

} // namespace ffill
