#pragma once
// The embedded browser: PageBrowser over the main window's view WB and its WebPage.
//
// Busy lasts from a navigation request (navigate, back, reload, or a page's own navigation,
// seen at loadStarted) to loadFinished of the main frame; ready state 4 needs "not busy" and
// document.readyState "complete". Every call is one library function run in the page's main
// world; the caller waits in a nested loop that keeps user input out, up to its time limit,
// extended while a JavaScript dialog of the page is open. An answer that arrives after the
// limit is dropped.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include "page_host/NavigationBudget.h"
#include "page_host/PageBrowser.h"
#include "page_host/WebPage.h"

namespace ffill {

class EmbeddedBrowser : public PageBrowser {
    Q_OBJECT
public:
    // Takes over `view`: gives it a WebPage (owned by the view) and drives it from then on.
    explicit EmbeddedBrowser(QWebEngineView* view, QObject* parent = nullptr);

    QWebEngineView* view() const { return view_.data(); }
    WebPage* page() const { return page_.data(); }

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
    // Scrolls the element into view and clicks its centre with a synthesised mouse press and
    // release on the view, which the engine treats as the user's own click. A file field that
    // the click cannot hit (beyond the scrollable area, or covered) is focused and gets a
    // synthesised Space key instead. For a file field it returns once the file chooser has
    // been answered (NotReachable when none opened in time).
    ClickOutcome trustedClick(const FramePath& frame, const QJsonArray& lookupArgs) override;
    // The page's requests and the changes of its documents as the page-access library notes
    // them in its request log.
    void beginRequestWatch(const FramePath& frame) override;
    PageTraffic requestTraffic() override;
    QList<PageDialog> dialogsSinceWatch() const override;

    // The file that the page's file choosers receive until it is cleared; with none, a
    // chooser asks the user (see WebPage).
    void setPendingUploadFile(const QString& path) override;
    void clearPendingUploadFile() override;

    // The script calls made so far (every call, including those of waits and clicks), for the
    // benchmarks.
    int callCount() const { return callCount_; }

    // Time limit for a file chooser to follow a trusted click on a file field.
    static constexpr int kFileChooserWaitMs = 5000;

private:
    QVariant runScript(const QString& source, int timeoutMs, bool* answered);
    QWidget* inputTarget() const;
    void sendMouseClick(const QPointF& local);
    void sendSpaceKey();
    void expectNavigation();
    void noteLoading(const QWebEngineLoadingInfo& info);

    QPointer<QWebEngineView> view_;
    QPointer<WebPage> page_;
    // The document of the latest request watch, and the page's dialog time when it began.
    FramePath watchFrame_;
    qint64 watchDialogMs_ = 0;
    int watchDialogs_ = 0;
    // The requests the page made before the latest click, and its navigations of late.
    QList<PageRequest> watchBefore_;
    // The request log of the watched top document as it left (empty while it stays): what
    // the click sent once the next document replaced it.
    QJsonObject leftLog_;
    // The downloads the page's navigations brought since the watch began, on its clock.
    QList<PageDownload> watchDownloads_;
    QElapsedTimer watchClock_;
    NavigationBudget navigations_;
    bool loading_ = false;
    int loadsStarted_ = 0;
    // The program stopped the latest load (a load that stops unasked ended without a document).
    bool stopAsked_ = false;
    PageLoad lastLoad_;
    // The page's renderer ended; calls fail at once until a new load starts.
    bool rendererGone_ = false;
    // A navigation was asked for and loadStarted has not come yet (it arrives a little later).
    bool startPending_ = false;
    QElapsedTimer startPendingClock_;
    int callCount_ = 0;
};

} // namespace ffill
