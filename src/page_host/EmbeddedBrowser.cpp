#include "page_host/EmbeddedBrowser.h"

#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include "common/Waits.h"
#include "page_host/LibraryRequestLog.h"
#include "page_host/SubmitWatchStart.h"
#include "page_host/PageAccessLibrary.h"

namespace ffill {

namespace {

// A navigation that was asked for but has not started within this time never will
// (an address the engine refuses outright); the browser is then no longer busy with it.
constexpr int kStartPendingMs = 2000;
// How often a waiting call looks at its time limit.
constexpr int kCallTickMs = 20;
// The limit of a look at the page's requests: a page that begins to navigate away may leave
// it unanswered, and the answer wait looks again soon.
constexpr int kTrafficCallMs = 500;

ulong inputTimestamp()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return ulong(clock.elapsed()) + 1;
}

} // namespace

EmbeddedBrowser::EmbeddedBrowser(QWebEngineView* view, QObject* parent)
    : PageBrowser(parent), view_(view), page_(new WebPage(view))
{
    view->setPage(page_);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        startPending_ = false;
        rendererGone_ = false;
        emit loadStateChanged();
    });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) {
        loading_ = false;
        startPending_ = false;
        emit loadStateChanged();
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        noteLoading(info);
        emit loadStateChanged();
    });

    // A download that a navigation of the page or its frames brought (left unaccepted: the
    // engine cancels it). A frame's load that ends so shows nothing in the page.
    connect(page_->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* d) {
        if (d->page() == page_ && watchClock_.isValid())
            watchDownloads_.append({d->url().toString(), watchClock_.elapsed()});
    });

    connect(page_, &WebPage::watchedDocumentLeft, this,
            [this](const QString& log) { leftLog_ = QJsonDocument::fromJson(log.toUtf8()).object(); });

    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
        loading_ = false;
        startPending_ = false;
        rendererGone_ = true;
        emit loadStateChanged();
    });
}

void EmbeddedBrowser::noteLoading(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        ++loadsStarted_;
        stopAsked_ = false;
        lastLoad_ = {PageLoad::Status::Loading, 0, QString()};
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        lastLoad_ = {PageLoad::Status::Succeeded, 0, QString()};
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // A load the engine ended without a new document, unasked (an answer "204 No Content"
        // or "205", a download; or a submission the page's policy forbade, which the page's
        // request log tells apart): the page stays as it was.
        lastLoad_ = stopAsked_ ? PageLoad{PageLoad::Status::Stopped, 0, QString()}
                               : PageLoad{PageLoad::Status::Succeeded, 0, QString(), true};
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        // An answer with an HTTP error status fails in the status code's domain; every other
        // failure (refused, unreachable, cut off) in the network's.
        const bool httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
        lastLoad_ = {PageLoad::Status::Failed, httpStatus ? info.errorCode() : 0, info.errorString()};
        break;
    }
    }
}

void EmbeddedBrowser::expectNavigation()
{
    startPending_ = true;
    startPendingClock_.start();
}

void EmbeddedBrowser::navigate(const QString& address)
{
    if (!page_)
        return;
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return;
    // A jump within the document (only the fragment differs) loads nothing.
    const bool sameDocument = url.hasFragment() && url.adjusted(QUrl::RemoveFragment) ==
                                                       page_->url().adjusted(QUrl::RemoveFragment);
    if (!sameDocument)
        expectNavigation();
    page_->load(url);
}

void EmbeddedBrowser::stop()
{
    startPending_ = false;
    stopAsked_ = true;
    if (page_)
        page_->triggerAction(QWebEnginePage::Stop);
}

void EmbeddedBrowser::goBack()
{
    // The entry just before the current one. The engine's own back step passes over a page that
    // a script left without a user's gesture, which is how the program leaves pages (its clicks
    // on submit elements), and would then go nowhere or too far.
    if (!page_ || page_->history()->currentItemIndex() < 1)
        return;
    const QWebEngineHistoryItem previous = page_->history()->itemAt(page_->history()->currentItemIndex() - 1);
    if (!previous.isValid())
        return;
    expectNavigation();
    page_->history()->goToItem(previous);
}

