#include "page_host/ExternalBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "common/MessageService.h"
#include "common/Processes.h"
#include "common/Waits.h"
#include "page_host/AddressHistory.h"
#include "page_host/DevToolsConnection.h"
#include "page_host/DevToolsPipe.h"
#include "page_host/ExternalWindow.h"

namespace ffill {

namespace {

constexpr int kEndGraceMs = 3000;
constexpr int kStartMs = 10000;

QString profileArgument(const QString& profileDir)
{
    return QStringLiteral("--user-data-dir=") + profileDir;
}

} // namespace

ExternalBrowser::ExternalBrowser(QObject* parent) : QObject(parent)
{
}

ExternalBrowser::~ExternalBrowser()
{
    end();
    qDeleteAll(gone_);
}

void ExternalBrowser::configure(const QString& program, const QString& profileDir)
{
    program_ = program;
    profileDir_ = QDir::cleanPath(QDir(profileDir).absolutePath());
}

QStringList ExternalBrowser::arguments(const QString& profileDir, const QRect& area)
{
    QStringList args{
        // The DevTools protocol on the descriptors 3 and 4 that the program hands over: no
        // port, so no other process can drive the browser.
        QStringLiteral("--remote-debugging-pipe"),
        profileArgument(profileDir),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        // Nothing goes out on its own: no updates, sync, reports or background fetches.
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-default-apps"),
        QStringLiteral("--disable-domain-reliability"),
        QStringLiteral("--disable-breakpad"),
        QStringLiteral("--metrics-recording-only"),
        QStringLiteral("--no-pings"),
        QStringLiteral("--disable-features=Translate,OptimizationHints,MediaRouter,DialMediaRouteProvider"),
        // No desktop key ring prompt for the private profile's passwords.
        QStringLiteral("--password-store=basic"),
        QStringLiteral("--hide-crash-restore-bubble"),
    };
    if (!area.isEmpty()) {
        args << QStringLiteral("--window-position=%1,%2").arg(area.x()).arg(area.y())
             << QStringLiteral("--window-size=%1,%2").arg(area.width()).arg(area.height());
    }
    // The browser refuses to run as root inside its sandbox.
    if (::geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    // A blank page: the address to show goes over the pipe, never on the command line, which
    // every account of the machine can read.
    args << QStringLiteral("about:blank");
    return args;
}

void ExternalBrowser::endLeftover(const QString& profileDir)
{
    if (profileDir.isEmpty())
        return;
    // A browser that is still starting adds its helper processes after the first look, so the
    // look is repeated until none is left (a few rounds at most).
    const QString argument = profileArgument(QDir::cleanPath(profileDir));
    for (int round = 0; round < 5; ++round) {
        const QList<pid_t> left = findProcessesWithArgument(argument);
        if (left.isEmpty())
            return;
        endProcesses(left, kEndGraceMs);
    }
}

bool ExternalBrowser::isRunning() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

bool ExternalBrowser::open(const QString& address)
{
    QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid() || url.isEmpty())
        url = QUrl(QStringLiteral("about:blank"));
    if (isRunning() && connection_ && connection_->isOpen()) {
        if (answering()) {
            if (openWindow(url))
                return true;
        } else if (launchedAt_.elapsed() < kAnswerMs) {
            queued_ << url;
            return true;
        }
    }
    // A browser that does not answer is started anew.
    if (isRunning())
        end();
    return launch(url);
}

bool ExternalBrowser::openWindow(const QUrl& address)
{
    const DevToolsAnswer created = connection_->call(
        QStringLiteral("Target.createTarget"),
        {{QStringLiteral("url"), address.toString(QUrl::FullyEncoded)}, {QStringLiteral("newWindow"), true}});
    if (!created.ok)
        return false;
    const QString target = created.result.value(QStringLiteral("targetId")).toString();
    if (!target.isEmpty()) {
        opened_ << target;
        notReached_.insert(target, address.toString());
        place(target);
    }
    return true;
}

void ExternalBrowser::place(const QString& targetId)
{
    if (windowArea_.isEmpty() || !connection_)
        return;
    const DevToolsAnswer window =
        connection_->call(QStringLiteral("Browser.getWindowForTarget"), {{QStringLiteral("targetId"), targetId}});
    if (!window.ok)
        return;
    const QJsonObject bounds{{QStringLiteral("left"), windowArea_.x()},
                             {QStringLiteral("top"), windowArea_.y()},
                             {QStringLiteral("width"), windowArea_.width()},
                             {QStringLiteral("height"), windowArea_.height()},
                             {QStringLiteral("windowState"), QStringLiteral("normal")}};
    connection_->send(QStringLiteral("Browser.setWindowBounds"),
                      {{QStringLiteral("windowId"), window.result.value(QStringLiteral("windowId"))},
                       {QStringLiteral("bounds"), bounds}});
}

bool ExternalBrowser::launch(const QUrl& address)
{
    if (program_.isEmpty() || profileDir_.isEmpty())
        return false;
    endLeftover(profileDir_);
    QDir().mkpath(profileDir_);
    // The profile holds the user's sessions on the target sites: for the owner only.
    QFile::setPermissions(profileDir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    DevToolsPipe pipe;
    if (!pipe.make())
        return false;
    delete process_;
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setArguments(arguments(profileDir_, windowArea_));
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->setChildProcessModifier([pipe] {
        pipe.placeInChild();
        // Its own process group, and ended when the program ends, however that happens.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process_->start();
    const bool started = process_->waitForStarted(kStartMs);
    pipe.closeBrowserEnds();
    firstWindowPending_ = started;
    Messages::trace(QStringLiteral("start"), program_);
    if (!started) {
        pipe.closeAll();
        delete process_;
        process_ = nullptr;
        return false;
    }
    launchedAt_.start();
    queued_.clear();
    firstAddress_ = address.toString() == QLatin1String("about:blank") ? QUrl() : address;
    launchAddress_ = address.toString();
    if (!connection_) {
        connection_ = new DevToolsConnection(this);
        connect(connection_, &DevToolsConnection::event, this, &ExternalBrowser::handleEvent);
        connect(connection_, &DevToolsConnection::closed, this, &ExternalBrowser::retireAll);
    }
    connection_->open(pipe.programRead, pipe.programWrite);
    // Addresses, titles, closings and crashes of the targets come as events from the browser's
    // first answer on; that answer also tells that the browser is up.
    connection_->send(QStringLiteral("Target.setDiscoverTargets"), {{QStringLiteral("discover"), true}});
    // Shared workers belong to no page: they get sessions of the browser's, held until their
    // network events are on; their requests are those of the pages of their origin.
    workers_.clear();
    connection_->send(QStringLiteral("Target.setAutoAttach"),
                      {{QStringLiteral("autoAttach"), true},
                       {QStringLiteral("waitForDebuggerOnStart"), true},
                       {QStringLiteral("flatten"), true},
                       {QStringLiteral("filter"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("shared_worker")}}}}});
    // The browser's end closes the connection even should its pipe outlive it.
    connect(process_, &QProcess::finished, connection_, &DevToolsConnection::close);
    return true;
}

bool ExternalBrowser::answering()
{
    if (!isRunning() || !connection_ || !connection_->isOpen() || !connection_->heardFromBrowser())
        return false;
    giveSessionCookies();
    showFirstAddress();
    const QList<QUrl> queued = queued_;
    queued_.clear();
    for (const QUrl& address : queued)
        openWindow(address);
    return connection_->isOpen();
}

void ExternalBrowser::showFirstAddress()
{
    if (firstAddress_.isEmpty())
        return;
    // The browser's first window (its blank page) is listed once the browser has made it; the
    // listing answers nothing before, and the address waits for the next look or event.
    const QUrl address = std::exchange(firstAddress_, QUrl());
    const QList<ExternalWindow*> listed = windows();
    if (listed.isEmpty()) {
        firstAddress_ = address;
        return;
    }
    listed.first()->navigate(address.toString(QUrl::FullyEncoded));
}

QList<ExternalWindow*> ExternalBrowser::windows()
{
    if (!answering()) {
        // A browser still starting has shown no window yet.
        if (!isRunning() || !connection_ || !connection_->isOpen())
            retireAll();
        return {};
    }
    const DevToolsAnswer targets = connection_->call(QStringLiteral("Target.getTargets"));
    if (!targets.ok)
        return windows_;

    // The page targets in the order the browser made them (the list has an order of its own).
    QList<QJsonObject> pages;
    for (const QJsonValue& item : targets.result.value(QStringLiteral("targetInfos")).toArray()) {
        const QJsonObject info = item.toObject();
        if (info.value(QStringLiteral("type")).toString() == QLatin1String("page"))
            pages << info;
    }
    const auto madeAt = [this](const QJsonObject& info) {
        const qsizetype at = madeOrder_.indexOf(info.value(QStringLiteral("targetId")).toString());
        return at < 0 ? madeOrder_.size() : at;
    };
    std::stable_sort(pages.begin(), pages.end(),
                     [&](const QJsonObject& a, const QJsonObject& b) { return madeAt(a) < madeAt(b); });

    // The window a started browser opens on its address is the program's own.
    if (firstWindowPending_ && !pages.isEmpty()) {
        const QString first = pages.first().value(QStringLiteral("targetId")).toString();
        opened_ << first;
        notReached_.insert(first, launchAddress_);
        firstWindowPending_ = false;
    }

    QStringList pageIds;
    for (const QJsonObject& info : pages) {
        const QString id = info.value(QStringLiteral("targetId")).toString();
        pageIds << id;
        if (unreachable_.contains(id) || closing_.contains(id))
            continue;
        ExternalWindow* window = windowOfTarget(id);
        if (!window) {
            window = new ExternalWindow(connection_, id, this);
            // Listed before it is attached, so that the events of its new session reach it.
            windows_.append(window);
            connect(window, &PageBrowser::loadStateChanged, this, [this, window] { noteAddressReached(window); });
            if (!window->attach()) {
                unreachable_ << id;
                retire(window);
                continue;
            }
        }
        window->setTargetInfo(info.value(QStringLiteral("url")).toString(),
                              info.value(QStringLiteral("title")).toString());
        noteAddressReached(window);
    }
    const QList<ExternalWindow*> listed = windows_;
    for (ExternalWindow* window : listed) {
        if (!pageIds.contains(window->targetId()))
            retire(window);
    }
    closing_.removeIf([&pageIds](const QString& id) { return !pageIds.contains(id); });
    return windows_;
}

QStringList ExternalBrowser::closeOwnWindowsBut(const QList<const PageBrowser*>& kept)
{
    QStringList keptTargets;
    for (const PageBrowser* browser : kept) {
        const auto* window = qobject_cast<const ExternalWindow*>(browser);
        if (window && windowOfTarget(window->targetId()) == window)
            keptTargets << window->targetId();
    }
    QStringList closed;
    if (keptTargets.isEmpty() || !answering())
        return closed;
    for (const QString& target : QStringList(opened_)) {
        if (keptTargets.contains(target))
            continue;
        // A target that has gone already is simply forgotten.
        connection_->call(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), target}});
        opened_.removeAll(target);
        notReached_.remove(target);
        if (ExternalWindow* window = windowOfTarget(target))
            retire(window);
        closing_ << target;
        closed << target;
    }
    // The browser takes a moment to take a closed window off its list; what the user sees
    // afterwards is the window kept, alone.
    if (!closed.isEmpty())
        waitUntil([this] { windows(); return closing_.isEmpty(); }, kCloseWaitMs);
    return closed;
}

