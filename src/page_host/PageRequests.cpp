#include "page_host/PageRequests.h"

#include <QRegularExpression>
#include <QUrl>

namespace ffill {

QString addressWithoutQuery(const QString& url)
{
    const qsizetype cut = url.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return cut < 0 ? url : url.left(cut);
}

void endDownloadedNavigations(PageTraffic& traffic, const QList<PageDownload>& downloads)
{
    const auto sameAddress = [](const QString& a, const QString& b) {
        return QUrl(a).adjusted(QUrl::RemoveFragment) == QUrl(b).adjusted(QUrl::RemoveFragment);
    };
    for (const PageDownload& d : downloads) {
        for (PageRequest& r : traffic.requests) {
            if (r.kind == PageRequest::Kind::Navigation && r.started && !r.ended() && sameAddress(r.url, d.url)) {
                r.endMs = qMax(r.startMs, qMin(d.atMs, traffic.nowMs));
                r.status = 200;
                break;
            }
        }
    }
}

QString describeRequest(const PageRequest& request)
{
    QString kind;
    switch (request.kind) {
    case PageRequest::Kind::Navigation:
        kind = request.loadsFillDocument ? QStringLiteral("navigation of the form's document")
                                         : QStringLiteral("navigation of another frame");
        break;
    case PageRequest::Kind::Script:
        kind = QStringLiteral("fetch or XMLHttpRequest");
        break;
    case PageRequest::Kind::Beacon:
        kind = QStringLiteral("beacon");
        break;
    case PageRequest::Kind::Other:
        kind = QStringLiteral("other");
        break;
    }
    const QString address = request.url.isEmpty() ? QStringLiteral("(address not known)")
                                                   : addressWithoutQuery(request.url);
    return QStringLiteral("%1 %2 (%3, %4 ms after the click)")
        .arg(request.method.isEmpty() ? QStringLiteral("GET") : request.method, address, kind)
        .arg(request.startMs);
}

} // namespace ffill
