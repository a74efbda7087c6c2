#include "fill_engine/FillRunSummary.h"
#include "sites/SiteIndex.h"

#include <QStringList>

namespace ffill {

QString autoRunSummary(int site, int lastUsedRow, int okCount, int failCount, int submitted, int records,
                       const QList<TurnedAwayRecord>& turnedAway)
{
    QString submittedLine = QStringLiteral("已提交%1条记录").arg(submitted);
    if (!turnedAway.isEmpty())
        submittedLine += QStringLiteral("，网站退回%1条（%2）").arg(turnedAway.size()).arg(turnedAwayList(turnedAway));
    submittedLine += QStringLiteral("（共%1条）。").arg(records);
    if (site != kVolunteerSite)
        return kRunCompleted + QStringLiteral("\r\n") + submittedLine;
    return QStringList{kRunCompleted, submittedLine,
                       QStringLiteral("记录数：") + QString::number(lastUsedRow),
                       QStringLiteral("提交成功数：") + QString::number(okCount),
                       QStringLiteral("提交失败数：") + QString::number(failCount),
                       QStringLiteral("请查看结果文档的最后一列状态列，对失败的记录，检查对应异常项后，重新整理失败的记录再行提交。")}
        .join(QStringLiteral("\r\n"));
}

} // namespace ffill