void EmbeddedBrowser::reload()
{
    if (!page_)
        return;
    expectNavigation();
    page_->triggerAction(QWebEnginePage::Reload);
}

bool EmbeddedBrowser::pageGone() const
{
    // A navigation asked for after the renderer ended brings a new one.
    return rendererGone_ && !(startPending_ && startPendingClock_.elapsed() < kStartPendingMs);
}

bool EmbeddedBrowser::isBusy() const
{
    if (!page_)
        return false;
    return loading_ || (startPending_ && startPendingClock_.elapsed() < kStartPendingMs);
}

int EmbeddedBrowser::readyState()
{
    if (!page_)
        return 0;
    const JsResult state = call({}, QStringLiteral("readyState"), {}, 2000);
    return readyStateFrom(state);
}

QString EmbeddedBrowser::locationUrl() const
{
    return page_ ? page_->url().toString() : QString();
}

QString EmbeddedBrowser::locationName() const
{
    return page_ ? page_->title() : QString();
}

bool EmbeddedBrowser::isAlive() const
{
    return !view_.isNull() && !page_.isNull();
}

qint64 EmbeddedBrowser::dialogMilliseconds() const
{
    return page_ ? page_->dialogMilliseconds() : 0;
}

void EmbeddedBrowser::setPendingUploadFile(const QString& path)
{
    if (page_)
        page_->setPendingUploadFile(path);
}

void EmbeddedBrowser::clearPendingUploadFile()
{
    if (page_)
        page_->clearPendingUploadFile();
}

QVariant EmbeddedBrowser::runScript(const QString& source, int timeoutMs, bool* answered)
{
    // Shared with the callback: after the wait gave up, the callback finds `abandoned` and
    // drops the late answer; it never touches this stack frame.
    struct Pending {
        bool done = false;
        bool abandoned = false;
        QVariant value;
        QEventLoop* loop = nullptr;
    };
    auto pending = std::make_shared<Pending>();
    QPointer<WebPage> page = page_;
    page->runJavaScript(source, QWebEngineScript::MainWorld, [pending](const QVariant& value) {
        if (pending->abandoned)
            return;
        pending->done = true;
        pending->value = value;
        if (pending->loop)
            pending->loop->quit();
    });
    if (!pending->done) {
        QEventLoop loop;
        pending->loop = &loop;
        QElapsedTimer clock;
        clock.start();
        const qint64 dialogMsAtStart = page->dialogMilliseconds();
        QTimer tick;
        tick.setInterval(kCallTickMs);
        connect(&tick, &QTimer::timeout, &loop, [&] {
            // A renderer that ended answers nothing more.
            if (page.isNull() || shutdownRequested() || rendererGone_) {
                loop.quit();
                return;
            }
            if (page->dialogOpen())
                return;
            const qint64 waited = clock.elapsed() - (page->dialogMilliseconds() - dialogMsAtStart);
            if (waited >= timeoutMs)
                loop.quit();
        });
        tick.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        pending->loop = nullptr;
    }
    if (!pending->done)
        pending->abandoned = true;
    *answered = pending->done;
    return pending->value;
}

JsResult EmbeddedBrowser::call(const FramePath& frame, const QString& function, const QJsonArray& args,
                               int timeoutMs)
{
    ++callCount_;
    JsResult failed;
    if (page_.isNull()) {
        failed.error = QStringLiteral("the browser is gone");
        return failed;
    }
    if (rendererGone_) {
        failed.error = QStringLiteral("the page's renderer has ended");
        return failed;
    }
    const PageScriptRun run = [this](const QString& source, int ms, bool* answered) {
        *answered = false;
        return page_.isNull() || rendererGone_ ? QVariant() : runScript(source, ms, answered);
    };
    return pageAccessCall(run, [this] { return dialogMilliseconds(); }, frame, function, args, timeoutMs);
}

