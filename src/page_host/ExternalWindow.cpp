#include "page_host/ExternalWindow.h"

#include <functional>

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "common/MessageService.h"
#include "common/Waits.h"
#include "page_host/ExternalPopups.h"
#include "page_host/PageAccessLibrary.h"
#include "page_host/SubmitWatchStart.h"
#include "page_host/UploadFileDialog.h"

namespace ffill {

namespace {

// A navigation that was asked for but has not started within this time never will; the
// window is then no longer busy with it.
constexpr int kStartPendingMs = 2000;
constexpr int kReadyStateCallMs = 2000;
constexpr int kTickMs = 20;

// Waits with user input kept out until done() or the limit (or the program closes).
void waitWithoutInput(const std::function<bool()>& done, int limitMs)
{
    if (done())
        return;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setInterval(kTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || shutdownRequested() || clock.elapsed() >= limitMs)
            loop.quit();
    });
    tick.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

ExternalWindow::ExternalWindow(DevToolsConnection* connection, const QString& targetId, QObject* parent)
    : PageBrowser(parent), connection_(connection), targetId_(targetId), mainFrameId_(targetId)
{
    watch_.dialogOpen = [this] { return dialogDepth_ > 0; };
    watch_.dialogMs = [this] { return dialogMilliseconds(); };
    watch_.pageGone = [this] { return rendererGone_ || gone_; };
    clock_.start();
}

DevToolsAnswer ExternalWindow::command(const QString& method, const QJsonObject& params, int timeoutMs)
{
    if (!connection_ || sessionId_.isEmpty())
        return DevToolsAnswer{false, {}, QStringLiteral("the window is not attached")};
    return connection_->call(method, params, sessionId_, timeoutMs);
}

void ExternalWindow::send(const QString& method, const QJsonObject& params)
{
    if (connection_ && !sessionId_.isEmpty())
        connection_->send(method, params, sessionId_);
}

bool ExternalWindow::attach()
{
    if (gone_ || !connection_ || !connection_->isOpen())
        return false;
    if (!sessionId_.isEmpty())
        return true;
    const DevToolsAnswer attached = connection_->call(
        QStringLiteral("Target.attachToTarget"),
        {{QStringLiteral("targetId"), targetId_}, {QStringLiteral("flatten"), true}});
    if (!attached.ok)
        return false;
    sessionId_ = attached.result.value(QStringLiteral("sessionId")).toString();
    if (sessionId_.isEmpty())
        return false;
    // The page-access library goes into every new document; a document that lacks it (loaded
    // before this) gets it with its first call.
    command(QStringLiteral("Page.enable"));
    // The answers to the top document's requests tell failed loads and HTTP error statuses.
    command(QStringLiteral("Network.enable"));
    // The browser's own warnings (a navigation it throttled) go to the trace.
    command(QStringLiteral("Log.enable"));
    // The dedicated workers the page starts and its service worker get sessions of their own,
    // held until their network events are on (ExternalBrowser), so that their requests are
    // the page's from the first.
    command(QStringLiteral("Target.setAutoAttach"), {{QStringLiteral("autoAttach"), true},
                                                     {QStringLiteral("waitForDebuggerOnStart"), true},
                                                     {QStringLiteral("flatten"), true}});
    // The workers' requests come through their sessions: the library leaves the page's
    // workers as they are (a page whose security policy forbids workers from blob addresses
    // keeps them).
    command(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
            {{QStringLiteral("source"), QStringLiteral("Object.defineProperty(window, '__ffillWorkersWatched', "
                                                       "{value: true});")}});
    command(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
            {{QStringLiteral("source"), pageAccessLibrarySource()}});
    // The address is the one of the document the window shows (the target's own address runs
    // ahead to a navigation that has not arrived yet).
    const DevToolsAnswer tree = command(QStringLiteral("Page.getFrameTree"));
    if (tree.ok)
        noteMainFrame(tree.result.value(QStringLiteral("frameTree")).toObject().value(QStringLiteral("frame")).toObject());
    // A page that is still loading is busy until its load ends.
    bool answered = false;
    const QVariant state =
        evaluateSource(pageAccessCallSource({}, QStringLiteral("readyState"), {}, true), kReadyStateCallMs, false, &answered);
    const JsResult ready = pageAccessResult(state);
    loading_ = ready.ok && ready.value.toString() != QLatin1String("complete");
    return true;
}

void ExternalWindow::setTargetInfo(const QString& url, const QString& title)
{
    // Until the window is attached its document's address is not known: the target's stands in.
    if (sessionId_.isEmpty() && !gone_)
        url_ = url;
    title_ = title;
}

void ExternalWindow::noteMainFrame(const QJsonObject& frame)
{
    mainFrameId_ = frame.value(QStringLiteral("id")).toString(mainFrameId_);
    // A page that could not be loaded shows the browser's error page; its address is still the
    // one asked for.
    const QString unreachable = frame.value(QStringLiteral("unreachableUrl")).toString();
    url_ = !unreachable.isEmpty()
        ? unreachable
        : frame.value(QStringLiteral("url")).toString() + frame.value(QStringLiteral("urlFragment")).toString();
}

void ExternalWindow::markGone()
{
    gone_ = true;
    loading_ = false;
    startPending_ = false;
    sessionId_.clear();
    emit loadStateChanged();
}

void ExternalWindow::rendererCrashed()
{
    rendererGone_ = true;
    loading_ = false;
    startPending_ = false;
    emit loadStateChanged();
}

void ExternalWindow::sessionDetached()
{
    // Attached again on the next call, as long as the target lives.
    sessionId_.clear();
    loading_ = false;
}

bool ExternalWindow::isMainFrame(const QJsonValue& frameId) const
{
    return frameId.toString() == mainFrameId_;
}

void ExternalWindow::handleEvent(const QString& method, const QJsonObject& params)
{
    if (method == QLatin1String("Network.requestWillBeSent") && isMainFrame(params.value(QStringLiteral("frameId")))
        && params.value(QStringLiteral("type")).toString() == QLatin1String("Document")
        && !params.contains(QStringLiteral("redirectResponse")))
        requests_.newDocument();
    if (method.startsWith(QLatin1String("Network."))) {
        requests_.note(method, params, clock_.elapsed());
        const QString id = params.value(QStringLiteral("requestId")).toString();
        if (method == QLatin1String("Network.loadingFinished") && requests_.answerTextWanted(id))
            readAnswerText(sessionId_, id, id);
    }
    if (method == QLatin1String("Log.entryAdded")) {
        const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
        if (entry.value(QStringLiteral("level")).toString() != QLatin1String("verbose")
            && entry.value(QStringLiteral("level")).toString() != QLatin1String("info"))
            Messages::trace(QStringLiteral("console"), entry.value(QStringLiteral("text")).toString());
    }
    if (method == QLatin1String("Page.frameStartedLoading")) {
        if (isMainFrame(params.value(QStringLiteral("frameId")))) {
            loading_ = true;
            startPending_ = false;
            rendererGone_ = false;
            stopAsked_ = false;
            withinDocument_ = false;
            ++loadsStarted_;
            lastLoad_ = {PageLoad::Status::Loading, 0, QString()};
            emit loadStateChanged();
        }
    } else if (method == QLatin1String("Page.frameStoppedLoading")) {
        if (isMainFrame(params.value(QStringLiteral("frameId")))) {
            loading_ = false;
            startPending_ = false;
            // A load whose document the network never asked for was refused by the browser
            // (the page's security policy forbids a form's target): nothing went out.
            if (lastLoad_.status == PageLoad::Status::Loading && withinDocument_ && !documentAsked_)
                lastLoad_ = {PageLoad::Status::Succeeded, 0, QString(), true, false, true};
            else if (lastLoad_.status == PageLoad::Status::Loading && !stopAsked_ && !documentAsked_)
                lastLoad_ = {PageLoad::Status::Succeeded, 0, QString(), true, true};
            else if (lastLoad_.status == PageLoad::Status::Loading)
                lastLoad_.status = stopAsked_ ? PageLoad::Status::Stopped : PageLoad::Status::Succeeded;
            documentAsked_ = false;
            emit loadStateChanged();
        }
    } else if (method == QLatin1String("Network.requestWillBeSent")) {
        if (params.value(QStringLiteral("type")).toString() == QLatin1String("Document")
            && isMainFrame(params.value(QStringLiteral("frameId")))) {
            documentRequest_ = params.value(QStringLiteral("requestId")).toString();
            documentAnswered_ = false;
            documentAsked_ = true;
        }
    } else if (method == QLatin1String("Network.responseReceived")) {
        const int status = params.value(QStringLiteral("response")).toObject().value(QStringLiteral("status")).toInt();
        if (params.value(QStringLiteral("requestId")).toString() == documentRequest_ && status < 400)
            documentAnswered_ = true;
        if (params.value(QStringLiteral("requestId")).toString() == documentRequest_ && status >= 400) {
            lastLoad_ = {PageLoad::Status::Failed, status,
                         params.value(QStringLiteral("response")).toObject().value(QStringLiteral("statusText")).toString()};
        }
    } else if (method == QLatin1String("Network.loadingFailed")) {
        if (params.value(QStringLiteral("requestId")).toString() == documentRequest_
            && lastLoad_.status == PageLoad::Status::Loading) {
            // Answered without a document ("204 No Content", "205", a download), or refused
            // by the browser: the page stays as it was.
            // A request the browser blocked (a security policy) never went out.
            const bool blocked = params.contains(QStringLiteral("blockedReason"));
            if ((documentAnswered_ || blocked) && !stopAsked_)
                lastLoad_ = {PageLoad::Status::Succeeded, 0, QString(), true, blocked};
            else if (params.value(QStringLiteral("canceled")).toBool())
                lastLoad_ = {PageLoad::Status::Stopped, 0, QString()};
            else
                lastLoad_ = {PageLoad::Status::Failed, 0, params.value(QStringLiteral("errorText")).toString()};
        }
    } else if (method == QLatin1String("Page.frameNavigated")) {
        const QJsonObject frame = params.value(QStringLiteral("frame")).toObject();
        if (!frame.contains(QStringLiteral("parentId")))
            noteMainFrame(frame);
    } else if (method == QLatin1String("Page.navigatedWithinDocument")) {
        if (isMainFrame(params.value(QStringLiteral("frameId")))) {
            url_ = params.value(QStringLiteral("url")).toString();
            // The browser reports a history call or a jump to a fragment as a load of the
            // top document; no document is asked for.
            if (loading_ && !documentAsked_)
                withinDocument_ = true;
        }
    } else if (method == QLatin1String("Page.javascriptDialogOpening")) {
        dialogs_.note(params.value(QStringLiteral("type")).toString(), params.value(QStringLiteral("message")).toString());
        if (dialogDepth_++ == 0)
            dialogClock_.start();
    } else if (method == QLatin1String("Page.javascriptDialogClosed")) {
        if (dialogDepth_ > 0 && --dialogDepth_ == 0)
            dialogMsClosed_ += dialogClock_.elapsed();
    } else if (method == QLatin1String("Page.fileChooserOpened")) {
        chooserNode_ = params.value(QStringLiteral("backendNodeId")).toInt();
        ++choosersOpened_;
    } else if (method == QLatin1String("Inspector.targetCrashed")) {
        rendererCrashed();
    } else if (method == QLatin1String("Inspector.detached")) {
        sessionDetached();
    }
}

void ExternalWindow::handleWorkerEvent(const QString& session, const QString& frameId, const QString& method,
                                       QJsonObject params)
{
    if (!method.startsWith(QLatin1String("Network.")))
        return;
    // A worker's request ids are its session's own.
    const QString id = params.value(QStringLiteral("requestId")).toString();
    params.insert(QStringLiteral("requestId"), session + QLatin1Char(':') + id);
    if (method == QLatin1String("Network.requestWillBeSent"))
        params.insert(QStringLiteral("frameId"), frameId.isEmpty() ? mainFrameId_ : frameId);
    requests_.note(method, params, clock_.elapsed());
    const QString noted = params.value(QStringLiteral("requestId")).toString();
    if (method == QLatin1String("Network.loadingFinished") && requests_.answerTextWanted(noted))
        readAnswerText(session, id, noted);
}

void ExternalWindow::readAnswerText(const QString& session, const QString& requestId, const QString& notedId)
{
    if (!connection_ || session.isEmpty()) {
        requests_.answerTextRead(notedId, QString());
        return;
    }
    // The body is asked for at once: the browser forgets the answers of a document it leaves.
    const QPointer<ExternalWindow> self(this);
    const auto read = [self, notedId](const DevToolsAnswer& answer) {
        if (!self)
            return;
        QString text;
        if (answer.ok) {
            const QString body = answer.result.value(QStringLiteral("body")).toString();
            // A body the browser hands over in base64: its first bytes, as UTF-8.
            text = answer.result.value(QStringLiteral("base64Encoded")).toBool()
                       ? QString::fromUtf8(QByteArray::fromBase64(body.left(kAnswerTextLimit * 2).toLatin1()))
                       : body.left(kAnswerTextLimit);
        }
        self->requests_.answerTextRead(notedId, text);
    };
    connection_->callThen(QStringLiteral("Network.getResponseBody"), {{QStringLiteral("requestId"), requestId}},
                          session, read);
}

void ExternalWindow::expectNavigation()
{
    startPending_ = true;
    startPendingClock_.start();
}

void ExternalWindow::navigate(const QString& address)
{
    if (!isAlive() || !attach())
        return;
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return;
    // A jump within the document (only the fragment differs) loads nothing.
    const QUrl current(url_);
    const bool sameDocument =
        url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment);
    if (!sameDocument)
        expectNavigation();
    // The answer comes only once the navigation committed; nobody waits for it.
    send(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}});
}

