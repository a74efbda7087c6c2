// DownloadFile against a small HTTP responder on its own thread (the download blocks the
// calling thread, so a responder on the test's thread could never answer).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <memory>

#include "common/DownloadFile.h"

using namespace ffill;

namespace {

// Answers each request with the raw bytes scripted for its path; "hang" keeps the connection
// open without answering until the client gives up.
class ScriptedHttpServer {
public:
    ScriptedHttpServer()
    {
        thread_.reset(QThread::create([this] { run(); }));
        thread_->start();
        while (port_.load() == 0)
            QThread::msleep(5);
    }
    ~ScriptedHttpServer()
    {
        stop_ = true;
        thread_->wait();
    }
    QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(port_.load()).arg(path); }
    void answer(const QString& path, const QByteArray& raw)
    {
        QMutexLocker lock(&mutex_);
        answers_[path] = raw;
    }
    int requests(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        return counts_.value(path);
    }
    static QByteArray ok(const QByteArray& body, const QByteArray& extra = {})
    {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    void run()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port_ = server.serverPort();
        while (!stop_) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            QByteArray request;
            while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000))
                request += socket->readAll();
            const QString path = QString::fromLatin1(request.split(' ').value(1));
            QByteArray raw;
            {
                QMutexLocker lock(&mutex_);
                ++counts_[path];
                raw = answers_.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            }
            if (raw == "hang") {
                socket->waitForDisconnected(5000);
                continue;
            }
            socket->write(raw);
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->waitForBytesWritten(2000);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(2000);
        }
    }

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stop_{false};
    std::atomic<quint16> port_{0};
    QMutex mutex_;
    QHash<QString, QByteArray> answers_;
    QHash<QString, int> counts_;
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(DownloadFile, FetchesEveryCallPastCachesAndFollowsRedirects)
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath("Fill.txt");

    server.answer("/Fill.txt", ScriptedHttpServer::ok("v1\r\n", "Cache-Control: max-age=3600\r\n"));
    EXPECT_TRUE(DownloadFile(server.url("/Fill.txt"), target));
    EXPECT_EQ(contents(target), "v1\r\n");

    server.answer("/Fill.txt", ScriptedHttpServer::ok("v2\r\n", "Cache-Control: max-age=3600\r\n"));
    EXPECT_TRUE(DownloadFile(server.url("/Fill.txt"), target));
    EXPECT_EQ(contents(target), "v2\r\n") << "a changed file is fetched again";
    EXPECT_EQ(server.requests("/Fill.txt"), 2);

    server.answer("/moved", "HTTP/1.1 302 Found\r\nLocation: " + server.url("/Fill.txt").toUtf8()
                                + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    QFile::remove(target);
    EXPECT_TRUE(DownloadFile(server.url("/moved"), target));
    EXPECT_EQ(contents(target), "v2\r\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"Fill.txt"});
}

TEST(DownloadFile, FailuresLeaveNoPartialFileAndKeepTheOldOne)
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    server.answer("/truncated", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a start");
    server.answer("/error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!");
    server.answer("/hang", "hang");

    struct Case {
        const char* path;
        int timeoutMs;
    };
    const Case cases[] = {{"/missing", 30000}, {"/truncated", 30000}, {"/error", 30000}, {"/hang", 500}};
    for (const Case& c : cases) {
        const QString fresh = dir.filePath("fresh.bin");
        EXPECT_FALSE(DownloadFile(server.url(c.path), fresh, c.timeoutMs)) << c.path;
        EXPECT_FALSE(QFile::exists(fresh)) << c.path;

        const QString old = dir.filePath("Keyfeeder.dll");
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old helper");
        }
        EXPECT_FALSE(DownloadFile(server.url(c.path), old, c.timeoutMs)) << c.path;
        EXPECT_EQ(contents(old), "old helper") << c.path;
        EXPECT_EQ(filesIn(dir.path()), QStringList{"Keyfeeder.dll"}) << c.path << ": no temporary file left";
    }

    EXPECT_FALSE(DownloadFile("", dir.filePath("x")));
    EXPECT_FALSE(DownloadFile("http://127.0.0.1:1/refused", dir.filePath("x")));
    EXPECT_FALSE(DownloadFile(server.url("/missing"), dir.filePath("no/folder/x")));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"Keyfeeder.dll"});
}

TEST(DownloadFile, DoesNotDispatchTheCallersEvents)
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    server.answer("/a", ScriptedHttpServer::ok("a"));
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(DownloadFile(server.url("/a"), dir.filePath("a")));
    EXPECT_FALSE(ran) << "a handler ran in the middle of a download";
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(DownloadFile, ReportsProgressAndACancelEndsItAsAFailure)
{
    ScriptedHttpServer server;
    QTemporaryDir dir;
    const QByteArray body(300000, 'x');
    server.answer("/package", ScriptedHttpServer::ok(body));
    server.answer("/hang", "hang");

    std::atomic<qint64> lastReceived{-1}, lastTotal{-1};
    DownloadWatch watch;
    watch.progress = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
    };
    EXPECT_TRUE(DownloadFile(server.url("/package"), dir.filePath("package"), 30000, watch));
    EXPECT_EQ(lastReceived.load(), body.size());
    EXPECT_EQ(lastTotal.load(), body.size());

    // A cancel from another thread ends a stalled download long before its time-out.
    std::atomic_bool cancel{false};
    watch.cancel = &cancel;
    std::unique_ptr<QThread> canceller(QThread::create([&] {
        QThread::msleep(300);
        cancel = true;
    }));
    canceller->start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(DownloadFile(server.url("/hang"), dir.filePath("hung"), 30000, watch));
    EXPECT_LT(clock.elapsed(), 3000);
    canceller->wait();
    EXPECT_EQ(filesIn(dir.path()), QStringList{"package"});
}
