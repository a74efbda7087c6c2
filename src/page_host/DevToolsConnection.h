#pragma once
// The DevTools connection to the external browser (its browser target), over the two pipes
// the browser was started with: each message a JSON text ended by a NUL byte. The pages are
// reached through flat sessions on the same connection, so one connection carries every command
// and every event.
//
// call() sends a command and waits for its answer in a nested event loop that keeps user input
// out, up to its time limit; an answer that arrives after the limit is dropped. Time during
// which a page dialog holds the page (see PageCallWatch) does not count. A connection that closes
// fails every waiting call at once; so does the end of the browser (the end of its pipe).
// send() sends a command whose answer nobody waits for; callThen() one whose answer goes to a
// function of the caller's when it comes. Events arrive through the `event`
// signal. Commands that the pipe cannot take at once wait in the program, never blocking it.
#include <functional>
#include <memory>

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace ffill {

// What a call into a page watches while it waits: the page's own dialogs (alert, confirm,
// prompt), whose time does not count, and the end of the page's renderer, which ends the wait.
struct PageCallWatch {
    std::function<bool()> dialogOpen;    // a dialog is open now
    std::function<qint64()> dialogMs;    // milliseconds spent in dialogs so far
    std::function<bool()> pageGone;      // the page can answer no more
};

struct DevToolsAnswer {
    bool ok = false;
    QJsonObject result;
    QString error;
};

class DevToolsConnection : public QObject {
    Q_OBJECT
public:
    explicit DevToolsConnection(QObject* parent = nullptr);
    ~DevToolsConnection() override;

    // Takes the program's ends of the browser's pipes (see DevToolsPipe); they are closed with
    // the connection. The connection is open at once; the browser may not answer yet.
    void open(int readFd, int writeFd);
    bool isOpen() const;
    // Whether the browser has sent anything over this connection yet.
    bool heardFromBrowser() const { return heard_; }
    // Closes the connection; waiting calls fail.
    void close();

    DevToolsAnswer call(const QString& method, const QJsonObject& params = {},
                        const QString& sessionId = QString(), int timeoutMs = kCallMs,
                        const PageCallWatch* watch = nullptr);
    void send(const QString& method, const QJsonObject& params = {}, const QString& sessionId = QString());
    // Sends a command whose answer is handed to `then` when it comes (a failed answer when the
    // connection closes first); nobody waits for it.
    void callThen(const QString& method, const QJsonObject& params, const QString& sessionId,
                  std::function<void(const DevToolsAnswer&)> then);

    // The default limit of a call.
    static constexpr int kCallMs = 5000;

signals:
    // An event of the browser (empty sessionId) or of a page session.
    void event(const QString& method, const QJsonObject& params, const QString& sessionId);
    void closed();

private:
    struct Pending;
    int sendMessage(const QString& method, const QJsonObject& params, const QString& sessionId);
    void receive(const QByteArray& message);
    void readAvailable();
    void writePending();
    // The pipe ended or failed: the connection closes and says so.
    void lost();
    void closePipe();
    void failAll(const QString& why);

    int readFd_ = -1;
    int writeFd_ = -1;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QByteArray incoming_;
    QByteArray outgoing_;
    bool open_ = false;
    bool heard_ = false;
    int nextId_ = 1;
    QHash<int, std::shared_ptr<Pending>> pending_;
};

} // namespace ffill
