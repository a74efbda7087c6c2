// What the external window makes of its page's network events after a submit click: the
// requests with their kind, the frame that made or loads them, whether they repeat an address
// asked before the click, what they carry and how they ended.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "page_host/NetworkRequests.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

struct Event {
    QString method;
    QJsonObject params;
};

Event sent(const QString& id, const QString& type, const QString& frame = "top", const QString& method = "GET",
           const QString& url = "http://h/a", const QString& body = {}, bool redirect = false)
{
    QJsonObject request{{"method", method}, {"url", url}};
    if (!body.isEmpty())
        request.insert("postData", body);
    request.insert("hasPostData", !body.isEmpty());
    QJsonObject params{{"requestId", id}, {"type", type}, {"frameId", frame}, {"request", request}};
    if (redirect)
        params.insert("redirectResponse", QJsonObject{{"status", 303}});
    return {"Network.requestWillBeSent", params};
}
// A post of the fill's frame whose body the browser does not tell, sent as `contentType`.
Event untoldPost(const QString& id, const QString& type, const QString& contentType)
{
    const QJsonObject request{{"method", "POST"},
                              {"url", "http://h/post"},
                              {"hasPostData", true},
                              {"headers", QJsonObject{{"Content-Type", contentType}}}};
    return {"Network.requestWillBeSent",
            QJsonObject{{"requestId", id}, {"type", type}, {"frameId", "fill"}, {"request", request}}};
}
Event answered(const QString& id, int status)
{
    return {"Network.responseReceived", QJsonObject{{"requestId", id}, {"response", QJsonObject{{"status", status}}}}};
}
Event finished(const QString& id)
{
    return {"Network.loadingFinished", QJsonObject{{"requestId", id}}};
}
Event failed(const QString& id, const QString& error, bool canceled = false)
{
    return {"Network.loadingFailed", QJsonObject{{"requestId", id}, {"errorText", error}, {"canceled", canceled}}};
}

// A request as "kind from/loads/asked-before method body status end failure" (asked before:
// the same method and address among the requests before the watch).
QString described(const PageRequest& r, const QList<PageRequest>& before)
{
    static const char* kinds[] = {"navigation", "script", "beacon", "other"};
    bool asked = false;
    for (const PageRequest& b : before)
        asked = asked || (b.method == r.method && addressWithoutQuery(b.url) == addressWithoutQuery(r.url) && b.startMs < 0);
    return QStringLiteral("%1 %2%3%4 %5 %6 %7 %8 %9")
        .arg(kinds[int(r.kind)])
        .arg(r.fromFillDocument ? "F" : "-")
        .arg(r.loadsFillDocument ? "L" : "-")
        .arg(asked ? "A" : "-")
        .arg(r.method)
        .arg(r.hasBody ? r.body : "-")
        .arg(r.status)
        .arg(r.ended() ? "ended" : "open")
        .arg(r.failure.isEmpty() ? "-" : r.failure);
}

} // namespace