void ExternalBrowser::noteAddressReached(ExternalWindow* window)
{
    // The address of the document the window shows, once its load has ended.
    const QString id = window->targetId();
    if (notReached_.contains(id) && !window->isBusy() && isTargetAddress(window->locationUrl(), notReached_.value(id)))
        notReached_.remove(id);
}

ExternalWindow* ExternalBrowser::windowOfTarget(const QString& targetId) const
{
    for (ExternalWindow* window : windows_) {
        if (window->targetId() == targetId)
            return window;
    }
    return nullptr;
}

ExternalWindow* ExternalBrowser::windowOfSession(const QString& sessionId) const
{
    for (ExternalWindow* window : windows_) {
        if (window->sessionId() == sessionId)
            return window;
    }
    return nullptr;
}

void ExternalBrowser::retire(ExternalWindow* window)
{
    // A window can be retired twice: its target may go while the window is being attached
    // (the attach waits for the browser's answers, and the target's end arrives meanwhile),
    // and the failed attach retires it again. It is kept, and deleted, once.
    if (gone_.contains(window))
        return;
    window->markGone();
    windows_.removeOne(window);
    gone_.append(window);
}

void ExternalBrowser::retireAll()
{
    const QList<ExternalWindow*> listed = windows_;
    for (ExternalWindow* window : listed)
        retire(window);
}

