#pragma once
// A loopback server (LoopbackServer.h) on a thread of its own: for what the program fetches
// while its own thread waits (a download blocks the window's thread, so a server on that
// thread could never answer it).
//
//   ServerThread server(QStringLiteral(FFILL_DEMO_DIR));
//   options.updateServer = server.start();
//   server.change([](LoopbackServer& s) { s.setResponse(QStringLiteral("/Fill.txt"), ...); });
#include <functional>

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include "support/LoopbackServer.h"

namespace ffill::test {

class ServerThread : public QThread {
public:
    explicit ServerThread(const QString& rootDir = QStringLiteral(FFILL_FIXTURES_DIR));
    ~ServerThread() override;

    // Starts the server; answers its root address "http://127.0.0.1:<port>/".
    QString start();
    void stop();
    QString url(const QString& path) const;
    // Runs `change` on the server's thread (setResponse, hang, setHandler, ...) and waits for it.
    void change(const std::function<void(LoopbackServer&)>& change);
    // The paths asked for so far, in order.
    QStringList paths() const;

protected:
    void run() override;

private:
    QString root_;
    LoopbackServer* server_ = nullptr;
    QSemaphore ready_;
    mutable QMutex mutex_;
    QStringList paths_;
    quint16 port_ = 0;
};

} // namespace ffill::test