void ExternalWindow::stop()
{
    startPending_ = false;
    if (loading_)
        stopAsked_ = true;
    if (isAlive())
        send(QStringLiteral("Page.stopLoading"));
}

void ExternalWindow::goBack()
{
    if (!isAlive() || !attach())
        return;
    const DevToolsAnswer history = command(QStringLiteral("Page.getNavigationHistory"), {}, kReadyStateCallMs);
    if (!history.ok)
        return;
    const int current = history.result.value(QStringLiteral("currentIndex")).toInt();
    const QJsonArray entries = history.result.value(QStringLiteral("entries")).toArray();
    if (current <= 0 || current > entries.size())
        return;
    expectNavigation();
    send(QStringLiteral("Page.navigateToHistoryEntry"),
         {{QStringLiteral("entryId"), entries.at(current - 1).toObject().value(QStringLiteral("id"))}});
}

void ExternalWindow::reload()
{
    if (!isAlive() || !attach())
        return;
    expectNavigation();
    send(QStringLiteral("Page.reload"));
}

bool ExternalWindow::isBusy() const
{
    if (!isAlive())
        return false;
    return loading_ || (startPending_ && startPendingClock_.elapsed() < kStartPendingMs);
}

int ExternalWindow::readyState()
{
    const JsResult state = call({}, QStringLiteral("readyState"), {}, kReadyStateCallMs);
    return readyStateFrom(state);
}

