#include "page_host/DevToolsConnection.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

#include "common/Waits.h"

namespace ffill {

namespace {
// How often a waiting call looks at its time limit.
constexpr int kTickMs = 20;
} // namespace

// Shared between a waiting call and the answer: a late answer finds the call gone (its loop
// pointer empty) and is dropped without touching the caller's stack.
struct DevToolsConnection::Pending {
    bool done = false;
    DevToolsAnswer answer;
    QEventLoop* loop = nullptr;
};

DevToolsConnection::DevToolsConnection(QObject* parent) : QObject(parent), socket_(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    connect(socket_, &QWebSocket::textMessageReceived, this, &DevToolsConnection::receive);
    connect(socket_, &QWebSocket::disconnected, this, [this] {
        const bool wasOpen = open_;
        open_ = false;
        failAll(QStringLiteral("the connection to the browser closed"));
        if (wasOpen)
            emit closed();
    });
}

DevToolsConnection::~DevToolsConnection()
{
    failAll(QStringLiteral("the connection is gone"));
    socket_->disconnect(this);
    socket_->abort();
}

bool DevToolsConnection::open(const QUrl& address, int timeoutMs)
{
    if (open_)
        return true;
    bool finished = false;
    QEventLoop loop;
    const auto done = [&] {
        finished = true;
        loop.quit();
    };
    const QMetaObject::Connection onConnected = connect(socket_, &QWebSocket::connected, &loop, done);
    const QMetaObject::Connection onDisconnected = connect(socket_, &QWebSocket::disconnected, &loop, done);
    const QMetaObject::Connection onError = connect(socket_, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), &loop, done);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(qMax(1, timeoutMs));
    socket_->open(address);
    if (!finished && socket_->state() != QAbstractSocket::ConnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(onConnected);
    disconnect(onDisconnected);
    disconnect(onError);
    open_ = socket_->state() == QAbstractSocket::ConnectedState;
    if (!open_)
        socket_->abort();
    return open_;
}

bool DevToolsConnection::isOpen() const
{
    return open_;
}

void DevToolsConnection::close()
{
    const bool wasOpen = open_;
    open_ = false;
    failAll(QStringLiteral("the connection was closed"));
    socket_->abort();
    if (wasOpen)
        emit closed();
}

int DevToolsConnection::sendMessage(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    const int id = nextId_++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!sessionId.isEmpty())
        message.insert(QStringLiteral("sessionId"), sessionId);
    socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    return id;
}

void DevToolsConnection::send(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    if (open_)
        sendMessage(method, params, sessionId);
}

DevToolsAnswer DevToolsConnection::call(const QString& method, const QJsonObject& params,
                                        const QString& sessionId, int timeoutMs, const PageCallWatch* watch)
{
    DevToolsAnswer failed;
    if (!open_) {
        failed.error = QStringLiteral("no connection to the browser");
        return failed;
    }
    auto pending = std::make_shared<Pending>();
    const int id = sendMessage(method, params, sessionId);
    pending_.insert(id, pending);

    QEventLoop loop;
    pending->loop = &loop;
    QElapsedTimer clock;
    clock.start();
    const qint64 dialogMsAtStart = watch && watch->dialogMs ? watch->dialogMs() : 0;
    QTimer tick;
    tick.setInterval(kTickMs);
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (!open_ || shutdownRequested() || (watch && watch->pageGone && watch->pageGone())) {
            loop.quit();
            return;
        }
        if (watch && watch->dialogOpen && watch->dialogOpen())
            return;
        const qint64 inDialogs = watch && watch->dialogMs ? watch->dialogMs() - dialogMsAtStart : 0;
        if (clock.elapsed() - inDialogs >= timeoutMs)
            loop.quit();
    });
    tick.start();
    if (!pending->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    pending->loop = nullptr;
    pending_.remove(id);

    if (!pending->done) {
        failed.error = open_ ? QStringLiteral("no answer from the browser within the time limit")
                             : QStringLiteral("the connection to the browser closed");
        return failed;
    }
    return pending->answer;
}

void DevToolsConnection::receive(const QString& text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(QStringLiteral("id"))) {
        const int id = message.value(QStringLiteral("id")).toInt();
        const std::shared_ptr<Pending> pending = pending_.take(id);
        if (!pending)
            return;  // nobody waits for it (sent without waiting, or given up)
        pending->done = true;
        if (message.contains(QStringLiteral("error"))) {
            pending->answer.error = message.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        } else {
            pending->answer.ok = true;
            pending->answer.result = message.value(QStringLiteral("result")).toObject();
        }
        if (pending->loop)
            pending->loop->quit();
        return;
    }
    const QString method = message.value(QStringLiteral("method")).toString();
    if (!method.isEmpty())
        emit event(method, message.value(QStringLiteral("params")).toObject(),
                   message.value(QStringLiteral("sessionId")).toString());
}

void DevToolsConnection::failAll(const QString& why)
{
    const auto waiting = pending_;
    pending_.clear();
    for (const std::shared_ptr<Pending>& pending : waiting) {
        pending->done = true;
        pending->answer = DevToolsAnswer{false, {}, why};
        if (pending->loop)
            pending->loop->quit();
    }
}

} // namespace ffill
