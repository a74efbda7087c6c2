#include "common/DownloadFile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "common/SafeFile.h"

namespace ffill {
namespace {

// Runs on the worker thread: everything it creates lives and dies there.
bool fetch(const QUrl& url, const QString& localPath, int transferTimeoutMs, const DownloadWatch& watch)
{
    SafeFile target(localPath);
    if (!target.open())
        return false;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(transferTimeoutMs);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool writeFailed = false;
    qint64 received = 0;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        if (!reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (!target.write(chunk))
            writeFailed = true;
    });
    if (watch.progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, watch.progress);
    QTimer cancelWatch;
    if (watch.cancel) {
        QObject::connect(&cancelWatch, &QTimer::timeout, reply.get(), [&] {
            if (watch.cancel->load())
                reply->abort();
        });
        cancelWatch.start(100);
    }
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (reply->isOpen()) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (!target.write(rest))
            writeFailed = true;
    }

    bool complete = reply->error() == QNetworkReply::NoError && !writeFailed;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (complete && status.isValid()) {
        const int code = status.toInt();
        complete = code >= 200 && code < 300;
    }
    // A body shorter than announced is a broken transfer (unless the body was unpacked).
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (complete && announced.isValid() && (encoding.isEmpty() || encoding == "identity")
        && received != announced.toLongLong())
        complete = false;

    if (!complete) {
        target.discard();
        return false;
    }
    return target.commit();
}

} // namespace

bool DownloadFile(const QString& url, const QString& localPath, int transferTimeoutMs,
                  const DownloadWatch& watch)
{
    const QUrl address(url);
    if (url.isEmpty() || !address.isValid() || address.scheme().isEmpty() || localPath.isEmpty())
        return false;
    bool ok = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { ok = fetch(address, localPath, transferTimeoutMs, watch); }));
    worker->start();
    worker->wait();
    return ok;
}

} // namespace ffill
