#include "support/ServerThread.h"

#include <QMutexLocker>

namespace ffill::test {

ServerThread::ServerThread(const QString& rootDir) : root_(rootDir) {}

ServerThread::~ServerThread()
{
    stop();
}

QString ServerThread::start()
{
    if (!isRunning()) {
        QThread::start();
        ready_.acquire();
    }
    return url(QStringLiteral("/"));
}

void ServerThread::stop()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

QString ServerThread::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void ServerThread::change(const std::function<void(LoopbackServer&)>& change)
{
    if (!server_)
        return;
    QMetaObject::invokeMethod(server_, [this, &change] { change(*server_); }, Qt::BlockingQueuedConnection);
}

QStringList ServerThread::paths() const
{
    QMutexLocker locker(&mutex_);
    return paths_;
}

void ServerThread::run()
{
    LoopbackServer server(root_);
    QObject::connect(&server, &LoopbackServer::requestReceived, &server, [this](const HttpRequest& request) {
        QMutexLocker locker(&mutex_);
        paths_ << request.path;
    });
    server.start();
    port_ = server.port();
    server_ = &server;
    ready_.release();
    exec();
    server_ = nullptr;
}

} // namespace ffill::test