QString ExternalWindow::locationUrl() const
{
    return url_;
}

QString ExternalWindow::locationName() const
{
    return title_;
}

bool ExternalWindow::pageGone() const
{
    if (!isAlive())
        return true;
    // A navigation asked for after the renderer ended brings a new one.
    return rendererGone_ && !(startPending_ && startPendingClock_.elapsed() < kStartPendingMs);
}

bool ExternalWindow::isAlive() const
{
    return !gone_ && connection_ && connection_->isOpen();
}

qint64 ExternalWindow::dialogMilliseconds() const
{
    return dialogMsClosed_ + (dialogDepth_ > 0 ? dialogClock_.elapsed() : 0);
}

QVariant ExternalWindow::evaluateSource(const QString& source, int timeoutMs, bool userGesture, bool* answered)
{
    *answered = false;
    if (!connection_ || sessionId_.isEmpty())
        return {};
    const DevToolsAnswer answer = connection_->call(
        QStringLiteral("Runtime.evaluate"),
        {{QStringLiteral("expression"), source},
         {QStringLiteral("returnByValue"), true},
         {QStringLiteral("userGesture"), userGesture}},
        sessionId_, timeoutMs, &watch_);
    if (!answer.ok)
        return {};
    *answered = true;
    if (answer.result.contains(QStringLiteral("exceptionDetails")))
        return {};
    return answer.result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toVariant();
}

