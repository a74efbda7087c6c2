#include "fill_engine/TurnedAway.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ffill {

namespace {

const QString kNavigate = QStringLiteral("navigate");

// The texts of the errors that name what was wrong: the wrappers of fields left out while any
// other error is there, and a text that another one holds already (an element inside one).
QStringList errorTexts(const QList<ShownError>& errors)
{
    bool messageShown = false;
    for (const ShownError& e : errors)
        messageShown = messageShown || !e.holdsField;
    QStringList texts;
    for (const ShownError& e : errors) {
        if (messageShown && e.holdsField)
            continue;
        bool held = false;
        for (const QString& t : texts)
            held = held || t.contains(e.text);
        if (held)
            continue;
        for (qsizetype i = texts.size() - 1; i >= 0; --i) {
            if (e.text.contains(texts[i]))
                texts.removeAt(i);
        }
        texts << e.text;
    }
    return texts;
}

} // namespace

AnswerPageBefore answerPageBeforeFrom(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    AnswerPageBefore before;
    if (!o.value(QStringLiteral("origin")).isDouble())
        return before;
    before.known = true;
    before.origin = o.value(QStringLiteral("origin")).toDouble();
    for (const QJsonValue& mark : o.value(QStringLiteral("errors")).toArray())
        before.errors << mark.toString();
    return before;
}

AnswerPageAfter answerPageAfterFrom(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    AnswerPageAfter after;
    if (!o.value(QStringLiteral("origin")).isDouble())
        return after;
    after.known = true;
    after.origin = o.value(QStringLiteral("origin")).toDouble();
    after.type = o.value(QStringLiteral("type")).toString();
    after.redirects = o.value(QStringLiteral("redirects")).toInt();
    after.missing = o.value(QStringLiteral("missing")).toInt();
    for (const QJsonValue& item : o.value(QStringLiteral("errors")).toArray()) {
        const QJsonObject e = item.toObject();
        after.errors.append({e.value(QStringLiteral("mark")).toString(), e.value(QStringLiteral("text")).toString(),
                             e.value(QStringLiteral("holdsField")).toBool()});
    }
    return after;
}

QString turnedAwayMessage(const AnswerPageBefore& before, const AnswerPageAfter& after)
{
    // Only a document that a navigation put in the form's place, answered directly and holding
    // the script's elements again, is the form given back.
    if (!before.known || !after.known || after.origin == before.origin || after.type != kNavigate ||
        after.redirects > 0 || after.missing > 0)
        return QString();
    QList<ShownError> fresh;
    for (const ShownError& e : after.errors) {
        if (!e.text.isEmpty() && !before.errors.contains(e.mark))
            fresh.append(e);
    }
    return errorTexts(fresh).join(QLatin1Char(' '));
}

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
