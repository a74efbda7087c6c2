#pragma once
// The completion message of an auto-submit run, lines joined by CR LF. It starts with the
// completion and how many of the run's records were submitted, with the records that the site
// turned away counted apart and named (their messages shortened). On the national volunteer
// site (customised site 7) the sheet's last used row (which counts the title row), the success
// and failure counts and the advice to look at the status column follow.
#include <QList>
#include <QString>

#include "fill_engine/TurnedAway.h"

namespace ffill {

inline const QString kRunCompleted = QStringLiteral("指定记录数自动填写提交完毕！");

QString autoRunSummary(int site, int lastUsedRow, int okCount, int failCount, int submitted, int records,
                       const QList<TurnedAwayRecord>& turnedAway = {});

} // namespace ffill
