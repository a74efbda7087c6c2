#include "fill_engine/TryFillStatus.h"

namespace ffill {

QString recordStatusLine(int recordRow, int usedRowCount, bool noTitleRow)
{
    const int records = noTitleRow ? usedRowCount : usedRowCount - 1;
    return QStringLiteral("状态：读取数据源，第%1/%2条数据待自动填写！").arg(recordRow).arg(records);
}

QString multiRecordStatusLine(int scriptRow, int scriptRows, int record, const QString& rangeEnd)
{
    return QStringLiteral("状态：脚本%1/%2；数据记录%3/%4").arg(scriptRow).arg(scriptRows).arg(record).arg(rangeEnd);
}

} // namespace ffill
