#pragma once
// What a submit click sent, judged from the page's requests since the click (PageRequests.h),
// the same way for the embedded and the external browser. Plain logic.
//
// A request carries the record when, after the click, the document the fill wrote into made
// it or it loads that document:
//   - a navigation of that document or of one that holds it (a form submission, a script
//     setting its address);
//   - a fetch, XMLHttpRequest or beacon of that document with a body, or whose address holds
//     a value of the record;
//   - a navigation of another frame, or a request of another document, that holds a value of
//     the record in its address or body (a form posting into a frame).
// A request that repeats a method and address the page asked before the click, and holds no
// value of the record, is the page's own traffic (a poll), however it is made; so are images,
// scripts, style sheets, fonts, event streams and the requests of workers.
//
// Nothing was sent when no request carried the record and the page has stood still since the
// click (no request of the click's own open, no change of its documents) for the settle time,
// or at the latest when the bound has passed. Once the record left, the answer is awaited on
// every request that carries it (also one that leaves after the first was answered, as a post
// that follows a check) and on the requests that the fill's document makes after it; it has
// come when they have all ended and the page has stood still for a moment, or a while after
// they ended on a page that keeps changing.
#include <QString>
#include <QStringList>

#include "page_host/PageRequests.h"

namespace ffill {

// How long a page must stand still after the click before "nothing was sent" is decided, and
// the latest time after the click when it is decided whatever the page does.
constexpr qint64 kNothingSentSettleMs = 2000;
constexpr qint64 kNothingSentBoundMs = 6000;
// How long the page must stand still after the answer, and how long after the answer a page
// that keeps changing is taken as it stands.
constexpr qint64 kAnswerSettleMs = 300;
constexpr qint64 kAnswerSettleLimitMs = 2000;

struct RecordSendVerdict {
    enum class State {
        Awaited,      // not decided yet
        NothingSent,  // no request carried the record
        Answered,     // sent, and every request that carried it was answered
        Faulty,       // sent, but an answer carried an HTTP error status or failed on the network
    };
    State state = State::Awaited;
    // The first request that carried the record (an index into the traffic's requests); -1
    // when none did.
    int send = -1;
    // Faulty: the first HTTP error status among the answers, or the network's failure.
    int errorStatus = 0;
    QString failure;

    bool sent() const { return send >= 0; }
};

// Whether the request's address or body holds a value of the record: a field of the address's
// query or of a form or JSON body whose value is one of `values`, of two characters or more
// (values of one character count when two fields hold such values); in a body of another kind,
// a value of two characters or more anywhere.
bool holdsRecordValue(const PageRequest& request, const QStringList& values);

// Whether the request carries the record (see above).
bool carriesRecord(const PageRequest& request, const QStringList& values);

// Whether a request that carries the record is still open (its answer has not come).
bool recordRequestOpen(const PageTraffic& traffic, const QStringList& values);

// The verdict on the traffic since the click, for a record whose values written into the page
// are `values`.
RecordSendVerdict judgeRecordSend(const PageTraffic& traffic, const QStringList& values);

} // namespace ffill
