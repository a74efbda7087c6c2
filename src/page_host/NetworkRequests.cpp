#include "page_host/NetworkRequests.h"

#include <QRegularExpression>

namespace ffill {

namespace {

PageRequest::Kind kindOf(const QString& type)
{
    if (type == QLatin1String("Document"))
        return PageRequest::Kind::Navigation;
    if (type == QLatin1String("Fetch") || type == QLatin1String("XHR"))
        return PageRequest::Kind::Script;
    if (type == QLatin1String("Ping"))
        return PageRequest::Kind::Beacon;
    // Images, fonts, style sheets, scripts, preflight checks, event streams, sockets, ...
    return PageRequest::Kind::Other;
}

// An answer whose text tells the site's verdict: a fetch's, an XMLHttpRequest's or a script
// tag's (JSONP), of JSON, a script or text.
bool textAnswer(const QString& type, const QString& mimeType)
{
    static const QRegularExpression textType(QStringLiteral("json|javascript|ecmascript|^text/"),
                                             QRegularExpression::CaseInsensitiveOption);
    return (type == QLatin1String("Fetch") || type == QLatin1String("XHR") || type == QLatin1String("Script"))
           && textType.match(mimeType).hasMatch();
}

// The largest answer that is read (only its first kilobytes are kept).
constexpr double kAnswerReadLimit = 1024 * 1024;

// Whether a navigation's body is known to be empty: the browser tells the text of every body of
// bytes it loads (form fields, a text); a form post of that kind whose text it does not tell
// has none (a form without a named control). A body it does not tell otherwise (a file) is a
// body.
bool emptyFormBody(const QJsonObject& request)
{
    if (request.contains(QStringLiteral("postData")))
        return request.value(QStringLiteral("postData")).toString().isEmpty();
    const QJsonObject headers = request.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) != 0)
            continue;
        const QString type = it.value().toString().section(QLatin1Char(';'), 0, 0).trimmed().toLower();
        return type == QLatin1String("application/x-www-form-urlencoded") || type == QLatin1String("text/plain");
    }
    return false;
}

} // namespace

bool NetworkRequests::answerTextWanted(const QString& requestId) const
{
    const auto found = indexOf_.constFind(requestId);
    return found != indexOf_.constEnd() && requests_.at(*found).answerPending;
}

void NetworkRequests::answerTextRead(const QString& requestId, const QString& text)
{
    const auto found = indexOf_.constFind(requestId);
    if (found == indexOf_.constEnd())
        return;
    PageRequest& r = requests_[*found];
    r.answerText = text.left(kAnswerTextLimit);
    r.answerPending = false;
}

void NetworkRequests::newDocument()
{
    asked_.clear();
}

void NetworkRequests::beginWatch(qint64 nowMs, const QString& fillFrame, const QSet<QString>& holdingFrames)
{
    watching_ = true;
    watchStart_ = nowMs;
    fillFrame_ = fillFrame;
    holdingFrames_ = holdingFrames;
    requests_.clear();
    indexOf_.clear();
    textAnswers_.clear();
    // What the page asked before the click, its times relative to the click.
    before_ = asked_;
    for (PageRequest& r : before_)
        r.startMs -= nowMs;
}

void NetworkRequests::note(const QString& method, const QJsonObject& params, qint64 nowMs)
{
    const QString id = params.value(QStringLiteral("requestId")).toString();
    if (method == QLatin1String("Network.requestWillBeSent")) {
        // A redirect goes on under the same request.
        if (indexOf_.contains(id))
            return;
        const QJsonObject request = params.value(QStringLiteral("request")).toObject();
        const QString requestMethod = request.value(QStringLiteral("method")).toString(QStringLiteral("GET"));
        const QString url = request.value(QStringLiteral("url")).toString();
        PageRequest r;
        r.kind = kindOf(params.value(QStringLiteral("type")).toString());
        const QString frame = params.value(QStringLiteral("frameId")).toString();
        r.fromFillDocument = !fillFrame_.isEmpty() && frame == fillFrame_;
        r.loadsFillDocument = r.kind == PageRequest::Kind::Navigation
                              && (r.fromFillDocument || holdingFrames_.contains(frame));
        r.method = requestMethod;
        r.url = url;
        r.body = request.value(QStringLiteral("postData")).toString();
        r.hasBody = request.value(QStringLiteral("hasPostData")).toBool()
                    && !(r.kind == PageRequest::Kind::Navigation && emptyFormBody(request));
        r.startMs = nowMs;
        asked_.append(r);
        if (asked_.size() > kAskedLimit)
            asked_.removeFirst();
        if (!watching_)
            return;
        r.startMs = nowMs - watchStart_;
        // A beacon is answered to nobody: it has ended once it left.
        if (r.kind == PageRequest::Kind::Beacon)
            r.endMs = r.startMs;
        indexOf_.insert(id, int(requests_.size()));
        requests_.append(r);
        return;
    }
    const auto found = indexOf_.constFind(id);
    if (found == indexOf_.constEnd())
        return;
    PageRequest& r = requests_[*found];
    if (method == QLatin1String("Network.responseReceived")) {
        const QJsonObject response = params.value(QStringLiteral("response")).toObject();
        r.status = response.value(QStringLiteral("status")).toInt();
        if (textAnswer(params.value(QStringLiteral("type")).toString(),
                       response.value(QStringLiteral("mimeType")).toString()))
            textAnswers_.insert(id);
    } else if (method == QLatin1String("Network.loadingFinished")) {
        if (!r.ended())
            r.endMs = nowMs - watchStart_;
        r.answerPending = textAnswers_.contains(id)
                          && params.value(QStringLiteral("encodedDataLength")).toDouble() <= kAnswerReadLimit;
    } else if (method == QLatin1String("Network.loadingFailed")) {
        if (!r.ended())
            r.endMs = nowMs - watchStart_;
        // A request the page called off itself is no failure of the connection, nor is a
        // navigation the browser ended after an answer that was no error (a "204 No Content"
        // or "205", a download).
        const bool answeredWithoutDocument = r.kind == PageRequest::Kind::Navigation && r.status > 0 && r.status < 400;
        if (!params.value(QStringLiteral("canceled")).toBool() && !answeredWithoutDocument)
            r.failure = params.value(QStringLiteral("errorText")).toString();
    }
}

PageTraffic NetworkRequests::traffic(qint64 nowMs) const
{
    PageTraffic traffic;
    traffic.known = watching_;
    traffic.nowMs = nowMs - watchStart_;
    traffic.requests = requests_;
    traffic.before = before_;
    return traffic;
}

} // namespace ffill
