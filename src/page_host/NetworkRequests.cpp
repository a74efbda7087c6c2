#include "page_host/NetworkRequests.h"

namespace ffill {

namespace {

// Requests that cannot carry a form's data.
bool carriesNoData(const QString& type)
{
    return type == QLatin1String("Image") || type == QLatin1String("Stylesheet") || type == QLatin1String("Font")
        || type == QLatin1String("Preflight");
}

// Requests whose answer the page never waits for as a whole: a beacon is answered to nobody,
// an event stream or a socket stays open.
bool answerAwaited(const QString& type)
{
    return type != QLatin1String("Ping") && type != QLatin1String("EventSource")
        && type != QLatin1String("WebSocket");
}

} // namespace

void NetworkRequests::restart()
{
    counting_ = true;
    followed_.clear();
    open_.clear();
    sent_ = 0;
    errorStatus_ = 0;
    failure_.clear();
}

void NetworkRequests::note(const QString& method, const QJsonObject& params)
{
    if (!counting_)
        return;
    const QString id = params.value(QStringLiteral("requestId")).toString();
    if (method == QLatin1String("Network.requestWillBeSent")) {
        // A redirect goes on under the same request.
        if (followed_.contains(id))
            return;
        const QString type = params.value(QStringLiteral("type")).toString();
        if (carriesNoData(type))
            return;
        followed_.insert(id);
        ++sent_;
        if (answerAwaited(type))
            open_.insert(id);
    } else if (!followed_.contains(id)) {
        return;
    } else if (method == QLatin1String("Network.responseReceived")) {
        const int status = params.value(QStringLiteral("response")).toObject().value(QStringLiteral("status")).toInt();
        if (status >= 400 && errorStatus_ == 0)
            errorStatus_ = status;
    } else if (method == QLatin1String("Network.loadingFinished")) {
        open_.remove(id);
    } else if (method == QLatin1String("Network.loadingFailed")) {
        open_.remove(id);
        // A request the page called off itself is no failure of the connection.
        if (!params.value(QStringLiteral("canceled")).toBool() && failure_.isEmpty())
            failure_ = params.value(QStringLiteral("errorText")).toString();
    }
}

PageTraffic NetworkRequests::traffic() const
{
    PageTraffic traffic;
    traffic.sent = sent_;
    traffic.pending = int(open_.size());
    traffic.errorStatus = errorStatus_;
    traffic.failure = failure_;
    return traffic;
}

} // namespace ffill
