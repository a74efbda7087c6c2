#pragma once
// One WebSocket connection to the DevTools endpoint of the external browser (its browser
// target). The pages are reached through flat sessions on the same connection, so one
// connection carries every command and every event.
//
// call() sends a command and waits for its answer in a nested event loop that keeps user input
// out, up to its time limit; an answer that arrives after the limit is dropped. Time during
// which a page dialog holds the page (see PageCallWatch) does not count. A connection that closes
// fails every waiting call at once. send() sends a command whose answer nobody waits for.
// Events arrive through the `event` signal.
#include <functional>
#include <memory>

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

class QWebSocket;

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

    // Opens the connection to a ws:// address of the loopback interface; waits up to timeoutMs.
    bool open(const QUrl& address, int timeoutMs);
    bool isOpen() const;
    // Closes the connection; waiting calls fail.
    void close();

    DevToolsAnswer call(const QString& method, const QJsonObject& params = {},
                        const QString& sessionId = QString(), int timeoutMs = kCallMs,
                        const PageCallWatch* watch = nullptr);
    void send(const QString& method, const QJsonObject& params = {}, const QString& sessionId = QString());

    // The default limit of a call.
    static constexpr int kCallMs = 5000;

signals:
    // An event of the browser (empty sessionId) or of a page session.
    void event(const QString& method, const QJsonObject& params, const QString& sessionId);
    void closed();

private:
    struct Pending;
    int sendMessage(const QString& method, const QJsonObject& params, const QString& sessionId);
    void receive(const QString& message);
    void failAll(const QString& why);

    QWebSocket* socket_ = nullptr;
    bool open_ = false;
    int nextId_ = 1;
    QHash<int, std::shared_ptr<Pending>> pending_;
};

} // namespace ffill
