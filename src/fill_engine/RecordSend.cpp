#include "fill_engine/RecordSend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace ffill {

namespace {

using Kind = PageRequest::Kind;

void collectLeaves(const QJsonValue& value, QStringList* out)
{
    if (value.isString()) {
        out->append(value.toString());
    } else if (value.isDouble()) {
        out->append(QString::number(value.toDouble(), 'g', 17));
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectLeaves(item, out);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectLeaves(it.value(), out);
    }
}

// The values of the fields of a form-encoded text ("a=1&b=2", "+" for a blank).
QStringList formFieldValues(QString text)
{
    text.replace(QLatin1Char('+'), QStringLiteral("%20"));
    QStringList out;
    for (const auto& item : QUrlQuery(text).queryItems(QUrl::FullyEncoded))
        out.append(QUrl::fromPercentEncoding(item.second.toUtf8()));
    return out;
}

// The values of the fields of a body, when it is a form or JSON; false for a body of another
// kind.
bool bodyFieldValues(const QString& body, QStringList* out)
{
    const QString trimmed = body.trimmed();
    if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError) {
            collectLeaves(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()), out);
            return true;
        }
    }
    if (trimmed.contains(QLatin1Char('=')) && !trimmed.contains(QLatin1Char('\n'))) {
        *out = formFieldValues(trimmed);
        return true;
    }
    return false;
}

// Fields whose values are values of the record: one of two characters or more, or two.
bool fieldsHoldRecordValue(const QStringList& fields, const QStringList& values)
{
    int matched = 0;
    for (const QString& field : fields) {
        if (field.isEmpty() || !values.contains(field))
            continue;
        if (field.size() >= 2 || ++matched >= 2)
            return true;
    }
    return false;
}

// Made by the fill's document (or loading it), not a repeat of what the page asked before:
// the click's own request.
bool madeByClick(const PageRequest& r, const QStringList& values)
{
    return r.kind != Kind::Other && (r.fromFillDocument || r.loadsFillDocument)
           && !(r.askedBefore && !holdsRecordValue(r, values));
}

} // namespace

bool holdsRecordValue(const PageRequest& request, const QStringList& values)
{
    const qsizetype query = request.url.indexOf(QLatin1Char('?'));
    if (query >= 0) {
        const QString text = request.url.mid(query + 1).section(QLatin1Char('#'), 0, 0);
        if (fieldsHoldRecordValue(formFieldValues(text), values))
            return true;
    }
    if (request.body.isEmpty())
        return false;
    QStringList fields;
    if (bodyFieldValues(request.body, &fields))
        return fieldsHoldRecordValue(fields, values);
    for (const QString& value : values) {
        if (value.size() >= 2 && request.body.contains(value))
            return true;
    }
    return false;
}

bool carriesRecord(const PageRequest& request, const QStringList& values)
{
    if (request.kind == Kind::Other)
        return false;
    if (request.kind == Kind::Navigation && request.loadsFillDocument)
        return true;
    const bool holds = holdsRecordValue(request, values);
    // The page repeating what it asked before the click (a poll, a keep-alive).
    if (request.askedBefore && !holds)
        return false;
    if (request.kind == Kind::Navigation)
        return holds || (request.fromFillDocument && request.hasBody);
    if (request.fromFillDocument)
        return request.hasBody || holds;
    return holds;
}

bool recordRequestOpen(const PageTraffic& traffic, const QStringList& values)
{
    for (const PageRequest& r : traffic.requests) {
        if (!r.ended() && carriesRecord(r, values))
            return true;
    }
    return false;
}

RecordSendVerdict judgeRecordSend(const PageTraffic& traffic, const QStringList& values)
{
    RecordSendVerdict verdict;
    if (!traffic.known)
        return verdict;
    const QList<PageRequest>& requests = traffic.requests;
    const qint64 now = traffic.nowMs;
    QList<int> carrying;
    bool open = false;
    qint64 lastEnd = 0;
    for (int i = 0; i < requests.size(); ++i) {
        const PageRequest& r = requests[i];
        if (!carriesRecord(r, values))
            continue;
        carrying.append(i);
        if (verdict.send < 0 || r.startMs < requests[verdict.send].startMs)
            verdict.send = i;
        if (r.ended())
            lastEnd = qMax(lastEnd, r.endMs);
        else
            open = true;
    }

    if (!verdict.sent()) {
        // Nothing carried the record: decided once the page has stood still long enough.
        bool clickOpen = false;
        qint64 lastClickEnd = 0;
        for (const PageRequest& r : requests) {
            if (!madeByClick(r, values))
                continue;
            if (r.ended())
                lastClickEnd = qMax(lastClickEnd, r.endMs);
            else
                clickOpen = true;
        }
        qint64 still = now - lastClickEnd;
        if (traffic.quietMs >= 0)
            still = qMin(still, traffic.quietMs);
        if ((!clickOpen && still >= kNothingSentSettleMs) || now >= kNothingSentBoundMs)
            verdict.state = RecordSendVerdict::State::NothingSent;
        return verdict;
    }
    if (open)
        return verdict;

    // Every request that carried the record has its answer: what the fill's document does
    // after it (a request of its own, a change of the page) is given a moment.
    const qint64 sendStart = requests[verdict.send].startMs;
    bool followOpen = false;
    for (const PageRequest& r : requests) {
        if (!r.ended() && r.startMs >= sendStart && madeByClick(r, values) && !carriesRecord(r, values))
            followOpen = true;
    }
    const qint64 since = now - lastEnd;
    const bool still = since >= kAnswerSettleMs && (traffic.quietMs < 0 || traffic.quietMs >= kAnswerSettleMs)
                       && !followOpen;
    if (!still && since < kAnswerSettleLimitMs)
        return verdict;
    for (int i : carrying) {
        const PageRequest& r = requests[i];
        if (r.status >= 400 && verdict.errorStatus == 0)
            verdict.errorStatus = r.status;
        if (!r.failure.isEmpty() && verdict.failure.isEmpty())
            verdict.failure = r.failure;
    }
    verdict.state = verdict.errorStatus > 0 || !verdict.failure.isEmpty() ? RecordSendVerdict::State::Faulty
                                                                          : RecordSendVerdict::State::Answered;
    return verdict;
}

} // namespace ffill
