// The judgement of what a submit click sent, from the page's requests since the click: which
// requests carry the record, when "nothing was sent" is decided, and when the answer has come.
#include <gtest/gtest.h>

#include "fill_engine/RecordSend.h"
#include "support/QStringPrinting.h"

#include <QUrl>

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

// A request of the page before the click, `ago` ms before it.
PageRequest earlier(PageRequest r, qint64 ago)
{
    r.startMs = -ago;
    r.endMs = -ago + 10;
    return r;
}

PageRequest notStarted(PageRequest r)
{
    r.started = false;
    return r;
}

PageRequest withoutBodyText(PageRequest r)
{
    r.body.clear();
    r.hasBody = true;
    return r;
}

PageRequest ofFrame(PageRequest r)
{
    r.fromFillDocument = false;
    r.loadsFillDocument = false;
    return r;
}

PageRequest failing(PageRequest r, const QString& failure)
{
    r.status = 0;
    r.failure = failure;
    return r;
}

PageTraffic traffic(qint64 now, const QList<PageRequest>& requests, qint64 quietMs = -1,
                    const QList<PageRequest>& before = {})
{
    PageTraffic t;
    t.known = true;
    t.nowMs = now;
    t.quietMs = quietMs;
    t.requests = requests;
    t.before = before;
    return t;
}