JsResult ExternalWindow::callLibrary(const FramePath& frame, const QString& function, const QJsonArray& args,
                                     int timeoutMs, bool userGesture)
{
    JsResult failed;
    if (!isAlive()) {
        failed.error = QStringLiteral("the window is gone");
        return failed;
    }
    if (rendererGone_) {
        failed.error = QStringLiteral("the page's renderer has ended");
        return failed;
    }
    if (!attach()) {
        failed.error = QStringLiteral("the window cannot be reached");
        return failed;
    }
    const PageScriptRun run = [this, userGesture](const QString& source, int ms, bool* answered) {
        return evaluateSource(source, ms, userGesture, answered);
    };
    return pageAccessCall(run, [this] { return dialogMilliseconds(); }, frame, function, args, timeoutMs);
}

JsResult ExternalWindow::call(const FramePath& frame, const QString& function, const QJsonArray& args, int timeoutMs)
{
    return callLibrary(frame, function, args, timeoutMs, false);
}

QString ExternalWindow::frameIdAt(const FramePath& path)
{
    if (path.isEmpty())
        return mainFrameId_;
    // The element that holds the frame, found from its parent's document as an object of the
    // page; the browser tells the frame that element shows.
    QJsonArray indexes;
    for (int index : path)
        indexes.append(index);
    const QString source =
        QStringLiteral("(function(path){var w=window,el=null;for(var i=0;i<path.length;i++){"
                       "var next=w.frames[path[i]],owners=w.document.querySelectorAll('iframe,frame');el=null;"
                       "for(var k=0;k<owners.length;k++){if(owners[k].contentWindow===next){el=owners[k];break;}}"
                       "if(!el)return null;w=next;}return el;})(%1)")
            .arg(jsonLiteral(indexes));
    const DevToolsAnswer owner = command(QStringLiteral("Runtime.evaluate"),
                                         {{QStringLiteral("expression"), source}, {QStringLiteral("returnByValue"), false}},
                                         kReadyStateCallMs);
    const QString object = owner.result.value(QStringLiteral("result")).toObject().value(QStringLiteral("objectId")).toString();
    if (!owner.ok || object.isEmpty())
        return QString();
    const DevToolsAnswer node = command(QStringLiteral("DOM.describeNode"), {{QStringLiteral("objectId"), object}},
                                        kReadyStateCallMs);
    send(QStringLiteral("Runtime.releaseObject"), {{QStringLiteral("objectId"), object}});
    return node.result.value(QStringLiteral("node")).toObject().value(QStringLiteral("frameId")).toString();
}

