#pragma once
// What came of a submit click: whether it sent the record, and how the answer came.
//
// A click has sent the record once a load of the page began after it, or the page issued a
// request that may carry the form (see PageTraffic). The answer is that load ending, or, when
// no load began, every request of the page's own answered and the document standing still
// for a settle time. A record sent is never to be sent again by the program on its own,
// whatever came of its answer.
#include <QString>

#include "page_host/PageBrowser.h"

namespace ffill {

struct SubmitAnswer {
    enum class Kind {
        NothingSent,  // no load began and no request left within the send window
        Answered,     // sent and answered: a page loaded, or the answer was shown in place
        Faulty,       // sent, but the answer carried an HTTP error status, failed or never came
        PageGone,     // the page's renderer (or external target) ended while it was awaited
    };
    Kind kind = Kind::NothingSent;
    // Faulty: why, in the words of the messages.
    QString cause;
    // Faulty: the answer was not seen at all (the limit passed, or the connection failed),
    // rather than seen with an HTTP error status.
    bool unseen = false;
    // PageGone: the click had sent the record before the page went.
    bool sent = false;
};

// The settle time of an answer shown in place, and how long a document that keeps changing
// after its requests were answered is waited for before it is taken as it stands.
constexpr int kAnswerSettleMs = 300;
constexpr int kAnswerSettleLimitMs = 5000;
// How long after the click (and its pause) a request of the page still counts as the click's.
constexpr int kSendWindowMs = 1000;

// Waits for the answer to a click made after `browser.beginRequestWatch` with `loadsBefore`
// loads begun before it, up to `limitSeconds` (the time of the page's own dialogs does not
// count). The browser is stopped at the limit.
SubmitAnswer awaitSubmitAnswer(PageBrowser& browser, int loadsBefore, double limitSeconds);

// The verdict on an answer shown in place from the page's traffic, once `answeredForMs` have
// passed since its last request was answered (-1: requests are still open): Answered,
// Faulty, or NothingSent while it is still awaited.
SubmitAnswer inPlaceAnswer(const PageTraffic& traffic, qint64 answeredForMs);

} // namespace ffill
