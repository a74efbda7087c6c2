#pragma once
// The external browser: Debian's Chromium, started by the program with a private profile and
// the DevTools protocol on two pipes that only the program holds (no port is opened), and its
// page windows as PageBrowsers (ExternalWindow).
//
//  - open(address) shows the address in a new window: of the running browser (over DevTools),
//    or of a browser started now (on a blank page, which then shows the address: the address
//    never goes on the browser's command line). The program never runs a second browser beside its own. A
//    browser that was started but has not answered yet gets the address once it answers; one
//    that has not answered within kAnswerMs of its start is taken for stuck and started anew.
//  - windows() lists the page windows in the order they were first seen; the browser's windows
//    of other kinds are left out. None are listed until the browser has answered.
//  - The windows that open() asked for (and the first window of a browser it started) are the
//    program's own; closeOwnWindowsBut() closes those that are no longer needed. Windows that
//    the user opened in that browser, and pages' pop-ups, are never closed by the program.
//  - end() closes the browser that the program started in order: the DevTools Browser.close,
//    which writes its cookies and session into the profile, then a wait for every process of it
//    (found by the private profile folder on their command lines); only those still there after
//    kCloseMs get signals. Its session cookies, which a browser never keeps over its end, are
//    carried into the browser the program starts next, so that a log-in made in its window
//    survives a restart. A browser left over by an earlier run of the program (same profile)
//    is ended before a new one starts.
//  - Every window the program opens is placed in the window area it was given (the screen
//    above the program's strip), so that it never covers the strip.
//  - The browser ends with the program: on end(), when this object goes, and, should the
//    program itself be killed, through the parent-death signal it is started with.
// A window whose target closed, or whose browser ended, stays as a gone object (every call on
// it fails) until this object goes, so that a window held by a running command never dangles.
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QRect>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QProcess;

namespace ffill {

class DevToolsConnection;
class ExternalWindow;
class PageBrowser;

class ExternalBrowser : public QObject {
    Q_OBJECT
public:
    explicit ExternalBrowser(QObject* parent = nullptr);
    ~ExternalBrowser() override;

    // The browser's program and the profile folder (made owner-only when the browser starts).
    void configure(const QString& program, const QString& profileDir);
    const QString& profileDir() const { return profileDir_; }
    // Where the program's windows go (empty: where the browser puts them).
    void setWindowArea(const QRect& area) { windowArea_ = area; }

    // Opens the address (as the user would type it; blank: an empty page) in a new window.
    // Answers whether a window was asked for or a browser started.
    bool open(const QString& address);
    // Ends the browser the program started; its windows are gone.
    void end();
    // Whether the browser the program started runs.
    bool isRunning() const;
    // The page windows of that browser, first seen first; none while it does not run.
    QList<ExternalWindow*> windows();
    // Closes the program's own windows (see above) but those among `kept`; nothing when none of
    // `kept` is a window of this browser, so that the browser never loses its last window this
    // way. Answers the targets of the windows closed.
    QStringList closeOwnWindowsBut(const QList<const PageBrowser*>& kept);
    // The address the program opened the target's window for, as long as the window has not
    // shown it (the site answered with another page); empty for a window it did not open.
    QString addressNotReached(const QString& targetId) const { return notReached_.value(targetId); }

    // The command line the browser is started with: on a blank page, with no address, its
    // first window in `area` when one is given.
    static QStringList arguments(const QString& profileDir, const QRect& area = QRect());
    // Ends a browser left running with this profile by an earlier run of the program.
    static void endLeftover(const QString& profileDir);

    // How long a started browser has to answer before open() starts it anew; the search for
    // the target window after a start (10 s, after a 2 s pause) outlasts it.
    static constexpr int kAnswerMs = 10000;
    // How long end() waits for the browser to close itself before it signals its processes.
    static constexpr int kCloseMs = 8000;
    // How long closing the program's replaced windows waits for the browser to unlist them.
    static constexpr int kCloseWaitMs = 3000;

    // The connection to the browser the program started (nullptr before the first start).
    DevToolsConnection* connection() const { return connection_; }

signals:
    // A window's address or title changed, as the browser tells.
    void windowInfoChanged(ExternalWindow* window);

private:
    bool launch(const QUrl& address);
    // Whether the browser runs and has answered; with the addresses asked for while it had not
    // answered yet shown now.
    bool answering();
    bool openWindow(const QUrl& address);
    // Puts the target's window into the window area.
    void place(const QString& targetId);
    // Asks the browser to close and waits for its processes; answers whether they all went.
    bool closeInOrder();
    // The session cookies of the running browser, kept for the next one; given to it.
    void keepSessionCookies();
    void giveSessionCookies();
    // Shows the address a browser was started for in its first window.
    void showFirstAddress();
    // Forgets the address a window was opened for once it shows it.
    void noteAddressReached(ExternalWindow* window);
    void handleEvent(const QString& method, const QJsonObject& params, const QString& sessionId);
    // A worker's session began (`parentSession` the page's that started it, empty for a shared
    // worker): its network events are turned on, and it runs. True when it was a worker's.
    bool noteWorkerAttached(const QJsonObject& params, const QString& parentSession);
    // An event of a worker's session, to the windows whose requests it makes.
    void routeWorkerEvent(const QString& method, const QJsonObject& params, const QString& sessionId);
    ExternalWindow* windowOfTarget(const QString& targetId) const;
    ExternalWindow* windowOfSession(const QString& sessionId) const;
    void retire(ExternalWindow* window);
    void retireAll();

    QString program_;
    QString profileDir_;
    QProcess* process_ = nullptr;
    DevToolsConnection* connection_ = nullptr;
    QList<ExternalWindow*> windows_;
    QList<ExternalWindow*> gone_;
    // Targets that could not be attached; they are not tried again.
    QStringList unreachable_;
    // Targets the program closed that the browser may still list for a moment; they are never
    // adopted again as windows.
    QStringList closing_;
    // The targets in the order the browser made them (as its events told).
    QStringList madeOrder_;
    // The targets of the windows the program opened itself; the browser started last has yet to
    // show its first window to a listing.
    QStringList opened_;
    bool firstWindowPending_ = false;
    // The address the browser was started for, until its first window shows it.
    QUrl firstAddress_;
    // Addresses asked for before the browser answered; and when it was started.
    QList<QUrl> queued_;
    QElapsedTimer launchedAt_;
    // The address each of the program's own windows was opened for, by target, until it shows it.
    QHash<QString, QString> notReached_;
    // The sessions of workers: the page target that started a dedicated worker or whose
    // service worker it is (empty for a shared worker), the frame that started it, its origin.
    struct WorkerSession {
        QString page;
        QString frameId;
        QString origin;
    };
    QHash<QString, WorkerSession> workers_;
    // The address the browser started last was started for (its first window's).
    QString launchAddress_;
    QRect windowArea_;
    QJsonArray sessionCookies_;
};

} // namespace ffill