namespace {

// The scheme, host and port of an address; those of the address inside a blob's.
QString originOf(const QString& address)
{
    QUrl url(address);
    if (url.scheme() == QLatin1String("blob"))
        url = QUrl(url.path());
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace

bool ExternalBrowser::noteWorkerAttached(const QJsonObject& params, const QString& parentSession)
{
    const QJsonObject info = params.value(QStringLiteral("targetInfo")).toObject();
    const QString type = info.value(QStringLiteral("type")).toString();
    if (type != QLatin1String("worker") && type != QLatin1String("service_worker") && type != QLatin1String("shared_worker"))
        return false;
    const QString session = params.value(QStringLiteral("sessionId")).toString();
    WorkerSession worker;
    if (ExternalWindow* window = parentSession.isEmpty() ? nullptr : windowOfSession(parentSession))
        worker.page = window->targetId();
    else if (WorkerSession* parent = workers_.contains(parentSession) ? &workers_[parentSession] : nullptr)
        worker.page = parent->page;
    worker.frameId = info.value(QStringLiteral("parentFrameId")).toString();
    worker.origin = originOf(info.value(QStringLiteral("url")).toString());
    workers_.insert(session, worker);
    // Its own workers are followed too; then it runs.
    connection_->send(QStringLiteral("Network.enable"), {}, session);
    connection_->send(QStringLiteral("Target.setAutoAttach"),
                      {{QStringLiteral("autoAttach"), true},
                       {QStringLiteral("waitForDebuggerOnStart"), true},
                       {QStringLiteral("flatten"), true}},
                      session);
    connection_->send(QStringLiteral("Runtime.runIfWaitingForDebugger"), {}, session);
    return true;
}

void ExternalBrowser::routeWorkerEvent(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    const WorkerSession worker = workers_.value(sessionId);
    if (!worker.page.isEmpty()) {
        if (ExternalWindow* window = windowOfTarget(worker.page))
            window->handleWorkerEvent(sessionId, worker.frameId, method, params);
        return;
    }
    // A shared worker: the windows of its origin.
    for (ExternalWindow* window : windows_) {
        if (originOf(window->locationUrl()) == worker.origin)
            window->handleWorkerEvent(sessionId, QString(), method, params);
    }
}

void ExternalBrowser::handleEvent(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    if (method == QLatin1String("Target.attachedToTarget")) {
        if (noteWorkerAttached(params, sessionId))
            return;
        // Another target that a page's session attached to of itself (a frame of another
        // site) runs on as it would.
        if (params.value(QStringLiteral("waitingForDebugger")).toBool() && !sessionId.isEmpty())
            connection_->send(QStringLiteral("Runtime.runIfWaitingForDebugger"), {},
                              params.value(QStringLiteral("sessionId")).toString());
    }
    if (method == QLatin1String("Target.detachedFromTarget")
        && workers_.remove(params.value(QStringLiteral("sessionId")).toString()) > 0)
        return;
    if (!sessionId.isEmpty()) {
        if (ExternalWindow* window = windowOfSession(sessionId))
            window->handleEvent(method, params);
        else if (workers_.contains(sessionId))
            routeWorkerEvent(method, params, sessionId);
        return;
    }
    if (method == QLatin1String("Target.targetCreated")) {
        const QJsonObject info = params.value(QStringLiteral("targetInfo")).toObject();
        const QString id = info.value(QStringLiteral("targetId")).toString();
        if (!madeOrder_.contains(id))
            madeOrder_ << id;
        // The first page of a browser just started shows the address asked for as soon as it
        // is there, whether or not anyone looks at the windows meanwhile (the commands it takes
        // wait for answers, which are not awaited inside an event's delivery).
        if (!firstAddress_.isEmpty() && info.value(QStringLiteral("type")).toString() == QLatin1String("page"))
            QTimer::singleShot(0, this, &ExternalBrowser::showFirstAddress);
    } else if (method == QLatin1String("Target.targetInfoChanged")) {
        const QJsonObject info = params.value(QStringLiteral("targetInfo")).toObject();
        if (ExternalWindow* window = windowOfTarget(info.value(QStringLiteral("targetId")).toString())) {
            window->setTargetInfo(info.value(QStringLiteral("url")).toString(),
                                  info.value(QStringLiteral("title")).toString());
            emit windowInfoChanged(window);
        }
    } else if (method == QLatin1String("Target.targetDestroyed")) {
        const QString id = params.value(QStringLiteral("targetId")).toString();
        madeOrder_.removeAll(id);
        opened_.removeAll(id);
        notReached_.remove(id);
        if (ExternalWindow* window = windowOfTarget(id))
            retire(window);
    } else if (method == QLatin1String("Target.targetCrashed")) {
        if (ExternalWindow* window = windowOfTarget(params.value(QStringLiteral("targetId")).toString()))
            window->rendererCrashed();
    } else if (method == QLatin1String("Target.detachedFromTarget")) {
        if (ExternalWindow* window = windowOfSession(params.value(QStringLiteral("sessionId")).toString()))
            window->sessionDetached();
    }
}

void ExternalBrowser::keepSessionCookies()
{
    const DevToolsAnswer cookies = connection_->call(QStringLiteral("Storage.getCookies"));
    if (!cookies.ok)
        return;
    sessionCookies_ = {};
    const QStringList fields{QStringLiteral("name"),   QStringLiteral("value"),    QStringLiteral("domain"),
                             QStringLiteral("path"),   QStringLiteral("secure"),   QStringLiteral("httpOnly"),
                             QStringLiteral("sameSite"), QStringLiteral("priority")};
    for (const QJsonValue& item : cookies.result.value(QStringLiteral("cookies")).toArray()) {
        const QJsonObject cookie = item.toObject();
        if (!cookie.value(QStringLiteral("session")).toBool())
            continue;
        QJsonObject kept;
        for (const QString& field : fields) {
            if (cookie.contains(field))
                kept.insert(field, cookie.value(field));
        }
        sessionCookies_.append(kept);
    }
}

void ExternalBrowser::giveSessionCookies()
{
    if (sessionCookies_.isEmpty())
        return;
    const QJsonArray cookies = std::exchange(sessionCookies_, QJsonArray());
    connection_->call(QStringLiteral("Storage.setCookies"), {{QStringLiteral("cookies"), cookies}});
}

bool ExternalBrowser::closeInOrder()
{
    if (!isRunning() || !connection_ || !connection_->isOpen() || !connection_->heardFromBrowser())
        return false;
    // A browser whose main process is gone (it crashed) cannot close its helpers in order.
    if (!processAlive(pid_t(process_->processId())))
        return false;
    keepSessionCookies();
    const QList<pid_t> processes = findProcessesWithArgument(profileArgument(profileDir_));
    // The browser answers once it has begun to close; its end is what is waited for.
    connection_->send(QStringLiteral("Browser.close"));
    return waitForProcessesToEnd(processes, kCloseMs);
}

void ExternalBrowser::end()
{
    const bool closed = closeInOrder();
    retireAll();
    unreachable_.clear();
    closing_.clear();
    madeOrder_.clear();
    opened_.clear();
    notReached_.clear();
    queued_.clear();
    firstAddress_.clear();
    firstWindowPending_ = false;
    if (connection_)
        connection_->close();
    // Signals only for a browser that did not close itself in time (or could not be asked).
    if (!closed) {
        QList<pid_t> processes;
        if (!profileDir_.isEmpty())
            processes = findProcessesWithArgument(profileArgument(profileDir_));
        if (process_ && process_->processId() > 0 && !processes.contains(pid_t(process_->processId())))
            processes.prepend(pid_t(process_->processId()));
        if (!processes.isEmpty())
            endProcesses(processes, kEndGraceMs);
    }
    if (process_) {
        process_->waitForFinished(1000);
        delete process_;
        process_ = nullptr;
    }
}

} // namespace ffill
