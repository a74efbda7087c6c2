#include "fill_engine/RequestFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace ffill {

namespace {

// The JSON object or array that a text holds; nullopt for any other text.
std::optional<QJsonValue> jsonIn(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('{')) && !trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
}

// A JSON number as a person writes it: its shortest digits, never an exponent ("500000",
// "0.00001"), as the page's script had it before JSON wrote it.
QString jsonNumberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Every string and number of a JSON value, the fields of JSON strings inside it too.
void collectLeaves(const QJsonValue& value, QStringList* out)
{
    if (value.isString()) {
        collectField(value.toString(), out);
    } else if (value.isDouble()) {
        out->append(jsonNumberText(value.toDouble()));
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectLeaves(item, out);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectLeaves(it.value(), out);
    }
}

// The keys of a JSON value at any depth with their values (see namedFields), into `out`.
void collectNamed(const QString& key, const QJsonValue& value, QHash<QString, QStringList>* out);

// A field's value, and the keys of the JSON it holds.
void addNamed(const QString& key, const QString& value, QHash<QString, QStringList>* out)
{
    (*out)[key].append(value);
    if (const std::optional<QJsonValue> json = jsonIn(value))
        collectNamed(QString(), *json, out);
}

void collectNamed(const QString& key, const QJsonValue& value, QHash<QString, QStringList>* out)
{
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectNamed(it.key(), it.value(), out);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectNamed(key, item, out);
    } else if (key.isEmpty()) {
        // A value outside any object has no name.
    } else if (value.isString()) {
        addNamed(key, value.toString(), out);
    } else if (value.isDouble()) {
        (*out)[key].append(jsonNumberText(value.toDouble()));
    } else if (value.isBool()) {
        (*out)[key].append(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (value.isNull()) {
        (*out)[key].append(QString());
    }
}

// The fields of a multipart body ("--boundary", each part's headers naming it, a blank line,
// its value); the parts that carry a file are left out.
void collectMultipart(const QString& body, QHash<QString, QStringList>* out)
{
    static const QRegularExpression partName(QStringLiteral("name=\"([^\"]*)\""));
    static const QRegularExpression blankLine(QStringLiteral("\r?\n\r?\n"));
    const QString delimiter = body.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (QString part : body.split(delimiter, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch blank = blankLine.match(part);
        if (!blank.hasMatch())
            continue;
        const QString headers = part.left(blank.capturedStart());
        const QRegularExpressionMatch name = partName.match(headers);
        if (!name.hasMatch() || headers.contains(QLatin1String("filename="), Qt::CaseInsensitive))
            continue;
        QString value = part.mid(blank.capturedEnd());
        if (value.endsWith(QLatin1String("\r\n")))
            value.chop(2);
        else if (value.endsWith(QLatin1Char('\n')))
            value.chop(1);
        addNamed(name.captured(1), value, out);
    }
}

} // namespace

// Percent-encoded text as a string: UTF-8, else GBK (pages of that encoding post it so);
// "%uXXXX" (JavaScript's escape()) is read as well.
QString decodePercent(QString text)
{
    static const QRegularExpression unicodeEscape(QStringLiteral("%u([0-9A-Fa-f]{4})"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = unicodeEscape.match(text, from)).hasMatch()) {
        const QChar c(char16_t(m.captured(1).toUShort(nullptr, 16)));
        const QString encoded = QString::fromLatin1(QString(c).toUtf8().toPercentEncoding());
        text.replace(m.capturedStart(), m.capturedLength(), encoded);
        from = m.capturedStart() + encoded.size();
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder gbk("GB18030");
    if (gbk.isValid()) {
        const QString asGbk = gbk(bytes);
        if (!gbk.hasError())
            return asGbk;
    }
    return asUtf8;
}

// A field's value, and the leaves of the JSON it holds (a form field carrying the form as JSON).
void collectField(const QString& value, QStringList* out)
{
    out->append(value);
    if (const std::optional<QJsonValue> json = jsonIn(value))
        collectLeaves(*json, out);
}

// The fields of a form-encoded text ("a=1&b=2", "+" for a blank), decoded.
QList<std::pair<QString, QString>> formFields(QString text)
{
    text.replace(QLatin1Char('+'), QStringLiteral("%20"));
    QList<std::pair<QString, QString>> out;
    for (const QString& item : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        out.append({decodePercent(eq < 0 ? item : item.left(eq)), eq < 0 ? QString() : decodePercent(item.mid(eq + 1))});
    }
    return out;
}

QString queryOf(const QString& url)
{
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    return query < 0 ? QString() : url.mid(query + 1).section(QLatin1Char('#'), 0, 0);
}

RequestText requestText(const PageRequest& request)
{
    RequestText text;
    for (const auto& field : formFields(queryOf(request.url)))
        collectField(field.second, &text.fields);
    text.whole = decodePercent(request.url);
    const QString body = request.body.trimmed();
    if (body.isEmpty())
        return text;
    if (body.startsWith(QLatin1Char('{')) || body.startsWith(QLatin1Char('['))) {
        collectField(body, &text.fields);
    } else if (body.contains(QLatin1Char('=')) && !body.contains(QLatin1Char('\n'))) {
        for (const auto& field : formFields(body))
            collectField(field.second, &text.fields);
        text.whole += QLatin1Char('\n') + decodePercent(QString(body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        return text;
    }
    text.whole += QLatin1Char('\n') + body;
    return text;
}

QHash<QString, QStringList> namedFields(const PageRequest& request)
{
    QHash<QString, QStringList> out;
    for (const auto& field : formFields(queryOf(request.url)))
        addNamed(field.first, field.second, &out);
    const QString body = request.body.trimmed();
    if (const std::optional<QJsonValue> json = jsonIn(body)) {
        collectNamed(QString(), *json, &out);
    } else if (body.startsWith(QLatin1String("--")) && body.contains(QLatin1String("Content-Disposition"), Qt::CaseInsensitive)) {
        collectMultipart(request.body, &out);
    } else if (body.contains(QLatin1Char('=')) && !body.contains(QLatin1Char('\n'))) {
        for (const auto& field : formFields(body))
            addNamed(field.first, field.second, &out);
    }
    return out;
}

} // namespace ffill
