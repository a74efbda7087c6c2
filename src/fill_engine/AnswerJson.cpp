#include "fill_engine/AnswerJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "fill_engine/TurnedAway.h"
#include "page_scan/TagAttributes.h"

namespace ffill {

namespace {

using Says = AnswerWordsReading::Says;

const char* const kFlagFields[] = {"success", "ok", "result"};
const char* const kErrorFields[] = {"error", "errors", "errmsg"};
const char* const kCodeFields[] = {"code", "errcode", "status", "ret", "state"};
const char* const kMessageFields[] = {"msg", "message", "error", "errmsg", "info"};
// How much of an error's texts, or of the answer itself, quotes a refusal; and how long a quote
// may be before only its lines in words of refusal quote it.
constexpr int kQuoteLimit = 200;
constexpr int kFocusLimit = 80;

// The object the text holds: JSON, after a guard against its use as a script (")]}'"), or
// JSONP (a call of a function with it, "/**/cb({...});").
QJsonObject objectOf(const QString& text, bool* isJson)
{
    QString body = text.trimmed();
    if (body.startsWith(QLatin1String(")]}'")))
        body = body.mid(body.indexOf(QLatin1Char('\n')) + 1).trimmed();
    if (!body.startsWith(QLatin1Char('{'))) {
        static const QRegularExpression call(
            QStringLiteral("^(?:/\\*\\*/)?\\s*[\\w$.]+\\s*\\(\\s*(\\{.*\\})\\s*\\)\\s*;?$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = call.match(body);
        if (!m.hasMatch()) {
            *isJson = false;
            return {};
        }
        body = m.captured(1);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    *isJson = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

// The field `name` of `o`, its name's case aside.
QJsonValue fieldOf(const QJsonObject& o, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QJsonValue(QJsonValue::Undefined);
}

// A value as text: "1", "ok", "true".
QString valueText(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

bool isFalse(const QJsonValue& v)
{
    return (v.isBool() && !v.toBool())
           || (v.isString() && v.toString().trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

bool isTrue(const QJsonValue& v)
{
    return (v.isBool() && v.toBool())
           || (v.isString() && v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

// The conventional values of success of a verdict field.
bool successValue(const QString& text)
{
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    const QString v = text.toLower();
    return v == QLatin1String("200") || v == QLatin1String("ok") || v == QLatin1String("success")
           || v == QLatin1String("true") || zeros.match(v).hasMatch();
}

// The texts an error holds (its strings, in objects and lists too), joined.
void collectTexts(const QJsonValue& v, QStringList* out)
{
    if (v.isString() && !v.toString().trimmed().isEmpty())
        out->append(v.toString().trimmed());
    else if (v.isArray())
        for (const QJsonValue& item : v.toArray())
            collectTexts(item, out);
    else if (v.isObject())
        for (const QJsonValue& item : v.toObject())
            collectTexts(item, out);
}

// An error field that holds something: a text other than "", "0", "ok", "false", "null", a
// number other than 0, true, a list or an object that is not empty.
bool holdsError(const QJsonValue& v)
{
    if (v.isString()) {
        const QString t = v.toString().trimmed().toLower();
        return !t.isEmpty() && !successValue(t) && t != QLatin1String("false") && t != QLatin1String("null");
    }
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isBool())
        return v.toBool();
    if (v.isArray())
        return !v.toArray().isEmpty();
    if (v.isObject())
        return !v.toObject().isEmpty();
    return false;
}

// The first message of the answer that is text.
QString messageOf(const QJsonObject& o)
{
    for (const char* name : kMessageFields) {
        const QJsonValue v = fieldOf(o, name);
        if (v.isString() && !v.toString().trimmed().isEmpty())
            return v.toString().trimmed();
    }
    return QString();
}

// A message as it reads: one written as HTML (a box the page puts in place) by its text, block
// by block; its character references written out.
QStringList blocksOf(const QString& message)
{
    static const QRegularExpression markup(QStringLiteral("<[a-zA-Z/][^>]*>"));
    static const QRegularExpression blockEnd(
        QStringLiteral("<br\\s*/?>|</(p|div|li|ul|ol|h[1-6]|tr|table|pre|code|blockquote)\\s*>"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = message;
    if (markup.match(text).hasMatch()) {
        text.replace(blockEnd, QStringLiteral("\n"));
        text.replace(markup, QStringLiteral(" "));
    }
    QStringList blocks;
    for (const QString& line : withCharacterReferencesRead(text).split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            blocks << line.simplified();
    }
    return blocks;
}

// The texts of the answer's error fields.
QStringList errorTexts(const QJsonObject& o)
{
    QStringList texts;
    for (const char* name : kErrorFields) {
        const QJsonValue v = fieldOf(o, name);
        if (holdsError(v))
            collectTexts(v, &texts);
    }
    texts.removeDuplicates();
    return texts;
}

// The texts that quote a refusal: those of `texts` as they read (a message in HTML by its
// blocks), of a long one the blocks in words of refusal (the line that names what was wrong,
// not the query shown with it).
QStringList quotingTexts(const QStringList& texts, const QStringList& values)
{
    QStringList blocks;
    for (const QString& t : texts)
        blocks << blocksOf(t);
    if (blocks.join(QLatin1Char(' ')).size() <= kFocusLimit)
        return blocks;
    QStringList refusing;
    for (const QString& b : blocks) {
        if (readAnswerWords(b, values).says == Says::Refusal)
            refusing << b;
    }
    return refusing.isEmpty() ? blocks : refusing;
}

} // namespace

JsonAnswerReading readJsonAnswer(const QString& text, const QStringList& acceptedCodes, const QStringList& values)
{
    JsonAnswerReading reading;
    const QJsonObject o = objectOf(text, &reading.json);
    if (!reading.json)
        return reading;
    for (const char* name : kCodeFields) {
        const QJsonValue v = fieldOf(o, name);
        if (v.isString() || v.isDouble() || v.isBool())
            reading.codes << QString::fromLatin1(name) + QLatin1Char('=') + valueText(v);
    }
    // The message as it reads (one written as HTML by its text, block by block).
    const QStringList messages = blocksOf(messageOf(o));
    const QString message = messages.join(QLatin1Char(' '));
    // A message of success: its words, or a success value itself ("ok").
    const bool successMessage = readAnswerWords(message, values).says == Says::Success || successValue(message);
    // A refusal is quoted by the words that name what was wrong: the message, or the error's
    // own texts, whichever the rule read first; the answer itself when it has neither.
    const auto refuse = [&](const QString& rule, const QStringList& first, const QStringList& second) {
        reading.says = Says::Refusal;
        reading.rule = rule;
        reading.texts = quotingTexts(!first.isEmpty() ? first : second, values);
        if (reading.texts.isEmpty())
            reading.texts = QStringList{QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))};
        reading.message = shortenedMessage(reading.texts.join(QLatin1Char(' ')), kQuoteLimit);
        return reading;
    };

    bool saysSuccess = false;
    for (const char* name : kFlagFields) {
        const QJsonValue v = fieldOf(o, name);
        if (isFalse(v))
            return refuse(QStringLiteral("\"%1\": false").arg(QLatin1String(name)), messages, errorTexts(o));
        saysSuccess = saysSuccess || (isTrue(v) && qstrcmp(name, "result") != 0);
    }
    if (!saysSuccess && !successMessage) {
        for (const char* name : kErrorFields) {
            const QJsonValue v = fieldOf(o, name);
            if (!holdsError(v))
                continue;
            return refuse(QStringLiteral("\"%1\" not empty").arg(QLatin1String(name)), errorTexts(o), messages);
        }
    }
    if (!message.isEmpty() && !successMessage) {
        for (const char* name : kCodeFields) {
            const QJsonValue v = fieldOf(o, name);
            if (!(v.isString() || v.isDouble() || v.isBool()))
                continue;
            const QString value = valueText(v);
            if (successValue(value) || acceptedCodes.contains(QString::fromLatin1(name) + QLatin1Char('=') + value))
                continue;
            return refuse(QStringLiteral("\"%1\": %2 with a message not of success").arg(QLatin1String(name), value),
                          messages, {});
        }
    }
    if (saysSuccess || successMessage) {
        reading.says = Says::Success;
        reading.rule = saysSuccess ? QStringLiteral("success true") : QStringLiteral("a message of success");
    }
    return reading;
}

} // namespace ffill
