#pragma once
// The completion message of an auto-submit run. On the national volunteer site (customised
// site 7) it has five lines joined by CR LF: the completion, the sheet's last used row (which
// counts the title row), the success and failure counts and the advice to look at the status
// column; on every other site it is the completion line alone.
#include <QString>

namespace ffill {

inline const QString kRunCompleted = QStringLiteral("指定记录数自动填写提交完毕！");

QString autoRunSummary(int site, int lastUsedRow, int okCount, int failCount);

} // namespace ffill
