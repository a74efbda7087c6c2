#include "page_host/DevToolsConnection.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <unistd.h>

#include "common/Waits.h"

namespace ffill {

namespace {
// How often a waiting call looks at its time limit.
constexpr int kTickMs = 20;
constexpr int kReadChunk = 64 * 1024;

// A write to a pipe whose reader has ended must fail with EPIPE, not end the program.
void ignoreBrokenPipeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);
}
} // namespace

// Shared between a waiting call and the answer: a late answer finds the call gone (its loop
// pointer empty) and is dropped without touching the caller's stack.
struct DevToolsConnection::Pending {
    bool done = false;
    DevToolsAnswer answer;
    QEventLoop* loop = nullptr;
    // An answer that nobody waits for goes here.
    std::function<void(const DevToolsAnswer&)> then;
};

DevToolsConnection::DevToolsConnection(QObject* parent) : QObject(parent)
{
}

DevToolsConnection::~DevToolsConnection()
{
    failAll(QStringLiteral("the connection is gone"));
    closePipe();
}

void DevToolsConnection::open(int readFd, int writeFd)
{
    // The pipe of an earlier browser ends here: its waiting calls fail and its windows go.
    close();
    ignoreBrokenPipeSignal();
    readFd_ = readFd;
    writeFd_ = writeFd;
    incoming_.clear();
    outgoing_.clear();
    heard_ = false;
    readNotifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &DevToolsConnection::readAvailable);
    writeNotifier_ = new QSocketNotifier(writeFd_, QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &DevToolsConnection::writePending);
    open_ = true;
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
    closePipe();
    if (wasOpen)
        emit closed();
}

void DevToolsConnection::lost()
{
    if (!open_)
        return;
    open_ = false;
    failAll(QStringLiteral("the connection to the browser closed"));
    closePipe();
    emit closed();
}

void DevToolsConnection::closePipe()
{
    // The notifiers may be the senders of the signal being handled: they go later.
    for (QSocketNotifier* notifier : {readNotifier_, writeNotifier_}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    readNotifier_ = writeNotifier_ = nullptr;
    if (readFd_ >= 0)
        ::close(readFd_);
    if (writeFd_ >= 0)
        ::close(writeFd_);
    readFd_ = writeFd_ = -1;
    outgoing_.clear();
}

void DevToolsConnection::readAvailable()
{
    if (readFd_ < 0)
        return;
    bool ended = false;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(readFd_, chunk, sizeof chunk);
        if (n > 0) {
            incoming_.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing more for now; or the browser ended (end of the pipe, or a failed read).
        ended = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        break;
    }
    // Each complete message is taken out before it is handled: a handler may wait for another
    // answer, and that wait reads on.
    for (;;) {
        const qsizetype end = incoming_.indexOf('\0');
        if (end < 0 || !open_)
            break;
        const QByteArray message = incoming_.left(end);
        incoming_.remove(0, end + 1);
        heard_ = true;
        receive(message);
    }
    if (ended)
        lost();
}

void DevToolsConnection::writePending()
{
    while (!outgoing_.isEmpty() && writeFd_ >= 0) {
        const ssize_t n = ::write(writeFd_, outgoing_.constData(), size_t(outgoing_.size()));
        if (n > 0) {
            outgoing_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The browser no longer reads: its end shows on the reading side too.
        outgoing_.clear();
    }
    if (writeNotifier_)
        writeNotifier_->setEnabled(!outgoing_.isEmpty());
}

int DevToolsConnection::sendMessage(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    const int id = nextId_++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                        {QStringLiteral("params"), params}};
    if (!sessionId.isEmpty())
        message.insert(QStringLiteral("sessionId"), sessionId);
    outgoing_.append(QJsonDocument(message).toJson(QJsonDocument::Compact));
    outgoing_.append('\0');
    writePending();
    return id;
}

void DevToolsConnection::send(const QString& method, const QJsonObject& params, const QString& sessionId)
{
    if (open_)
        sendMessage(method, params, sessionId);
}

void DevToolsConnection::callThen(const QString& method, const QJsonObject& params, const QString& sessionId,
                                  std::function<void(const DevToolsAnswer&)> then)
{
    if (!open_) {
        then(DevToolsAnswer{false, {}, QStringLiteral("no connection to the browser")});
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->then = std::move(then);
    pending_.insert(sendMessage(method, params, sessionId), pending);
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

void DevToolsConnection::receive(const QByteArray& text)
{
    const QJsonObject message = QJsonDocument::fromJson(text).object();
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
        if (pending->then)
            pending->then(pending->answer);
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
        if (pending->then)
            pending->then(pending->answer);
    }
}

} // namespace ffill
