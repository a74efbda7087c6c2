#include "fill_engine/TurnedAway.h"

#include <QStringList>

namespace ffill {

QString shortenedMessage(const QString& message, int limit)
{
    if (message.size() <= limit)
        return message;
    return message.left(limit - 1) + QChar(0x2026);
}

QString turnedAwayList(const QList<TurnedAwayRecord>& records)
{
    QStringList items;
    for (const TurnedAwayRecord& r : records)
        items << QStringLiteral("第%1行：%2").arg(r.row).arg(shortenedMessage(r.message));
    return items.join(QStringLiteral("；"));
}

void TurnedAwayTally::taken()
{
    anyTaken_ = true;
    inRow_.clear();
}

bool TurnedAwayTally::turnedAway(int row, const QString& message)
{
    const TurnedAwayRecord record{row, message};
    all_.append(record);
    inRow_.append(record);
    return !anyTaken_ || inRow_.size() >= 2;
}

QString turnedAwayStatus(int row, const QString& message)
{
    return QStringLiteral("状态：第%1行的记录被网站退回：%2").arg(row).arg(message);
}

QString turnedAwaySoFar(const QList<TurnedAwayRecord>& records)
{
    // The rows of the first few; the count says how many there are.
    constexpr int kNamed = 5;
    if (records.isEmpty())
        return QString();
    QStringList rows;
    for (qsizetype i = 0; i < records.size() && i < kNamed; ++i)
        rows << QStringLiteral("第%1行").arg(records[i].row);
    return QStringLiteral("（已退回%1条：%2%3）")
        .arg(records.size())
        .arg(rows.join(QStringLiteral("、")), records.size() > kNamed ? QStringLiteral("…") : QString());
}

QString runStoppedOnTurnedAwayMessage(const QList<TurnedAwayRecord>& records, int nextRow)
{
    const QString what = records.size() == 1
                             ? QStringLiteral("网站退回了本次运行的第一条记录")
                             : QStringLiteral("网站连续退回了%1条记录").arg(records.size());
    return QStringLiteral("%1（%2），自动填写提交已中止！\r\n这可能是填表脚本或数据源的问题，请检查后再按“录入”，将从第%3行的记录继续。")
        .arg(what, turnedAwayList(records))
        .arg(nextRow);
}

} // namespace ffill
