#include "fill_engine/TurnedAway.h"

#include <optional>

#include <QJsonArray>
#include <QJsonObject>

#include "fill_engine/AnswerWords.h"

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
                             e.value(QStringLiteral("holdsField")).toBool(), e.value(QStringLiteral("around")).toString(),
                             e.value(QStringLiteral("regionOnly")).toBool(), e.value(QStringLiteral("byField")).toBool()});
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

using Says = AnswerWordsReading::Says;

// The error messages of `after` that the form's page did not show before the click and that
// refuse by their words or marking, as the texts that name what was wrong, and the words that
// decided.
struct FreshErrors {
    QString text;
    QString words;
};

FreshErrors freshErrors(const AnswerPageBefore& before, const AnswerPageAfter& after, const QStringList& values = {})
{
    QList<ShownError> refusing;
    QString decided;
    for (const ShownError& e : after.errors) {
        if (e.text.isEmpty() || before.errors.contains(e.mark))
            continue;
        const AnswerWordsReading words =
            readAnswerWords(e.around.isEmpty() ? e.text : e.text + QLatin1Char(' ') + e.around);
        if (words.says == Says::Success)
            continue;
        if (words.says == Says::Nothing && (e.regionOnly || values.contains(e.text.trimmed())))
            continue;
        if (decided.isEmpty())
            decided = words.says == Says::Refusal ? words.word : QStringLiteral("(marked as an error)");
        refusing.append(e);
    }
    return {errorTexts(refusing).join(QLatin1Char(' ')), decided};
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
    const QString fresh = freshErrors(before, after).text;
    if (!fresh.isEmpty())
        return fresh;
    // A note the page showed under a field as the fill left it, before the click.
    AnswerPageAfter notes = after;
    notes.errors.clear();
    for (const ShownError& e : after.errors) {
        if (e.byField)
            notes.errors.append(e);
    }
    return freshErrors(AnswerPageBefore(), notes).text;
}

QString givenBackWithStatus(int status)
{
    return QStringLiteral("网站以HTTP状态%1退回了该记录").arg(status);
}

namespace {

// The page's alerts by their words: a refusal's text, or the success that decides.
std::optional<AnswerReading> alertsRead(const QStringList& alerts)
{
    std::optional<AnswerReading> success;
    for (const QString& alert : alerts) {
        const AnswerWordsReading words = readAnswerWords(alert);
        if (words.says == Says::Refusal)
            return AnswerReading{alert, "the page's alert in words of refusal", words.word};
        if (words.says == Says::Success && !success)
            success = AnswerReading{QString(), "the page's alert in words of success", words.word};
    }
    return success;
}

} // namespace

AnswerReading readAnswer(const AnswerFacts& facts)
{
    if (const std::optional<AnswerReading> alerted = alertsRead(facts.alerts))
        return *alerted;
    const AnswerPageBefore& before = facts.before;
    const AnswerPageAfter& after = facts.after;
    if (!before.known || !after.known)
        return {QString(), "the answer page could not be read"};
    const bool formAgain = after.missing == 0;
    if (!facts.alerts.isEmpty() && after.type == kBackForward && formAgain)
        return {facts.alerts.join(QLatin1Char(' ')), "the page's alert, then back to the form"};
    const FreshErrors fresh = freshErrors(before, after, facts.values);
    if (sameDocument(before, after)) {
        if (!fresh.text.isEmpty())
            return {fresh.text, "an error message shown in place after the answer", fresh.words};
        return {QString(), "answered in place without a new error message"};
    }
    if (facts.clientErrorStatus > 0) {
        if (!fresh.text.isEmpty())
            return {fresh.text, "an answer with a client error status and an error message", fresh.words};
        if (formAgain)
            return {givenBackWithStatus(facts.clientErrorStatus), "the form given back with a client error status"};
        return {QString(), "an answer with a client error status, neither the form nor a message"};
    }
    if (after.type == kNavigate && formAgain && !fresh.text.isEmpty())
        return {fresh.text,
                after.redirects > 0 ? "the form given back through a redirect with a new error message"
                                    : "the form given back with a new error message",
                fresh.words};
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
