#include "page_host/PageRequests.h"

#include <QRegularExpression>

namespace ffill {

QString addressWithoutQuery(const QString& url)
{
    const qsizetype cut = url.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return cut < 0 ? url : url.left(cut);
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
