#pragma once
// The requests a page made since a submit click, as a browser saw them: the embedded view
// through the page-access library's request log, the external browser through its DevTools
// network events. Both hand over the same facts, and one judgement (fill_engine/RecordSend.h)
// decides from them what the click sent and when its answer came. Plain data.
#include <QList>
#include <QString>

namespace ffill {

struct PageRequest {
    enum class Kind {
        Navigation,  // a document loaded into the page or one of its frames
        Script,      // fetch or XMLHttpRequest
        Beacon,      // navigator.sendBeacon: no answer the page could wait for
        Other,       // script tags, images, style sheets, fonts, workers' requests, event streams
    };
    Kind kind = Kind::Other;
    // Made by the document the fill wrote into (a navigation: by a document of that window).
    bool fromFillDocument = false;
    // A navigation of the document the fill wrote into, or of a document that holds it.
    bool loadsFillDocument = false;
    // A navigation the browser has begun (its load began or the network saw it); a form
    // submission that the page noted but the browser never started (refused by the page's
    // security policy, dropped by the engine's navigation limit) is not.
    bool started = true;
    QString method;
    QString url;
    bool hasBody = false;
    // The body as text, where the browser could read it (form fields, JSON, text).
    QString body;
    // Milliseconds after the click that it began and ended (-1 while it is open).
    qint64 startMs = 0;
    qint64 endMs = -1;
    // The HTTP status of its answer (0 when none was seen) and why it failed on the network.
    int status = 0;
    QString failure;
    // The first kilobytes of its answer, where the browser could read them as text (a fetch or
    // XMLHttpRequest answered with JSON or text, the JSONP call of a script tag), by which the
    // site's verdict on a record is read; and whether they are still being read.
    QString answerText;
    bool answerPending = false;

    bool ended() const { return endMs >= 0; }
};

struct PageTraffic {
    // False when the page could not be asked (it is navigating away, or its watch was lost).
    bool known = false;
    // Milliseconds since the click, the time of the page's own dialogs left out.
    qint64 nowMs = 0;
    // How long the page's documents have not changed, in milliseconds; -1 when it cannot tell.
    qint64 quietMs = -1;
    QList<PageRequest> requests;
    // The requests the page made before the click (the latest of them; times before the
    // click are negative), by which a request after it is known as the page's background.
    QList<PageRequest> before;
    // Timers that the click's handlers (and timers they set) scheduled: when the latest of
    // those still waiting is due, and when the latest of them ran, in milliseconds after the
    // click; -1 for none.
    qint64 timersDueMs = -1;
    qint64 timerRanMs = -1;
};

// How much of an answer's body is read.
constexpr int kAnswerTextLimit = 4096;

// The address with its query and fragment cut off.
QString addressWithoutQuery(const QString& url);

// A download that a navigation brought: its address, and when it came (milliseconds after the
// click).
struct PageDownload {
    QString url;
    qint64 atMs = 0;
};

// Navigations that the browser answered with a download (in the order they came) load no
// document, so nothing in the page tells that they ended: each download ends the earliest
// open, started navigation to its address as answered, when it came.
void endDownloadedNavigations(PageTraffic& traffic, const QList<PageDownload>& downloads);

// "POST http://host/path" and where it came from, for the trace (no query: it may carry
// values of the record).
QString describeRequest(const PageRequest& request);

} // namespace ffill