void ExternalWindow::beginRequestWatch(const FramePath& frame)
{
    if (!isAlive() || !attach())
        return;
    // The frames that hold the fill's document: a navigation of any of them takes it away.
    QSet<QString> holding{mainFrameId_};
    for (int depth = 1; depth < frame.size(); ++depth)
        holding.insert(frameIdAt(frame.mid(0, depth)));
    holding.remove(QString());
    const QString fill = frameIdAt(frame);
    watchDialogMs_ = dialogMilliseconds();
    watchDialogs_ = dialogs_.count();
    popupsAtWatch_ = popupsOf(*connection_, targetId_);
    beginWatchWithinBudget(navigations_, [&] { return call(frame, QStringLiteral("submitWatchBegin")); });
    requests_.beginWatch(clock_.elapsed(), fill, holding);
}

void ExternalWindow::endRequestWatch()
{
    if (!connection_ || !isAlive())
        return;
    QStringList opened = popupsOf(*connection_, targetId_);
    for (const QString& kept : popupsAtWatch_)
        opened.removeAll(kept);
    closePopups(*connection_, opened);
}

PageTraffic ExternalWindow::requestTraffic()
{
    PageTraffic traffic = requests_.traffic(clock_.elapsed());
    // The requests come from the network events; the page tells only how long it stood still
    // and what became of the click's timers.
    const JsResult quiet = call({}, QStringLiteral("submitWatchQuiet"), {}, kReadyStateCallMs);
    if (quiet.ok) {
        const QJsonObject o = quiet.value.toObject();
        traffic.quietMs = qint64(o.value(QStringLiteral("quietMs")).toDouble(-1));
        traffic.timersDueMs = qint64(o.value(QStringLiteral("timersDue")).toDouble(-1));
        traffic.timerRanMs = qint64(o.value(QStringLiteral("timerRan")).toDouble(-1));
    }
    // The user's time in the page's dialogs is not the page's.
    traffic.nowMs -= dialogMilliseconds() - watchDialogMs_;
    return traffic;
}