TEST(NetworkRequests, TellEachRequestOfTheWatchWithItsFrameItsAddressAndHowItEnded)
{
    // The fill's document is frame "fill" inside frame "outer" of the top frame "top".
    const struct {
        const char* what;
        QList<Event> before;  // events before the watch begins
        QList<Event> after;
        QStringList requests;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"images, fonts, style sheets, scripts, preflights and event streams are other",
         {},
         {sent("1", "Image"), sent("2", "Font"), sent("3", "Stylesheet"), sent("4", "Script"), sent("5", "Preflight"),
          sent("6", "EventSource")},
         {"other --- GET - 0 open -", "other --- GET - 0 open -", "other --- GET - 0 open -", "other --- GET - 0 open -",
          "other --- GET - 0 open -", "other --- GET - 0 open -"}},
        {"a fetch of the fill's document with a body, answered", {},
         {sent("1", "Fetch", "fill", "POST", "http://h/save", "{\"a\":1}"), answered("1", 200), finished("1")},
         {"script F-- POST {\"a\":1} 200 ended -"}},
        {"an XMLHttpRequest of another frame, open", {}, {sent("1", "XHR", "other")}, {"script --- GET - 0 open -"}},
        {"navigations: of the fill's frame, of a frame that holds it, of another frame", {},
         {sent("1", "Document", "fill", "POST", "http://h/post", "a=1"), sent("2", "Document", "outer"),
          sent("3", "Document", "top"), sent("4", "Document", "ad")},
         {"navigation FL- POST a=1 0 open -", "navigation -L- GET - 0 open -", "navigation -L- GET - 0 open -",
          "navigation --- GET - 0 open -"}},
        {"posts whose body the browser does not tell: a form loaded without a named control has none; a form "
         "loaded with a file, and a fetch, have one",
         {},
         {untoldPost("1", "Document", "application/x-www-form-urlencoded"),
          untoldPost("2", "Document", "multipart/form-data; boundary=x"),
          untoldPost("3", "Fetch", "application/x-www-form-urlencoded")},
         {"navigation FL- POST - 0 open -", "navigation FL- POST  0 open -", "script F-- POST  0 open -"}},
        {"a form post redirected with 303 is one request, its 303 no error", {},
         {sent("1", "Document", "fill", "POST", "http://h/post", "a=1"),
          sent("1", "Document", "fill", "GET", "http://h/done", {}, true), answered("1", 200), finished("1")},
         {"navigation FL- POST a=1 200 ended -"}},
        {"an HTTP error status", {}, {sent("1", "Fetch", "fill"), answered("1", 500), finished("1")},
         {"script F-- GET - 500 ended -"}},
        {"a frame load answered without a document (204, a download) ended without failure", {},
         {sent("1", "Document", "ad", "POST", "http://h/no-content", "a=1"), answered("1", 204),
          failed("1", "net::ERR_ABORTED")},
         {"navigation --- POST a=1 204 ended -"}},
        {"a connection that failed, and one the page called off", {},
         {sent("1", "XHR", "fill"), failed("1", "net::ERR_CONNECTION_RESET"), sent("2", "Fetch", "fill"),
          failed("2", "net::ERR_ABORTED", true)},
         {"script F-- GET - 0 ended net::ERR_CONNECTION_RESET", "script F-- GET - 0 ended -"}},
        {"a beacon has ended once it left", {}, {sent("1", "Ping", "fill", "POST", "http://h/b", "x=1")},
         {"beacon F-- POST x=1 0 ended -"}},
        {"a poll of an address asked before the click (its query aside) is among the requests before it",
         {sent("1", "Fetch", "top", "GET", "http://h/poll?t=1"), finished("1")},
         {sent("2", "Fetch", "top", "GET", "http://h/poll?t=2"), sent("3", "Fetch", "top", "POST", "http://h/poll")},
         {"script --A GET - 0 open -", "script --- POST - 0 open -"}},
        {"a new top document forgets the addresses asked",
         {sent("1", "Fetch", "top", "GET", "http://h/poll"), sent("9", "Document", "top", "GET", "http://h/form")},
         {sent("2", "Fetch", "top", "GET", "http://h/poll")},
         {"script --- GET - 0 open -"}},
        {"requests begun before the watch are not followed", {sent("1", "Fetch", "fill"), sent("2", "XHR", "fill")},
         {answered("1", 500), finished("1"), failed("2", "net::ERR_FAILED")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkRequests requests;
        qint64 now = 0;
        for (const Event& e : c.before) {
            if (e.params.value("type") == "Document" && e.params.value("frameId") == "top")
                requests.newDocument();
            requests.note(e.method, e.params, now += 10);
        }
        requests.beginWatch(now += 10, "fill", {"top", "outer"});
        for (const Event& e : c.after)
            requests.note(e.method, e.params, now += 10);
        const PageTraffic traffic = requests.traffic(now);
        QStringList got;
        for (const PageRequest& r : traffic.requests)
            got << described(r, traffic.before);
        EXPECT_EQ(got, c.requests);
        EXPECT_TRUE(traffic.known);
    }
}
