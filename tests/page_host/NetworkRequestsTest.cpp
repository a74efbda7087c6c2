// What the external window makes of its page's network events after a submit click: which
// requests may carry the record, which still wait for their answer, and how they ended.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "page_host/NetworkRequests.h"

using namespace ffill;

namespace {

struct Event {
    QString method;
    QJsonObject params;
};

Event sent(const QString& id, const QString& type, bool redirect = false)
{
    QJsonObject params{{"requestId", id}, {"type", type}};
    if (redirect)
        params.insert("redirectResponse", QJsonObject{{"status", 303}});
    return {"Network.requestWillBeSent", params};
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

} // namespace

TEST(NetworkRequests, CountsTheRequestsThatMayCarryTheRecordAndHowTheyEnded)
{
    const struct {
        const char* what;
        QList<Event> before;  // events before the watch restarts
        QList<Event> after;
        int sent, pending, errorStatus;
        QString failure;
    } cases[] = {
        {"nothing", {}, {}, 0, 0, 0, ""},
        {"images, fonts, style sheets and preflights carry nothing",
         {},
         {sent("1", "Image"), sent("2", "Font"), sent("3", "Stylesheet"), sent("4", "Preflight")},
         0, 0, 0, ""},
        {"a fetch awaiting its answer", {}, {sent("1", "Fetch")}, 1, 1, 0, ""},
        {"a fetch and an XMLHttpRequest answered", {},
         {sent("1", "Fetch"), sent("2", "XHR"), answered("1", 200), answered("2", 201), finished("1"), finished("2")},
         2, 0, 0, ""},
        {"a form post redirected with 303 is one request, its 303 no error", {},
         {sent("1", "Document"), sent("1", "Document", true), answered("1", 200), finished("1")}, 1, 0, 0, ""},
        {"an HTTP error status", {}, {sent("1", "Fetch"), answered("1", 500), finished("1")}, 1, 0, 500, ""},
        {"a connection that failed", {}, {sent("1", "XHR"), failed("1", "net::ERR_CONNECTION_RESET")}, 1, 0, 0,
         "net::ERR_CONNECTION_RESET"},
        {"a request the page called off is no failure", {}, {sent("1", "Fetch"), failed("1", "net::ERR_ABORTED", true)},
         1, 0, 0, ""},
        {"a beacon is answered to nobody", {}, {sent("1", "Ping")}, 1, 0, 0, ""},
        {"an unknown kind counts", {}, {sent("1", "Other")}, 1, 1, 0, ""},
        {"requests begun before the watch do not count", {sent("1", "Fetch"), sent("2", "XHR")},
         {answered("1", 500), finished("1"), failed("2", "net::ERR_FAILED")}, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkRequests requests;
        requests.restart();
        for (const Event& e : c.before)
            requests.note(e.method, e.params);
        requests.restart();
        for (const Event& e : c.after)
            requests.note(e.method, e.params);
        const PageTraffic traffic = requests.traffic();
        EXPECT_EQ(traffic.sent, c.sent);
        EXPECT_EQ(traffic.pending, c.pending);
        EXPECT_EQ(traffic.errorStatus, c.errorStatus);
        EXPECT_EQ(traffic.failure, c.failure);
    }
}
