#include "fill_engine/TurnedAway.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ffill {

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

namespace {

const QString kNavigate = QStringLiteral("navigate");
const QString kBackForward = QStringLiteral("back_forward");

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

// The error messages of `after` that the form's page did not show before the click, as the
// texts that name what was wrong.
QString freshErrors(const AnswerPageBefore& before, const AnswerPageAfter& after)
{
    QList<ShownError> fresh;
    for (const ShownError& e : after.errors) {
        if (!e.text.isEmpty() && !before.errors.contains(e.mark))
            fresh.append(e);
    }
    return errorTexts(fresh).join(QLatin1Char(' '));
}

bool sameDocument(const AnswerPageBefore& before, const AnswerPageAfter& after)
{
    return after.origin == before.origin && after.type != kBackForward;
}

} // namespace

QString errorShownInPlace(const AnswerPageBefore& before, const AnswerPageAfter& after)
{
    if (!before.known || !after.known || !sameDocument(before, after))
        return QString();
    return freshErrors(before, after);
}

QString givenBackWithStatus(int status)
{
    return QStringLiteral("网站以HTTP状态%1退回了该记录").arg(status);
}

AnswerReading readAnswer(const AnswerFacts& facts)
{
    const AnswerPageBefore& before = facts.before;
    const AnswerPageAfter& after = facts.after;
    if (!before.known || !after.known)
        return {QString(), "the answer page could not be read"};
    const bool formAgain = after.missing == 0;
    if (!facts.alerts.isEmpty() && after.type == kBackForward && formAgain)
        return {facts.alerts.join(QLatin1Char(' ')), "the page's alert, then back to the form"};
    const QString fresh = freshErrors(before, after);
    if (sameDocument(before, after)) {
        if (!fresh.isEmpty())
            return {fresh, "an error message shown in place after the answer"};
        return {QString(), "answered in place without a new error message"};
    }
    if (facts.clientErrorStatus > 0) {
        if (!fresh.isEmpty())
            return {fresh, "an answer with a client error status and an error message"};
        if (formAgain)
            return {givenBackWithStatus(facts.clientErrorStatus), "the form given back with a client error status"};
        return {QString(), "an answer with a client error status, neither the form nor a message"};
    }
    if (after.type == kNavigate && formAgain && !fresh.isEmpty())
        return {fresh, after.redirects > 0 ? "the form given back through a redirect with a new error message"
                                           : "the form given back with a new error message"};
    return {QString(), "taken: no form given back with a new error message"};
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
