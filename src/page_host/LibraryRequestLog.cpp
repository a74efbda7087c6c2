#include "page_host/LibraryRequestLog.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ffill {

namespace {

// A frame path from the library's answer; `known` false for a window that is not the page's.
FramePath pathFrom(const QJsonValue& value, bool* known)
{
    FramePath path;
    *known = value.isArray();
    for (const QJsonValue& index : value.toArray())
        path.append(index.toInt());
    return path;
}

// `inner` lies in `outer` (or is it).
bool holds(const FramePath& outer, const FramePath& inner)
{
    return outer.size() <= inner.size() && inner.mid(0, outer.size()) == outer;
}

PageRequest::Kind kindFrom(const QString& kind)
{
    if (kind == QLatin1String("navigation"))
        return PageRequest::Kind::Navigation;
    if (kind == QLatin1String("script"))
        return PageRequest::Kind::Script;
    if (kind == QLatin1String("beacon"))
        return PageRequest::Kind::Beacon;
    return PageRequest::Kind::Other;
}

} // namespace

PageTraffic pageTrafficFromLibrary(const JsResult& state, const FramePath& fillFrame)
{
    PageTraffic traffic;
    if (!state.ok)
        return traffic;
    const QJsonObject o = state.value.toObject();
    traffic.known = true;
    traffic.nowMs = qint64(o.value(QStringLiteral("now")).toDouble());
    traffic.quietMs = qint64(o.value(QStringLiteral("quietMs")).toDouble(-1));
    traffic.timersDueMs = qint64(o.value(QStringLiteral("timersDue")).toDouble(-1));
    traffic.timerRanMs = qint64(o.value(QStringLiteral("timerRan")).toDouble(-1));
    for (const QJsonValue& item : o.value(QStringLiteral("requests")).toArray()) {
        const QJsonObject e = item.toObject();
        PageRequest r;
        r.kind = kindFrom(e.value(QStringLiteral("kind")).toString());
        bool fromKnown = false;
        const FramePath from = pathFrom(e.value(QStringLiteral("from")), &fromKnown);
        r.fromFillDocument = fromKnown && from == fillFrame;
        bool targetKnown = false;
        const FramePath target = pathFrom(e.value(QStringLiteral("target")), &targetKnown);
        r.loadsFillDocument = r.kind == PageRequest::Kind::Navigation && targetKnown && holds(target, fillFrame);
        r.started = e.value(QStringLiteral("started")).toBool(true);
        r.method = e.value(QStringLiteral("method")).toString();
        r.url = e.value(QStringLiteral("url")).toString();
        r.hasBody = e.value(QStringLiteral("hasBody")).toBool();
        r.body = e.value(QStringLiteral("body")).toString();
        r.startMs = qint64(e.value(QStringLiteral("start")).toDouble());
        r.endMs = qint64(e.value(QStringLiteral("end")).toDouble(-1));
        r.status = e.value(QStringLiteral("status")).toInt();
        r.failure = e.value(QStringLiteral("failure")).toString();
        r.answerText = e.value(QStringLiteral("answer")).toString().left(kAnswerTextLimit);
        r.answerPending = e.value(QStringLiteral("answerPending")).toBool();
        traffic.requests.append(r);
    }
    return traffic;
}

QList<PageRequest> requestsBeforeFromLibrary(const JsResult& begun)
{
    QList<PageRequest> before;
    if (!begun.ok)
        return before;
    for (const QJsonValue& item : begun.value.toObject().value(QStringLiteral("before")).toArray()) {
        const QJsonObject e = item.toObject();
        PageRequest r;
        r.kind = kindFrom(e.value(QStringLiteral("kind")).toString());
        r.method = e.value(QStringLiteral("method")).toString();
        r.url = e.value(QStringLiteral("url")).toString();
        r.body = e.value(QStringLiteral("body")).toString();
        r.hasBody = !r.body.isEmpty();
        r.startMs = qint64(e.value(QStringLiteral("start")).toDouble());
        r.endMs = r.startMs;
        before.append(r);
    }
    return before;
}

int pageNavigationsFromLibrary(const JsResult& begun)
{
    return begun.ok ? begun.value.toObject().value(QStringLiteral("navigations")).toInt() : 0;
}

} // namespace ffill
