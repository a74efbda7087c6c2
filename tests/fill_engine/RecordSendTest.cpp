// The judgement of what a submit click sent, from the page's requests since the click: which
// requests carry the record, when "nothing was sent" is decided, and when the answer has come.
#include <gtest/gtest.h>

#include "fill_engine/RecordSend.h"
#include "support/QStringPrinting.h"

using namespace ffill;

namespace {

using Kind = PageRequest::Kind;
using State = RecordSendVerdict::State;

const QStringList kValues = {"张伟", "13800000001", "成都", "1"};

// A request of the fill's document (unless `fill` is false) that began at `start` ms after the
// click and ended at `end` (-1: open).
PageRequest request(Kind kind, const QString& method, const QString& url, qint64 start, qint64 end,
                    const QString& body = {}, bool fill = true, int status = 200)
{
    PageRequest r;
    r.kind = kind;
    r.fromFillDocument = fill;
    r.loadsFillDocument = fill && kind == Kind::Navigation;
    r.method = method;
    r.url = url;
    r.body = body;
    r.hasBody = !body.isEmpty();
    r.startMs = start;
    r.endMs = end;
    r.status = end >= 0 ? status : 0;
    return r;
}

PageRequest askedBefore(PageRequest r)
{
    r.askedBefore = true;
    return r;
}

PageRequest failing(PageRequest r, const QString& failure)
{
    r.status = 0;
    r.failure = failure;
    return r;
}

PageTraffic traffic(qint64 now, const QList<PageRequest>& requests, qint64 quietMs = -1)
{
    PageTraffic t;
    t.known = true;
    t.nowMs = now;
    t.quietMs = quietMs;
    t.requests = requests;
    return t;
}

const char* stateName(State s)
{
    switch (s) {
    case State::Awaited: return "awaited";
    case State::NothingSent: return "nothing sent";
    case State::Answered: return "answered";
    case State::Faulty: return "faulty";
    }
    return "?";
}

} // namespace