void EmbeddedBrowser::beginRequestWatch(const FramePath& frame)
{
    watchFrame_ = frame;
    watchDialogMs_ = dialogMilliseconds();
    watchDialogs_ = page_ ? page_->dialogs().count() : 0;
    const JsResult begun =
        beginWatchWithinBudget(navigations_, [&] { return call(frame, QStringLiteral("submitWatchBegin")); });
    watchDownloads_.clear();
    watchClock_.start();
    watchBefore_ = requestsBeforeFromLibrary(begun);
    leftLog_ = QJsonObject();
}

PageTraffic EmbeddedBrowser::requestTraffic()
{
    JsResult state = call({}, QStringLiteral("submitWatchState"), {}, kTrafficCallMs);
    // The watched document is gone: its log as it left tells what the click sent.
    if (!state.ok && !leftLog_.isEmpty())
        state = {true, leftLog_, QString()};
    PageTraffic traffic = pageTrafficFromLibrary(state, watchFrame_);
    traffic.before = watchBefore_;
    endDownloadedNavigations(traffic, watchDownloads_);
    // The user's time in the page's dialogs is not the page's.
    traffic.nowMs -= dialogMilliseconds() - watchDialogMs_;
    return traffic;
}

QList<PageDialog> EmbeddedBrowser::dialogsSinceWatch() const
{
    return page_ ? page_->dialogs().since(watchDialogs_) : QList<PageDialog>();
}

void EmbeddedBrowser::sendMouseClick(const QPointF& local)
{
    QWidget* target = inputTarget();
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(inputTimestamp());
    QCoreApplication::sendEvent(target, &move);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(inputTimestamp());
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(inputTimestamp());
    QCoreApplication::sendEvent(target, &release);
}

void EmbeddedBrowser::sendSpaceKey()
{
    QWidget* target = inputTarget();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    press.setTimestamp(inputTimestamp());
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    release.setTimestamp(inputTimestamp());
    QCoreApplication::sendEvent(target, &release);
}

QWidget* EmbeddedBrowser::inputTarget() const
{
    return view_->focusProxy() ? view_->focusProxy() : view_.data();
}

ClickOutcome EmbeddedBrowser::trustedClick(const FramePath& frame, const QJsonArray& lookupArgs)
{
    if (page_.isNull() || view_.isNull())
        return ClickOutcome::NotFound;
    const JsResult point = call(frame, QStringLiteral("clickPoint"), lookupArgs);
    if (!point.ok)
        return ClickOutcome::NotFound;
    const QJsonObject p = point.value.toObject();
    if (!p.value(QStringLiteral("reachable")).toBool())
        return ClickOutcome::NotReachable;
    const bool fileField = p.value(QStringLiteral("type")).toString() == QLatin1String("file");
    const bool inView = p.value(QStringLiteral("inView")).toBool();

    const int choosersBefore = page_->fileChooserCount();
    if (inView) {
        const double zoom = page_->zoomFactor();
        sendMouseClick(QPointF(p.value(QStringLiteral("x")).toDouble() * zoom,
                               p.value(QStringLiteral("y")).toDouble() * zoom));
    } else if (fileField && call(frame, QStringLiteral("focus"), lookupArgs).ok && !page_.isNull()) {
        // A file field that no scrolling brings into the view (placed beyond the page's
        // scrollable area) or that another element covers: focused, it opens its chooser on a
        // key press as it would on a click.
        sendSpaceKey();
    } else {
        return ClickOutcome::NotReachable;
    }
    if (!fileField)
        return ClickOutcome::Clicked;

    // The chooser is answered asynchronously; wait for it (user input stays out meanwhile,
    // the file dialog of a chooser that asks the user aside).
    QPointer<WebPage> page = page_;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setInterval(kCallTickMs);
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (page.isNull() || shutdownRequested() || page->fileChooserCount() != choosersBefore ||
            (clock.elapsed() >= kFileChooserWaitMs && !page->dialogOpen()))
            loop.quit();
    });
    // The answer ends the wait at once; the tick watches the limit.
    connect(page_, &WebPage::fileChosen, &loop, &QEventLoop::quit);
    tick.start();
    if (page->fileChooserCount() == choosersBefore)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !page.isNull() && page->fileChooserCount() != choosersBefore ? ClickOutcome::Clicked
                                                                          : ClickOutcome::NotReachable;
}

} // namespace ffill
