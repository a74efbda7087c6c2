#pragma once
// The browser every page operation goes through: the embedded view (WB) or the external
// Chromium window. Every DOM operation is one call of a function of the page-access library
// (page_access.js) with JSON arguments; the answer is {ok, value}. A missing element or
// property, a time-out or a navigation during the call is ok == false (a failed statement).
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include "page_host/PageDialogs.h"
#include "page_host/PageRequests.h"

namespace ffill {

struct JsResult {
    bool ok = false;
    QJsonValue value;
    QString error;  // why a call failed (for diagnostics only)
};

// What became of the latest load of the page's top document.
struct PageLoad {
    enum class Status {
        None,       // no load has begun yet
        Loading,    // begun, not ended
        Succeeded,  // the document arrived and loaded
        Failed,     // a network error, or an answer with an HTTP error status
        Stopped,    // stopped before it ended (a wait's limit, or the user)
    };
    Status status = Status::None;
    // The answer's HTTP status when it is an error status (400 and above); 0 otherwise.
    int httpStatus = 0;
    // Why a failed load failed (the engine's text), for messages.
    QString error;
    // Succeeded: the engine ended the load without a new document, unasked (an answer "204 No
    // Content" or "205", a download, or a submission the page's security policy forbade);
    // `refused` when the browser is known to have refused it before any request went out.
    bool noDocument = false;
    bool refused = false;
    // Succeeded: the load was a move within the document (the page's history calls, a jump to
    // a fragment) that the browser reports as a load: nothing was asked of the server.
    bool withinDocument = false;
};

// A frame path: empty for the top document, {2} for window.frames[2].document, {2,0} nested.
using FramePath = QList<int>;

// What a trusted click came to.
enum class ClickOutcome {
    Clicked,       // clicked as the user's own action; a file field's chooser has been answered
    NotFound,      // no single element answers the look-up (or the page gave no answer)
    NotReachable,  // the element is there, but a user could not click it even with the element
                   // scrolled into view: it is not displayed, invisible or of no size; or it is
                   // a file field whose chooser did not open
};

class PageBrowser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PageBrowser() override = default;

    virtual void navigate(const QString& address) = 0;
    virtual void stop() = 0;
    virtual void goBack() = 0;
    virtual void reload() = 0;
    virtual bool isBusy() const = 0;
    // 4 = complete, as the old control reported it; lower while loading.
    virtual int readyState() = 0;
    virtual QString locationUrl() const = 0;
    virtual QString locationName() const = 0;  // the page's title
    virtual bool isAlive() const = 0;
    // Milliseconds spent so far in the page's own dialogs (alert, confirm, prompt); waits do
    // not count that time against their limits.
    virtual qint64 dialogMilliseconds() const { return 0; }
    // The facts that decide whether a page can be filled and whether a submission was
    // answered. loadsStarted counts the loads of the top document begun so far, so that a wait
    // after a click can tell whether the click started one. lastLoad tells how the latest of
    // them ended. pageGone is true once the process that shows the page (the embedded
    // renderer, the external browser's target) has ended since the latest load began: every
    // call fails and no wait can end well until a new load starts.
    virtual int loadsStarted() const = 0;
    virtual PageLoad lastLoad() const = 0;
    virtual bool pageGone() const = 0;
    // The watch of a submit click made in the document at `frame` (the one the fill wrote
    // into) begins: the page's requests from now on, what they carry and how they end, for
    // telling whether the click sent its record and when the answer came (fill_engine/
    // RecordSend.h). The embedded view reads them from the page-access library's request log,
    // the external browser from its DevTools network events.
    virtual void beginRequestWatch(const FramePath& frame) { Q_UNUSED(frame); }
    // The requests since beginRequestWatch; asks the page (a script call). A browser that
    // cannot watch tells nothing (not known).
    virtual PageTraffic requestTraffic() { return {}; }
    // The page's own dialogs (alert, confirm, prompt) raised since beginRequestWatch, in order.
    virtual QList<PageDialog> dialogsSinceWatch() const { return {}; }
    // The watch of a submit click has ended (its answer was read or its limit passed): windows
    // the page opened during it are closed, so that none pile up over a run.
    virtual void endRequestWatch() {}
    // Calls `function` of the page-access library in the document at `frame` with `args`.
    virtual JsResult call(const FramePath& frame, const QString& function,
                          const QJsonArray& args = {}, int timeoutMs = 5000) = 0;
    // Clicks the element found by the same look-up arguments as the library's click, as a
    // trusted user action (needed for file fields). The element is scrolled into view first;
    // a file field that lies outside the page's scrollable area or under another element still
    // gets its chooser opened by a trusted action. For a file field the call returns once its
    // chooser has been answered.
    virtual ClickOutcome trustedClick(const FramePath& frame, const QJsonArray& lookupArgs) = 0;
    // The file that the file choosers opened by trustedClick receive until it is cleared (empty:
    // as cancelled, the field keeps its file); with none pending, such a chooser asks the user.
    virtual void setPendingUploadFile(const QString& path) = 0;
    virtual void clearPendingUploadFile() = 0;

protected:
    // The old control's ready state from the library's readyState answer: 4 complete (and not
    // busy), 3 interactive (or complete while still busy), 1 loading, 0 unreadable.
    int readyStateFrom(const JsResult& documentState) const
    {
        if (!documentState.ok)
            return 0;
        const QString text = documentState.value.toString();
        const int value = text == QLatin1String("complete") ? 4 : text == QLatin1String("interactive") ? 3 : 1;
        return value == 4 && isBusy() ? 3 : value;
    }

signals:
    // What isBusy, readyState, lastLoad or pageGone answer may have changed: a load of the top
    // document began, ended or failed, or the page's renderer ended. Waits on the page test
    // their condition again at once when it comes; between such signals they poll, so an
    // implementation that never emits it is waited on as well, only later.
    void loadStateChanged();
};

} // namespace ffill
