#include "fill_engine/AnswerReading.h"

#include <QJsonArray>
#include <QJsonObject>

#include "fill_engine/AnswerJson.h"
#include "fill_engine/AnswerWords.h"

namespace ffill {

namespace {

using Says = AnswerWordsReading::Says;
using Type = ShownText::Type;

Type typeFrom(const QString& type)
{
    if (type == QLatin1String("error"))
        return Type::Error;
    if (type == QLatin1String("warning"))
        return Type::Warning;
    if (type == QLatin1String("success"))
        return Type::Success;
    if (type == QLatin1String("info"))
        return Type::Info;
    return Type::None;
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
    for (const QJsonValue& key : o.value(QStringLiteral("shown")).toArray())
        before.shown << key.toString();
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
    after.emptied = o.value(QStringLiteral("emptied")).toBool();
    after.shortPage = o.value(QStringLiteral("shortPage")).toBool();
    for (const QJsonValue& item : o.value(QStringLiteral("texts")).toArray()) {
        const QJsonObject e = item.toObject();
        ShownText t;
        t.mark = e.value(QStringLiteral("mark")).toString();
        t.text = e.value(QStringLiteral("text")).toString();
        t.holdsField = e.value(QStringLiteral("holdsField")).toBool();
        t.around = e.value(QStringLiteral("around")).toString();
        t.marked = e.value(QStringLiteral("marked")).toBool();
        t.regionOnly = e.value(QStringLiteral("regionOnly")).toBool();
        t.type = typeFrom(e.value(QStringLiteral("type")).toString());
        t.code = e.value(QStringLiteral("code")).toBool();
        t.byField = e.value(QStringLiteral("byField")).toBool();
        if (e.value(QStringLiteral("fieldValue")).isString())
            t.fieldValue = e.value(QStringLiteral("fieldValue")).toString();
        t.fresh = e.value(QStringLiteral("fresh")).toBool(true);
        after.texts.append(t);
    }
    return after;
}

namespace {

const QString kNavigate = QStringLiteral("navigate");
const QString kBackForward = QStringLiteral("back_forward");

// The texts that name what was wrong: the wrappers of fields left out while any other text is
// there, and a text that another one holds already (an element inside one).
QStringList namingTexts(const QList<ShownText>& texts)
{
    bool messageShown = false;
    for (const ShownText& t : texts)
        messageShown = messageShown || !t.holdsField;
    QStringList out;
    for (const ShownText& t : texts) {
        if (messageShown && t.holdsField)
            continue;
        bool held = false;
        for (const QString& o : out)
            held = held || o.contains(t.text);
        if (held)
            continue;
        for (qsizetype i = out.size() - 1; i >= 0; --i) {
            if (t.text.contains(out[i]))
                out.removeAt(i);
        }
        out << t.text;
    }
    return out;
}

// What one shown text says of the record.
enum class TextSays {
    Nothing,
    Success,
    Refusal,       // a message of error, or set apart as an error, in words of refusal
    Claimed,       // in words of refusal in a message of another type or an alert region
    PlainRefusal,  // in words of refusal, neither set apart nor typed: it may be page content
    Marked,        // no words either way, set apart as an error only by its marks
};

struct TextReading {
    TextSays says = TextSays::Nothing;
    QString word;
};

bool holdsValue(const QString& text, const QStringList& values)
{
    for (const QString& v : values) {
        if (!v.trimmed().isEmpty() && text.contains(v.trimmed()))
            return true;
    }
    return false;
}

TextReading readText(const ShownText& t, const QStringList& values)
{
    const AnswerWordsReading words =
        readAnswerWords(t.around.isEmpty() ? t.text : t.text + QLatin1Char(' ') + t.around, values);
    const bool typed = t.type != Type::None;
    const bool errorType = t.type == Type::Error || t.type == Type::Warning;
    if (words.says == Says::Success)
        return {TextSays::Success, words.word};
    if (words.says == Says::Refusal) {
        if (errorType || t.marked)
            return {TextSays::Refusal, words.word};
        return {typed || t.regionOnly ? TextSays::Claimed : TextSays::PlainRefusal, words.word};
    }
    if (errorType)
        return {TextSays::Refusal, QStringLiteral("(a message of error)")};
    if (t.type == Type::Success)
        return {TextSays::Success, QStringLiteral("(a message of success)")};
    if (typed || !t.marked || t.regionOnly || t.code || holdsValue(t.text, values))
        return {};
    return {TextSays::Marked, QStringLiteral("(set apart as an error)")};
}

// The texts of an answer that refuse the record, and the words that decided.
struct TextsVerdict {
    QString refusal;
    QString words;
};

// How the texts of a page are read: on the form (in place or given back) every text counts; on
// a page that is not the form, only the site's messages, and plain text where the page is a
// message of its own.
struct TextsRead {
    bool plain = true;  // plain text in words of refusal counts
    bool marks = true;  // a text set apart only by its marks counts
};

// `success`: a success message stands in the answer already (its JSON or an alert).
TextsVerdict readTexts(const AnswerPageAfter& after, const QStringList& values, TextsRead read, bool success)
{
    QList<ShownText> fresh;
    QList<TextReading> readings;
    for (const ShownText& t : after.texts) {
        if (!t.fresh || t.text.isEmpty())
            continue;
        fresh.append(t);
        readings.append(readText(t, values));
        success = success || readings.last().says == TextSays::Success;
    }
    QList<ShownText> strong, weak;
    QString strongWord, weakWord;
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const ShownText& t = fresh[i];
        const TextReading& r = readings[i];
        // The note of a field the page emptied after the click, beside its success or on a
        // form it reset: no refusal of the record sent.
        const bool emptiedField = t.byField && t.fieldValue && !values.contains(t.fieldValue->trimmed())
                                  && (success || after.emptied);
        if (emptiedField || r.says == TextSays::Nothing || r.says == TextSays::Success)
            continue;
        // A text set apart as an error only on the form: elsewhere it may be part of what the
        // page lists.
        const bool decisive = r.says == TextSays::Refusal && (read.marks || t.type == Type::Error
                                                              || t.type == Type::Warning);
        const bool counts = r.says == TextSays::Marked ? read.marks
                            : r.says == TextSays::PlainRefusal ? read.plain
                                                               : true;
        if (decisive) {
            strong.append(t);
            if (strongWord.isEmpty())
                strongWord = r.word;
        } else if (!success && counts) {
            weak.append(t);
            if (weakWord.isEmpty())
                weakWord = r.word;
        }
    }
    if (!strong.isEmpty())
        return {namingTexts(strong).join(QLatin1Char(' ')), strongWord};
    if (!weak.isEmpty())
        return {namingTexts(weak).join(QLatin1Char(' ')), weakWord};
    return {};
}

bool sameDocument(const AnswerPageBefore& before, const AnswerPageAfter& after)
{
    return after.origin == before.origin && after.type != kBackForward;
}

// The page's alerts by their words: a refusal's text, or the success that decides.
std::optional<AnswerReading> alertsRead(const QStringList& alerts, const QStringList& values)
{
    std::optional<AnswerReading> success;
    for (const QString& alert : alerts) {
        const AnswerWordsReading words = readAnswerWords(alert, values);
        if (words.says == Says::Refusal)
            return AnswerReading{alert, "the page's alert in words of refusal", words.word};
        if (words.says == Says::Success && !success)
            success = AnswerReading{QString(), "the page's alert in words of success", words.word};
    }
    return success;
}

// The record's own answer quoted as the page shows it: the fresh text that holds every text of
// the message and little more (not a box that shows a query with it); else the message itself.
QString quotedAsShown(const JsonAnswerReading& json, const AnswerPageAfter& after)
{
    for (const ShownText& t : after.texts) {
        if (!t.fresh || t.holdsField || t.text.size() > 2 * json.message.size() + 20)
            continue;
        bool holdsAll = true;
        for (const QString& piece : json.texts)
            holdsAll = holdsAll && t.text.contains(piece.simplified());
        if (holdsAll)
            return t.text;
    }
    return json.message;
}

} // namespace

QString errorShownInPlace(const AnswerPageBefore& before, const AnswerPageAfter& after, const QStringList& values)
{
    if (!before.known || !after.known || !sameDocument(before, after))
        return QString();
    const TextsVerdict fresh = readTexts(after, values, TextsRead(), false);
    if (!fresh.refusal.isEmpty())
        return fresh.refusal;
    // A note the page showed under a field as the fill left it, before the click.
    QList<ShownText> notes;
    for (const ShownText& t : after.texts) {
        if (t.byField && (t.marked || t.type == Type::Error || t.type == Type::Warning))
            notes.append(t);
    }
    return namingTexts(notes).join(QLatin1Char(' '));
}

QString givenBackWithStatus(int status)
{
    return QStringLiteral("网站以HTTP状态%1退回了该记录").arg(status);
}

namespace {

// The answer past the record's own: the page's alerts and what the page shows. `success`: the
// record's own answer said success.
AnswerReading readShownAnswer(const AnswerFacts& facts, bool success)
{
    const AnswerPageBefore& before = facts.before;
    const AnswerPageAfter& after = facts.after;
    if (const std::optional<AnswerReading> alerted = alertsRead(facts.alerts, facts.values))
        return *alerted;
    if (!before.known || !after.known)
        return {QString(), "the answer page could not be read"};
    const bool formAgain = after.missing == 0;
    if (!facts.alerts.isEmpty() && after.type == kBackForward && formAgain)
        return {facts.alerts.join(QLatin1Char(' ')), "the page's alert, then back to the form"};
    const auto refusedBy = [](const TextsVerdict& v, const char* rule) {
        return AnswerReading{v.refusal, rule, v.words};
    };
    if (sameDocument(before, after)) {
        const TextsVerdict texts = readTexts(after, facts.values, TextsRead(), success);
        if (!texts.refusal.isEmpty())
            return refusedBy(texts, "a text shown in place after the answer");
        return {QString(), "answered in place without a text of refusal"};
    }
    // A page that is not the form is read for the site's messages.
    const TextsRead read = formAgain ? TextsRead() : TextsRead{after.shortPage, false};
    if (facts.clientErrorStatus > 0) {
        const TextsVerdict texts = readTexts(after, facts.values, read, success);
        if (!texts.refusal.isEmpty())
            return refusedBy(texts, "an answer with a client error status and a text of refusal");
        if (formAgain)
            return {givenBackWithStatus(facts.clientErrorStatus), "the form given back with a client error status"};
        return {QString(), "an answer with a client error status, neither the form nor a text of refusal"};
    }
    if (after.type != kNavigate)
        return {QString(), "taken: the page in the form's place is no answer to a navigation"};
    const TextsVerdict texts = readTexts(after, facts.values, read, success);
    if (!texts.refusal.isEmpty()) {
        if (!formAgain)
            return refusedBy(texts, "a page in the form's place with a text of refusal");
        return refusedBy(texts, after.redirects > 0 ? "the form given back through a redirect with a text of refusal"
                                                    : "the form given back with a text of refusal");
    }
    return {QString(), "taken: no text of refusal in the answer"};
}

} // namespace

AnswerReading readAnswer(const AnswerFacts& facts)
{
    // The record's own answer first.
    JsonAnswerReading json;
    if (!facts.recordAnswer.isEmpty())
        json = readJsonAnswer(facts.recordAnswer, facts.acceptedCodes, facts.values);
    AnswerReading reading = json.says == Says::Refusal
                                ? AnswerReading{quotedAsShown(json, facts.after), "the record's own answer refuses it",
                                                json.rule}
                                : readShownAnswer(facts, json.says == Says::Success);
    reading.answerCodes = json.codes;
    return reading;
}

} // namespace ffill