const char* roleName(SendRole r)
{
    switch (r) {
    case SendRole::Background: return "background";
    case SendRole::Carries: return "carries";
    case SendRole::ClickOwn: return "click's own";
    case SendRole::Unrelated: return "unrelated";
    }
    return "?";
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

TEST(RecordSend, EachRequestAfterTheClickByTheRuleTable)
{
    using K = Kind;
    const PageRequest getCity = request(K::Script, "POST", "http://h/h.ashx", 0, 5, "action=getCity&p=1");
    const PageRequest poll = request(K::Script, "GET", "http://h/poll?page=1&size=20&_=1700000000001", 0, 5);
    const PageRequest ping = request(K::Script, "GET", "http://h/ping", 0, 5);
    const QList<PageRequest> periodic = {earlier(ping, 3000), earlier(ping, 2000), earlier(ping, 1000)};
    const auto beat = [&](int n) {
        return earlier(request(K::Script, "POST", QStringLiteral("http://h/beat?seq=%1").arg(n), 0, 5,
                               QStringLiteral("{\"cmd\":\"beat\",\"at\":\"10:00:0%1\"}").arg(n)),
                       3000 - 1000 * (n - 5));
    };
    const QList<PageRequest> counted = {beat(5), beat(6), beat(7)};
    const PageRequest time = request(K::Script, "POST", "http://h/h.ashx", 0, 5, "action=time&_=1");
    const QList<PageRequest> clock = {earlier(time, 3000), earlier(time, 2000), earlier(time, 1000)};
    const QString jsonForm = QString::fromLatin1(QUrl::toPercentEncoding(
        QStringLiteral("{\"name\":\"张伟\",\"phone\":\"13800000001\",\"city\":\"成都\",\"n\":\"1\"}")));
    const struct {
        const char* what;
        PageRequest request;
        QList<PageRequest> before;
        SendRole role;
    } cases[] = {
        // Background: what repeats.
        {"a poll repeated as before, a value of the record in its query, its time stamp aside",
         request(K::Script, "GET", "http://h/poll?page=1&size=20&_=1700000009999", 0, -1), {earlier(poll, 900)},
         SendRole::Background},
        {"a keep-alive post repeated with the same body", request(K::Script, "POST", "http://h/keepalive", 0, -1, "{\"s\":9}"),
         {earlier(request(K::Script, "POST", "http://h/keepalive", 0, 5, "{\"s\":9}"), 500)}, SendRole::Background},
        {"an address asked periodically before the click", request(K::Script, "GET", "http://h/ping", 0, -1), periodic,
         SendRole::Background},
        {"a polled address asked with the record's values", request(K::Script, "GET", "http://h/ping?n=%E5%BC%A0%E4%BC%9F&p=13800000001&c=1", 0, -1),
         periodic, SendRole::Carries},
        {"a poll whose counter and JSON time change from poll to poll",
         request(K::Script, "POST", "http://h/beat?seq=9", 0, -1, "{\"cmd\":\"beat\",\"at\":\"10:00:09\"}"), counted,
         SendRole::Background},
        {"a handler's save to the address its clock polls, another action",
         request(K::Script, "POST", "http://h/h.ashx", 0, -1, "action=save&n=%E5%BC%A0%E4%BC%9F&p=13800000001"), clock,
         SendRole::Carries},
        {"a handler's save to the address its clock polls, its values as encrypted text",
         request(K::Script, "POST", "http://h/h.ashx", 0, -1, "action=save&q=U2FsdGVkX1+ab"), clock, SendRole::Carries},
        {"the clock's own post after the click", request(K::Script, "POST", "http://h/h.ashx", 0, -1, "action=time&_=17"),
         clock, SendRole::Background},
        {"the same record posted again on a form answered in place",
         request(K::Script, "POST", "http://h/save", 0, -1, "n=%E5%BC%A0%E4%BC%9F&p=13800000001&c=1"),
         {earlier(request(K::Script, "POST", "http://h/save", 0, 5, "n=%E5%BC%A0%E4%BC%9F&p=13800000001&c=1"), 900)},
         SendRole::Carries},
        {"two one-character values in a repeated query", request(K::Script, "GET", "http://h/list?a=1&b=1", 0, -1),
         {earlier(request(K::Script, "GET", "http://h/list?a=1&b=1", 0, 5), 700)}, SendRole::Background},
        // Case 1: the same handler asked before, the record not as plain fields.
        {"a handler posted before, the form as URL-encoded JSON in one field",
         request(K::Script, "POST", "http://h/h.ashx", 0, -1, "action=save&data=" + jsonForm), {earlier(getCity, 800)},
         SendRole::Carries},
        {"an encrypted body to a handler asked before", request(K::Script, "POST", "http://h/h.ashx", 0, -1, "q=U2FsdGVkX1+ab"),
         {earlier(getCity, 800)}, SendRole::Carries},
        {"a GraphQL body", request(K::Script, "POST", "http://h/graphql", 0, -1, "{\"query\":\"mutation{save}\"}"), {},
         SendRole::Carries},
        {"a handler called with %uXXXX values",
         request(K::Script, "GET", "http://h/Handler.ashx?method=save&n=%u5F20%u4F1F&p=13800000001&c=%u6210%u90FD", 0, -1),
         {earlier(request(K::Script, "GET", "http://h/Handler.ashx?method=getCity", 0, 5), 300)}, SendRole::Carries},
        // Case 2: a script tag or an image that holds the record.
        {"a JSONP save by a script tag",
         request(K::Other, "GET", "http://h/api/save?callback=cb&name=%E5%BC%A0%E4%BC%9F&phone=13800000001&city=%E6%88%90%E9%83%BD",
                 0, 5),
         {}, SendRole::Carries},
        {"an image of the form's document holding one value",
         request(K::Other, "GET", "http://h/p.png?n=%E5%BC%A0%E4%BC%9F", 0, 5), {}, SendRole::ClickOwn},
        {"another frame's image", ofFrame(request(K::Other, "GET", "http://h/p.png?n=%E5%BC%A0%E4%BC%9F", 0, 5)), {},
         SendRole::Unrelated},
        // Case 3: bodies the browser does not hand over, frames, GBK.
        {"a multipart post into another frame without its body's text",
         withoutBodyText(ofFrame(request(K::Navigation, "POST", "http://h/upload", 0, -1, "x"))), {}, SendRole::Carries},
        {"a fetch with a body that could not be read", withoutBodyText(request(K::Script, "POST", "http://h/save", 0, -1, "x")),
         {}, SendRole::Carries},
        {"a GBK page's post into another frame, Chinese values",
         ofFrame(request(K::Navigation, "POST", "http://h/save", 0, -1, "name=%D5%C5%CE%B0&city=%B3%C9%B6%BC")), {},
         SendRole::Carries},
        {"a GBK page's GET holding the record",
         request(K::Script, "GET", "http://h/save?name=%D5%C5%CE%B0&city=%B3%C9%B6%BC&p=13800000001", 0, -1), {},
         SendRole::Carries},
        {"a navigation of the form's document, whatever it sends", request(K::Navigation, "GET", "", 0, -1), {},
         SendRole::Carries},
        // Cases 5 to 7: what does not carry the record.
        {"a click-tracking beacon", request(K::Beacon, "POST", "http://h/track", 0, 0, "evt=submit_click"), {},
         SendRole::ClickOwn},
        {"a beacon holding the record", request(K::Beacon, "POST", "http://h/b", 0, 0, "n=%E5%BC%A0%E4%BC%9F&p=13800000001&c=%E6%88%90%E9%83%BD"),
         {}, SendRole::Carries},
        {"a check with the server holding one value", request(K::Script, "GET", "http://h/check?phone=13800000001", 0, -1), {},
         SendRole::ClickOwn},
        {"a look-up holding half of the values",
         request(K::Script, "GET", "http://h/find?phone=13800000001&n=1", 0, -1), {}, SendRole::ClickOwn},
        {"a GET holding most of the values", request(K::Script, "GET", "http://h/save?n=%E5%BC%A0%E4%BC%9F&p=13800000001&c=1", 0, -1),
         {}, SendRole::Carries},
        // Case 13: a submission the browser never started.
        {"a form submission noted but never started", notStarted(request(K::Navigation, "POST", "http://h/post", 0, -1, "a=1")),
         {}, SendRole::ClickOwn},
        // Other documents.
        {"another frame's post without the record's values", ofFrame(request(K::Script, "POST", "http://h/ad", 0, -1, "id=7")),
         {}, SendRole::Unrelated},
        {"another frame's GET navigation", ofFrame(request(K::Navigation, "GET", "http://h/ad", 0, -1)), {},
         SendRole::Unrelated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SendJudgement judged = judgeRequest(c.request, c.before, kValues);
        EXPECT_STREQ(roleName(judged.role), roleName(c.role)) << judged.rule;
        EXPECT_STRNE(judged.rule, "");
    }
}

// The polls of an address are learned from the polls alone: requests at a steady pace with the
// same method, query and body, counters and times aside; what else the page sent to the
// address before (the user's test of the submit button, earlier records' saves, a look-up)
// neither counts among them nor makes their fields "vary".
TEST(RecordSend, ThePollsOfAnAddressAreLearnedFromThePollsAlone)
{
    using K = Kind;
    const auto post = [](const QString& body, qint64 ago) {
        return earlier(request(K::Script, "POST", "http://h/h.ashx", 0, 5, body), ago);
    };
    // The clock of a page asked every 300 ms, the latest 100 ms before the click.
    const auto clock = [&](int count, qint64 latest = 100, qint64 every = 300) {
        QList<PageRequest> polls;
        for (int i = count - 1; i >= 0; --i)
            polls << post(QStringLiteral("action=time&seq=%1").arg(100 - i), latest + i * every);
        return polls;
    };
    const PageRequest testSave = post("action=save&province=&city=&name=&phone=", 4000);
    const PageRequest getCity = post("action=getCity", 6000);
    const auto recordSave = [&](int n, qint64 ago) {
        return post(QStringLiteral("action=save&province=p1&city=c11&name=%E5%BF%99%1&phone=1370000000%1").arg(n), ago);
    };
    const PageRequest save = request(K::Script, "POST", "http://h/h.ashx", 0, -1,
                                     "action=save&province=p1&city=c11&name=%E5%BC%A0%E4%BC%9F&phone=13800000001");
    const PageRequest tick = request(K::Script, "POST", "http://h/h.ashx", 0, -1, "action=time&seq=101");
    const auto beat = [](int seq, const QString& at, qint64 ago, const QString& id = "4f1c2a9e-77d0-4b7e-9a51-0c3e5d2b8f60") {
        return earlier(request(K::Script, "GET",
                               QStringLiteral("http://h/beat?page=1&seq=%1&at=%2&rid=%3").arg(seq).arg(at, id), 0, 5),
                       ago);
    };
    const QList<PageRequest> beats = {beat(5, "2026-12-13T10:00:05Z", 3000, "0b9e7d3c-1a2f-4e5d-8c7b-6a5f4e3d2c1b"),
                                      beat(6, "2026-12-13T10:00:06Z", 2000, "9c8b7a6f-5e4d-4c3b-2a19-087f6e5d4c3b"),
                                      beat(7, "2026-12-13T10:00:07Z", 1000)};
    const struct {
        const char* what;
        PageRequest request;
        QList<PageRequest> before;
        SendRole role;
        QStringList values = {"张伟", "13800000001", "p1", "c11", "1"};
    } cases[] = {
        {"the save after the user's test of the submit button", save, clock(8) << testSave << getCity,
         SendRole::Carries},
        {"the save after the test and earlier records' saves", save,
         clock(12) << testSave << recordSave(1, 2500) << recordSave(2, 1300) << getCity, SendRole::Carries},
        {"the save when the previous record's save is older than the latest polls", save,
         clock(20) << recordSave(1, 6500), SendRole::Carries},
        {"earlier records' saves at a steady pace are no polls", save,
         {recordSave(1, 3000), recordSave(2, 2000), recordSave(3, 1000)}, SendRole::Carries},
        {"the clock's own post among tests and saves", tick,
         clock(8) << testSave << recordSave(1, 1900) << getCity, SendRole::Background},
        {"the empty form posted once more without the test before", request(K::Script, "POST", "http://h/h.ashx", 0, -1,
                                                                             "action=save&province=&city=&name=&phone="),
         clock(8), SendRole::Carries},
        {"a poll whose counter, ISO time and request id change", earlier(beat(9, "2026-12-13T10:00:09Z", 0), 0),
         beats, SendRole::Background},
        {"a poll of another page than the polls asked", request(K::Script, "GET",
                                                               "http://h/beat?page=2&seq=9&at=2026-12-13T10:00:09Z&rid=1", 0, -1),
         beats, SendRole::ClickOwn},
        {"polls at an uneven pace are not learned: a post of the form's document", tick,
         {post("action=time&seq=1", 3300), post("action=time&seq=2", 3000), post("action=time&seq=3", 100)},
         SendRole::Carries},
        {"two polls are not yet a pace", earlier(beat(9, "2026-12-13T10:00:09Z", 0), 0), {beats[1], beats[2]},
         SendRole::ClickOwn},
        {"a figures-only record saved at the pace of earlier saves",
         request(K::Script, "POST", "http://h/save", 0, -1, "phone=13800000001&n=1"),
         {earlier(request(K::Script, "POST", "http://h/save", 0, 5, "phone=13800000002&n=2"), 3000),
          earlier(request(K::Script, "POST", "http://h/save", 0, 5, "phone=13800000003&n=3"), 2000),
          earlier(request(K::Script, "POST", "http://h/save", 0, 5, "phone=13800000004&n=4"), 1000)},
         SendRole::Carries, {"13800000001", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SendJudgement judged = judgeRequest(c.request, c.before, c.values);
        EXPECT_STREQ(roleName(judged.role), roleName(c.role)) << judged.rule;
    }
}

TEST(RecordSend, AllEmptyAndOneCharacterRecordsAreSentByTheirPost)
{
    const PageRequest post = request(Kind::Script, "POST", "http://h/save", 0, -1, "a=&b=");
    EXPECT_EQ(judgeRequest(post, {}, {}).role, SendRole::Carries);
    EXPECT_EQ(judgeRequest(post, {}, {"1"}).role, SendRole::Carries);
    EXPECT_EQ(judgeRequest(request(Kind::Script, "GET", "http://h/x?a=", 0, -1), {}, {}).role, SendRole::ClickOwn);
}

// A post of another form of the page (a switch in its header whose button has the name of the
// form's submit) is no send of the record; a post of the record's form is, however it encodes
// the record.
TEST(RecordSend, APostOfAnotherFormOfThePageIsNoSendOfTheRecord)
{
    const QStringList values = {"wang01", "Pass-1"};
    const RecordForms forms{{"user_name", "password"}, {{"btn_submit", "formUID", "CSRFToken"}, {"q"}}};
    const auto post = [](const QString& body) {
        return request(Kind::Script, "POST", "http://h/user/add", 0, -1, body);
    };
    const PageRequest header = post("formUID=form_auto_refresh&CSRFToken=1%7Cab&btn_submit=Disable+auto+refresh");
    const auto load = [](const QString& body) {
        return request(Kind::Navigation, "POST", "http://h/user/add", 0, -1, body);
    };
    const struct {
        const char* what;
        PageRequest request;
        RecordForms forms;
        SendRole role;
    } cases[] = {
        {"the header's switch posted", header, forms, SendRole::ClickOwn},
        {"... where the page's other forms are not known", header, RecordForms{{"user_name"}, {}}, SendRole::Carries},
        {"the record's form posted", post("formUID=UserForm&user_name=wang01&password=Pass-1&btn_submit=Add"), forms,
         SendRole::Carries},
        {"the record's form, its values written otherwise", post("user_name=WANG01&password=x"), forms,
         SendRole::Carries},
        {"a field another form has, holding a value of the record", post("q=wang01"), forms, SendRole::Carries},
        {"a body with a field no other form has (the record encrypted)", post("data=U2FsdGVkX1%2Bab"), forms,
         SendRole::Carries},
        {"a body of no fields", post("U2FsdGVkX1+ab"), forms, SendRole::Carries},
        {"the header's switch submitted by the browser, loading the page",
         load("formUID=form_auto_refresh&btn_submit=Disable+auto+refresh"), forms, SendRole::ClickOwn},
        {"the record's form submitted by the browser", load("formUID=UserForm&user_name=WANG01&btn_submit=Add"),
         forms, SendRole::Carries},
        {"a form without a named control submitted by the browser (an empty body)", load(QString()), forms,
         SendRole::ClickOwn},
        {"... where the record's fields post under no name", load(QString()), RecordForms{{}, forms.others},
         SendRole::Carries},
        {"a load of the page asked without a body", request(Kind::Navigation, "GET", "http://h/user/add", 0, -1), forms,
         SendRole::Carries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SendJudgement judged = judgeRequest(c.request, {}, values, c.forms);
        EXPECT_STREQ(roleName(judged.role), roleName(c.role)) << judged.rule;
    }
    // The click posted only the header's switch: nothing was sent, once it was answered and
    // the page stood still.
    PageRequest answered = header;
    answered.endMs = 200;
    EXPECT_EQ(judgeRecordSend(traffic(2500, {answered}, 2300), values, forms).state, State::NothingSent);
    EXPECT_EQ(judgeRecordSend(traffic(2500, {header}, 2300), values, forms).state, State::Awaited);
    EXPECT_TRUE(postedAnotherForm(traffic(2500, {answered}, 2300), values, forms));
    EXPECT_FALSE(postedAnotherForm(traffic(2500, {answered}, 2300), values, RecordForms{}));
}

TEST(RecordSend, NothingSentAnsweredOrFaultyOnlyOnceThePageTellsIt)
{
    const PageRequest post = request(Kind::Script, "POST", "http://h/save", 150, -1, "{\"name\":\"张伟\"}");
    const auto ended = [](PageRequest r, qint64 end, int status = 200) {
        r.endMs = end;
        r.status = status;
        return r;
    };
    const PageRequest poll = request(Kind::Script, "GET", "http://h/poll?t=1", 100, -1);
    const QList<PageRequest> polled = {earlier(poll, 700)};
    const PageRequest check = request(Kind::Script, "GET", "http://h/check", 10, -1);
    const struct {
        const char* what;
        PageTraffic traffic;
        State state;
        int send;  // the request taken as the send
    } cases[] = {
        {"a still page with nothing sent, before the settle time", traffic(1900, {}, 1900), State::Awaited, -1},
        {"a still page with nothing sent, at the settle time", traffic(2000, {}, 2000), State::NothingSent, -1},
        {"polls do not hold it, nor count", traffic(2100, {poll, ended(poll, 200)}, 2100, polled), State::NothingSent, -1},
        {"a timer the click set holds it", [&] { PageTraffic t = traffic(4000, {}, 4000); t.timersDueMs = 4500; return t; }(),
         State::Awaited, -1},
        {"the settle time counts from the click's last timer",
         [&] { PageTraffic t = traffic(4000, {}, 4000); t.timerRanMs = 2500; return t; }(), State::Awaited, -1},
        {"a submission not started yet holds it",
         traffic(4000, {notStarted(request(Kind::Navigation, "POST", "http://h/p", 50, -1, "a=1"))}, 4000),
         State::Awaited, -1},
        {"a submission the browser refused counts from its refusal",
         traffic(2100, {notStarted(request(Kind::Navigation, "POST", "http://h/p", 50, 60, "a=1"))}, 2100),
         State::NothingSent, -1},
        {"a change of the page holds it", traffic(2500, {}, 800), State::Awaited, -1},
        {"the click's own request still open holds it", traffic(4000, {check}, 4000), State::Awaited, -1},
        {"until the bound", traffic(kNothingSentBoundMs, {check}, 4000), State::NothingSent, -1},
        {"a request of the click, ended, is followed by the settle time", traffic(3000, {ended(check, 1600)}, 3000),
         State::Awaited, -1},
        {"the record's post open", traffic(500, {poll, post}, 500, polled), State::Awaited, 1},
        {"answered, the page not yet still", traffic(1000, {ended(post, 900)}, 100), State::Awaited, 0},
        {"answered and still", traffic(1300, {ended(post, 900)}, 400), State::Answered, 0},
        {"a long poll open beside it does not hold the answer",
         traffic(1300, {request(Kind::Script, "GET", "http://h/longpoll", 50, -1), ended(post, 900)}, 400,
                 {earlier(request(Kind::Script, "GET", "http://h/longpoll", 0, -1), 900)}),
         State::Answered, 1},
        {"a page that keeps changing is taken as it stands a while after the answer", traffic(2900, {ended(post, 900)}, 10),
         State::Answered, 0},
        {"a post that follows a check is the send",
         traffic(2000, {ended(request(Kind::Script, "GET", "http://h/save?n=张伟", 10, -1), 1500),
                        request(Kind::Script, "POST", "http://h/save", 1600, -1, "n=1")},
                 1000),
         State::Awaited, 1},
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