TEST(RecordSend, WhichRequestsCarryTheRecord)
{
    const struct {
        const char* what;
        PageRequest request;
        bool carries;
    } cases[] = {
        {"a post of the fill's document with a body", request(Kind::Script, "POST", "http://h/save", 0, -1, "{}"), true},
        {"a beacon of the fill's document", request(Kind::Beacon, "POST", "http://h/b", 0, 0, "x"), true},
        {"a navigation of the fill's document, whatever it sends", request(Kind::Navigation, "GET", "", 0, -1), true},
        {"a GET holding a value of the record", request(Kind::Script, "GET", "http://h/save?n=%E5%BC%A0%E4%BC%9F", 0, -1), true},
        {"a GET holding no value", request(Kind::Script, "GET", "http://h/check?t=5", 0, -1), false},
        {"a GET holding only a one-character value", request(Kind::Script, "GET", "http://h/list?page=1", 0, -1), false},
        {"a GET holding two short values",
         request(Kind::Script, "GET", "http://h/x?a=1&b=1", 0, -1), true},
        {"a poll of an address asked before the click, even with a body",
         askedBefore(request(Kind::Script, "POST", "http://h/keepalive", 0, -1, "{\"s\":9}")), false},
        {"a post to an address asked before that holds the record",
         askedBefore(request(Kind::Script, "POST", "http://h/save", 0, -1, "{\"name\":\"张伟\"}")), true},
        {"another frame's post without the record's values",
         request(Kind::Script, "POST", "http://h/ad", 0, -1, "id=7", false), false},
        {"another frame's post of the record's form fields",
         request(Kind::Script, "POST", "http://h/save", 0, -1, "name=%E5%BC%A0%E4%BC%9F&city=x", false), true},
        {"a navigation of another frame with the record in its body (a form posting into it)",
         request(Kind::Navigation, "POST", "http://h/slow", 0, -1, "phone=13800000001", false), true},
        {"a navigation of another frame without it", request(Kind::Navigation, "GET", "http://h/ad", 0, -1, {}, false),
         false},
        {"an image, a script or a worker's request", request(Kind::Other, "GET", "http://h/p.png?n=张伟", 0, -1), false},
        {"a multipart body holding a value", request(Kind::Script, "POST", "http://h/up", 0, -1,
                                                   "--b\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n成都\r\n--b--", false),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(carriesRecord(c.request, kValues), c.carries);
    }
}

TEST(RecordSend, NothingSentAnsweredOrFaultyOnlyOnceThePageTellsIt)
{
    const PageRequest post = request(Kind::Script, "POST", "http://h/save", 150, -1, "{\"name\":\"张伟\"}");
    const auto ended = [](PageRequest r, qint64 end, int status = 200) {
        r.endMs = end;
        r.status = status;
        return r;
    };
    const PageRequest poll = askedBefore(request(Kind::Script, "GET", "http://h/poll?t=1", 100, -1));
    const PageRequest check = request(Kind::Script, "GET", "http://h/check", 10, -1);
    const struct {
        const char* what;
        PageTraffic traffic;
        State state;
        int send;  // the request taken as the send
    } cases[] = {
        {"a still page with nothing sent, before the settle time", traffic(1900, {}, 1900), State::Awaited, -1},
        {"a still page with nothing sent, at the settle time", traffic(2000, {}, 2000), State::NothingSent, -1},
        {"polls do not hold it, nor count", traffic(2100, {poll, askedBefore(ended(poll, 200))}, 2100), State::NothingSent, -1},
        {"a change of the page holds it", traffic(2500, {}, 800), State::Awaited, -1},
        {"the click's own request still open holds it", traffic(4000, {check}, 4000), State::Awaited, -1},
        {"until the bound", traffic(6000, {check}, 4000), State::NothingSent, -1},
        {"a request of the click, ended, is followed by the settle time", traffic(3000, {ended(check, 1600)}, 3000),
         State::Awaited, -1},
        {"the record's post open", traffic(500, {poll, post}, 500), State::Awaited, 1},
        {"answered, the page not yet still", traffic(1000, {ended(post, 900)}, 100), State::Awaited, 0},
        {"answered and still", traffic(1300, {ended(post, 900)}, 400), State::Answered, 0},
        {"a long poll open beside it does not hold the answer",
         traffic(1300, {askedBefore(request(Kind::Script, "GET", "http://h/longpoll", 50, -1)), ended(post, 900)}, 400),
         State::Answered, 1},
        {"a page that keeps changing is taken as it stands a while after the answer", traffic(2900, {ended(post, 900)}, 10),
         State::Answered, 0},
        {"a post that follows a check is awaited too",
         traffic(2000, {ended(request(Kind::Script, "GET", "http://h/save?n=张伟", 10, -1), 1500),
                        request(Kind::Script, "POST", "http://h/save", 1600, -1, "n=1")},
                 1000),
         State::Awaited, 0},
        {"a request of the page's document after the answer is given its moment",
         traffic(1300, {ended(post, 900), request(Kind::Script, "GET", "http://h/list", 950, -1)}, 400), State::Awaited, 0},
        {"an error status, once every post has its answer",
         traffic(1300, {ended(post, 900, 500), request(Kind::Script, "POST", "http://h/save2", 200, -1, "x=1")}, 400),
         State::Awaited, 0},
        {"an error status", traffic(1300, {ended(post, 900, 500)}, 400), State::Faulty, 0},
        {"a connection that failed", traffic(1300, {failing(ended(post, 900), "net::ERR_CONNECTION_RESET")}, 400),
         State::Faulty, 0},
        {"a frame's navigation open", traffic(2500, {request(Kind::Navigation, "POST", "http://h/slow", 20, -1, "a=1")}, 2500),
         State::Awaited, 0},
        {"a page that could not be asked", PageTraffic{}, State::Awaited, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordSendVerdict verdict = judgeRecordSend(c.traffic, kValues);
        EXPECT_STREQ(stateName(verdict.state), stateName(c.state));
        EXPECT_EQ(verdict.send, c.send);
    }
    const RecordSendVerdict faulty = judgeRecordSend(traffic(1300, {ended(post, 900, 503)}, 400), kValues);
    EXPECT_EQ(faulty.errorStatus, 503);
    const RecordSendVerdict failed =
        judgeRecordSend(traffic(1300, {failing(ended(post, 900), "net::ERR_EMPTY_RESPONSE")}, 400), kValues);
    EXPECT_EQ(failed.failure, "net::ERR_EMPTY_RESPONSE");
}