ClickOutcome ExternalWindow::trustedClick(const FramePath& frame, const QJsonArray& lookupArgs)
{
    // The element is scrolled into view first; one that shows no box cannot be clicked.
    const JsResult point = callLibrary(frame, QStringLiteral("clickPoint"), lookupArgs, 5000, false);
    if (!point.ok)
        return ClickOutcome::NotFound;
    const QJsonObject p = point.value.toObject();
    if (!p.value(QStringLiteral("reachable")).toBool())
        return ClickOutcome::NotReachable;
    const bool fileField = p.value(QStringLiteral("type")).toString() == QLatin1String("file");
    if (!fileField) {
        // Another element over it would take a user's click.
        if (!p.value(QStringLiteral("inView")).toBool())
            return ClickOutcome::NotReachable;
        return callLibrary(frame, QStringLiteral("click"), lookupArgs, 5000, true).ok ? ClickOutcome::Clicked
                                                                                     : ClickOutcome::NotFound;
    }

    // A file field opens its chooser on a click with a user gesture wherever it lies; the
    // browser's own chooser is held back while the program answers it.
    if (!command(QStringLiteral("Page.setInterceptFileChooserDialog"), {{QStringLiteral("enabled"), true}}).ok)
        return ClickOutcome::NotReachable;
    const int before = choosersOpened_;
    callLibrary(frame, QStringLiteral("click"), lookupArgs, 5000, true);
    waitWithoutInput([&] { return choosersOpened_ != before || !isAlive(); }, kFileChooserWaitMs);
    const bool opened = choosersOpened_ != before && isAlive();
    if (opened) {
        const QString chosen = pendingUploadFile_ ? *pendingUploadFile_ : askUser();
        if (!chosen.isEmpty()) {
            const QString path = QFileInfo(chosen).absoluteFilePath();
            const DevToolsAnswer set = command(
                QStringLiteral("DOM.setFileInputFiles"),
                {{QStringLiteral("files"), QJsonArray{path}}, {QStringLiteral("backendNodeId"), chooserNode_}});
            // The field shows only "C:\fakepath\name"; it keeps the full path for the program.
            if (set.ok && !lookupArgs.isEmpty())
                callLibrary(frame, QStringLiteral("rememberChosenFile"), {path, lookupArgs.at(0)}, 5000, false);
        }
    }
    command(QStringLiteral("Page.setInterceptFileChooserDialog"), {{QStringLiteral("enabled"), false}});
    return opened ? ClickOutcome::Clicked : ClickOutcome::NotReachable;
}

QString ExternalWindow::askUser()
{
    // The main window may sit minimised while the external window is worked on: the dialog
    // stands on its own. Its time is a page dialog's: calls waiting meanwhile do not time out.
    if (dialogDepth_++ == 0)
        dialogClock_.start();
    const QString chosen = askUserForUploadFile(nullptr);
    if (--dialogDepth_ == 0)
        dialogMsClosed_ += dialogClock_.elapsed();
    return chosen;
}

} // namespace ffill
