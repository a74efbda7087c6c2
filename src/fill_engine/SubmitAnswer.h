#pragma once
// What came of a submit click: whether it sent the record, and how the answer came.
//
// A load of the page that began after the click has sent the record, and its answer is that
// load ending. Otherwise the page's requests since the click decide (RecordSend.h): a request
// that carries the record has sent it, and the answer has come once every such request was
// answered and the page stood still. A record sent is never to be sent again by the program
// on its own, whatever came of its answer.
#include <optional>

#include <QString>
#include <QStringList>

#include "fill_engine/RecordSend.h"
#include "page_host/PageBrowser.h"
#include "page_host/PageRequests.h"

namespace ffill {

struct SubmitAnswer {
    enum class Kind {
        NothingSent,  // no load began and no request carried the record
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
    // Answered in place: the request that carried the record, as the page's requests told it
    // (a load of the page in its place is not kept: its document is gone with what it sent).
    std::optional<PageRequest> carried;
    // Faulty: the HTTP error status of the answer (0 when none was seen). An answer of 400 to
    // 499 may be the site's refusal of the record (TurnedAway.h).
    int httpStatus = 0;
    // Every request that carried the record, as the page last told of it, with the first
    // kilobytes of its answer where they could be read (the record's own answer: its JSON
    // verdict comes first, TurnedAway.h); also when a page loaded after them.
    QList<PageRequest> recordRequests;
    // NothingSent: the click posted another form of the page (RecordSend.h), in place or by a
    // load of the page (`anotherFormLoaded`: the page now shows that form's answer).
    bool anotherFormPosted = false;
    bool anotherFormLoaded = false;
};

// Waits for the answer to a click made after `browser.beginRequestWatch` with `loadsBefore`
// loads begun before it, up to `limitSeconds` (the time of the page's own dialogs does not
// count), for a record whose values written into the page are `values`, in the form `forms`
// tells (RecordSend.h). The request taken as
// the send goes to the trace. The browser is stopped at the limit. When the page raised an
// alert since the click, the load that follows its closing (a step back to the form) belongs
// to the answer. An answer in place waits a moment more for the texts of the record's requests'
// answers that are still being read.
SubmitAnswer awaitSubmitAnswer(PageBrowser& browser, int loadsBefore, double limitSeconds,
                               const QStringList& values, const RecordForms& forms = {});

} // namespace ffill
