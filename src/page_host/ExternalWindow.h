#pragma once
// One page window of the external browser as a PageBrowser: a DevTools page target, driven
// over a flat session on the browser's connection.
//
// Busy lasts from a navigation request (navigate, back, reload, or the page's own navigation,
// seen at Page.frameStartedLoading) to Page.frameStoppedLoading of the main frame; ready state 4
// needs "not busy" and document.readyState "complete". Every call is one library function run by
// Runtime.evaluate in the page's main world, with its arguments as JSON; the caller waits with
// user input kept out, up to its time limit (extended while a page dialog is open).
//
// A window whose target closed, or whose browser ended, is gone for good: every call fails at
// once and isAlive() is false. A crashed renderer fails every call until a new load starts.
// How the latest load ended comes from the page's network events: the top document's answer
// (an HTTP error status fails the load), a request that failed, or a stop.
#include <optional>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QVariant>
#include <QPointer>
#include <QString>

#include "page_host/DevToolsConnection.h"
#include "page_host/NavigationBudget.h"
#include "page_host/NetworkRequests.h"
#include "page_host/PageBrowser.h"

namespace ffill {

class ExternalWindow : public PageBrowser {
    Q_OBJECT
public:
    ExternalWindow(DevToolsConnection* connection, const QString& targetId, QObject* parent = nullptr);

    const QString& targetId() const { return targetId_; }
    const QString& sessionId() const { return sessionId_; }

    void navigate(const QString& address) override;
    void stop() override;
    void goBack() override;
    void reload() override;
    bool isBusy() const override;
    int readyState() override;
    QString locationUrl() const override;
    QString locationName() const override;
    bool isAlive() const override;
    qint64 dialogMilliseconds() const override;
    int loadsStarted() const override { return loadsStarted_; }
    PageLoad lastLoad() const override { return lastLoad_; }
    bool pageGone() const override;
    JsResult call(const FramePath& frame, const QString& function, const QJsonArray& args = {},
                  int timeoutMs = 5000) override;
    // Runs the library's click with a user gesture, after the element was scrolled into view.
    // A file field's chooser is held back from the browser and answered by the program: with
    // the pending upload file, or with the file the user picks in the program's file dialog when
    // none is pending (a cancel, or an empty pending file, leaves the field's file as it was).
    // The click returns once the chooser was answered (NotReachable when none opened in time).
    ClickOutcome trustedClick(const FramePath& frame, const QJsonArray& lookupArgs) override;
    void setPendingUploadFile(const QString& path) override { pendingUploadFile_ = path; }
    void clearPendingUploadFile() override { pendingUploadFile_.reset(); }
    // The page's requests as its network events tell them; the changes of its documents as
    // the page-access library notes them.
    void beginRequestWatch(const FramePath& frame) override;
    PageTraffic requestTraffic() override;
    // The page's dialogs as the browser announced them; they stay the browser's to show and
    // the user's to answer there.
    QList<PageDialog> dialogsSinceWatch() const override { return dialogs_.since(watchDialogs_); }
    // Closes the windows that the page opened since the watch began.
    void endRequestWatch() override;

    // ---- Used by the external browser that lists the window ----
    // Attaches a session to the target and turns its events on; true when attached.
    bool attach();
    // The target's address and title as the browser lists them.
    void setTargetInfo(const QString& url, const QString& title);
    // The target or the whole browser is gone.
    void markGone();
    void rendererCrashed();
    void sessionDetached();
    void handleEvent(const QString& method, const QJsonObject& params);
    // An event of a worker's session: a dedicated worker the page started (in the frame
    // `frameId`), its service worker, or a shared worker of its origin (frameId empty: the
    // top document). Its network events are the page's requests.
    void handleWorkerEvent(const QString& session, const QString& frameId, const QString& method,
                           QJsonObject params);

    // Time limit for a file chooser to follow a trusted click on a file field.
    static constexpr int kFileChooserWaitMs = 5000;

private:
    QVariant evaluateSource(const QString& source, int timeoutMs, bool userGesture, bool* answered);
    JsResult callLibrary(const FramePath& frame, const QString& function, const QJsonArray& args,
                         int timeoutMs, bool userGesture);
    DevToolsAnswer command(const QString& method, const QJsonObject& params = {},
                           int timeoutMs = DevToolsConnection::kCallMs);
    void send(const QString& method, const QJsonObject& params = {});
    void expectNavigation();
    // The file the user picks for a chooser that no pending file answers.
    QString askUser();
    bool isMainFrame(const QJsonValue& frameId) const;
    // The browser's id of the frame at `path` (of the same origin as its parents); empty when
    // it cannot be told.
    QString frameIdAt(const FramePath& path);
    // Reads the first kilobytes of the answer of the request `requestId` of `session` and hands
    // them to the watch's requests as those of `notedId`.
    void readAnswerText(const QString& session, const QString& requestId, const QString& notedId);
    // The top document's frame as the browser describes it: its id and address.
    void noteMainFrame(const QJsonObject& frame);

    QPointer<DevToolsConnection> connection_;
    QString targetId_;
    QString sessionId_;
    QString mainFrameId_;
    QString url_;
    QString title_;
    bool gone_ = false;
    bool rendererGone_ = false;
    bool loading_ = false;
    int loadsStarted_ = 0;
    PageLoad lastLoad_;
    // The request of the top document's latest load, and whether it was asked to stop.
    QString documentRequest_;
    bool stopAsked_ = false;
    // The top document's latest request had an answer that was no error.
    bool documentAnswered_ = false;
    // The network saw a request of a top document since the latest load stopped.
    bool documentAsked_ = false;
    // The latest load of the top document turned out a move within the document.
    bool withinDocument_ = false;
    bool startPending_ = false;
    QElapsedTimer startPendingClock_;

    int dialogDepth_ = 0;
    qint64 dialogMsClosed_ = 0;
    QElapsedTimer dialogClock_;
    PageCallWatch watch_;
    PageDialogLog dialogs_;
    int watchDialogs_ = 0;
    // The pop-ups of the page that were open when the latest watch began.
    QStringList popupsAtWatch_;

    NetworkRequests requests_;
    NavigationBudget navigations_;
    // The clock of the network events, and the dialog time when the latest watch began.
    QElapsedTimer clock_;
    qint64 watchDialogMs_ = 0;

    std::optional<QString> pendingUploadFile_;
    int choosersOpened_ = 0;
    int chooserNode_ = 0;
};

} // namespace ffill
