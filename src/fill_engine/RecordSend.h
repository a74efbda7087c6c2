#pragma once
// What a submit click sent, judged from the page's requests since the click (PageRequests.h),
// the same way for the embedded and the external browser. Plain logic.
//
// Each request after the click is judged by the first row of kSendRules (RecordSend.cpp) that
// fits it:
//   - the page's background: a repeat of a request made before the click (same method,
//     address with its query and body; a time-stamp parameter such as `_` or `t` aside) that
//     does not hold most of the record's values, or a repeat of the polls of an address the
//     page asked periodically before the click (learned from the polls alone: the same query
//     and body fields as the polls, time stamps and the counters and times that change from
//     poll to poll aside; the user's tests and earlier records' saves are no polls). Never the
//     send, whatever values its steady fields hold. A request to a polled address with other
//     fields (another action, the record's fields) is judged by the rows below;
//   - a navigation that the browser has not started (the page noted a submission that did
//     not go out): not the send; it holds "nothing sent" until the browser refused it (a
//     security policy) or the bound passed;
//   - a post (a load of the page too) whose body names its fields, each of them a control of
//     one other form of the page, none of them a field of the record and none holding one of
//     its values: that other form's post (a switch in the page's header whose button has the
//     name of the form's submit), the click's own but not the send;
//   - a navigation or frame load of the form's document or of its target: the send, whatever
//     its method and body;
//   - any request (a script tag, an image or a beacon too) whose address or body holds most
//     of the record's non-empty values: the send;
//   - a beacon otherwise: not the send (click tracking);
//   - a fetch or XMLHttpRequest of the form's document, or a frame load, with a body: the
//     send, whatever the body's encoding;
//   - another request of the form's document (a GET holding fewer than half of the values: a
//     check, a look-up): the click's own, not the send;
//   - anything else: another document's traffic.
//
// Nothing was sent when no request carried the record, the click's own requests have ended,
// the timers that the click's handlers set (up to kClickTimerLimitMs) have run and the page
// has stood still since for the settle time, or at the latest at the bound. Once the record
// left, the answer is awaited on every request that carries it (also one that leaves after
// the first was answered, as a post that follows a check) and on the requests that the form's
// document makes after it; it has come when they have all ended and the page has stood still
// for a moment, or a while after they ended on a page that keeps changing.
#include <QString>
#include <QStringList>

#include "page_host/PageRequests.h"

namespace ffill {

// How long a page must stand still after the click (and after the last timer the click set
// ran) before "nothing was sent" is decided; the longest timer of the click that is waited
// for; and the latest time after the click when it is decided whatever the page does.
constexpr qint64 kNothingSentSettleMs = 2000;
constexpr qint64 kClickTimerLimitMs = 10000;
constexpr qint64 kNothingSentBoundMs = kClickTimerLimitMs + kNothingSentSettleMs + 500;
// How long the page must stand still after the answer, and how long after the answer a page
// that keeps changing is taken as it stands.
constexpr qint64 kAnswerSettleMs = 300;
constexpr qint64 kAnswerSettleLimitMs = 2000;

// What one request after the click is to the record.
enum class SendRole {
    Background,  // the page's own traffic that repeats what it did before the click
    Carries,     // it carries the record: the send
    ClickOwn,    // the click's own, not carrying the record (a check, a beacon, a refused post)
    Unrelated,   // another document's request
};

struct SendJudgement {
    SendRole role = SendRole::Unrelated;
    // The rule that decided it, for the trace.
    const char* rule = "";
};

// How many of the record's non-empty `values` the request's address or body holds: a field of
// the address's query or of a form or JSON body (JSON inside a field too) equal to the value,
// or, for a value of two characters or more, the value anywhere in the decoded address or
// body. Percent-encoded UTF-8, GBK and %uXXXX are read.
int heldRecordValues(const PageRequest& request, const QStringList& values);

// Whether the request repeats one of `before` (same method, address with query and body, a
// time-stamp parameter aside) or repeats the polls of an address asked periodically among them,
// for a record whose values written into the page are `values`. The polls are learned from the
// polls alone: requests at a steady pace with the same method, query and body, counters, time
// stamps and times written out aside.
bool repeatsBackground(const PageRequest& request, const QList<PageRequest>& before, const QStringList& values,
                       const char** rule = nullptr);

// The record's form against the page's other forms, as the page showed them before the click:
// the names the record's fields post under, and the names of the controls of each other form.
struct RecordForms {
    QStringList fields;
    QList<QStringList> others;
};

// The row of the send rules that fits the request, for a record whose values written into the
// page are `values`, in the form `forms` tells (none told: no post is taken for another form's).
SendJudgement judgeRequest(const PageRequest& request, const QList<PageRequest>& before, const QStringList& values,
                           const RecordForms& forms = {});

struct RecordSendVerdict {
    enum class State {
        Awaited,      // not decided yet
        NothingSent,  // no request carried the record
        Answered,     // sent, and every request that carried it was answered
        Faulty,       // sent, but an answer carried an HTTP error status or failed on the network
    };
    State state = State::Awaited;
    // The first request that carried the record (an index into the traffic's requests) and the
    // rule by which it did; -1 when none did.
    int send = -1;
    const char* rule = "";
    // Every request that carried the record (indexes into the traffic's requests), in order.
    QList<int> carrying;
    // Faulty: the first HTTP error status among the answers, or the network's failure.
    int errorStatus = 0;
    QString failure;

    bool sent() const { return send >= 0; }
};

// Whether a request that carries the record is still open (its answer has not come).
bool recordRequestOpen(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms = {});

// Whether the click posted another form of the page (see judgeRequest).
bool postedAnotherForm(const PageTraffic& traffic, const QStringList& values, const RecordForms& forms);

// The verdict on the traffic since the click, for a record whose values written into the page
// are `values`, in the form `forms` tells.
RecordSendVerdict judgeRecordSend(const PageTraffic& traffic, const QStringList& values,
                                  const RecordForms& forms = {});

} // namespace ffill
