#include "main_window/VersionCheck.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "common/LegacyText.h"

namespace ffill {

QString versionLine(const QByteArray& bytes)
{
    const QString text = decodeLegacyText(bytes);
    qsizetype end = 0;
    while (end < text.size() && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

VersionCheck::VersionCheck(QObject* parent) : QObject(parent)
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { end(VersionAnswer::NoAnswer); });
}

VersionCheck::~VersionCheck()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        delete reply_;
    }
}

void VersionCheck::start(const QString& url, const QString& ownVersion, int deadlineMs)
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    received_.clear();
    ownVersion_ = ownVersion;

    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    reply_ = manager_.get(request);
    reply_->setReadBufferSize(kVersionMaxBytes);
    connect(reply_, &QNetworkReply::readyRead, this, &VersionCheck::takeData);
    connect(reply_, &QNetworkReply::finished, this, [this] {
        takeData();
        if (reply_)
            end(reply_->error() == QNetworkReply::NoError && answeredOk() ? judged() : VersionAnswer::NoAnswer);
    });
    deadline_.start(deadlineMs);
}

bool VersionCheck::answeredOk() const
{
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true;  // not HTTP (a local file in a test set-up)
    return status.toInt() >= 200 && status.toInt() < 300;
}

VersionAnswer VersionCheck::judged() const
{
    return trimBlanks(versionLine(received_)) == ownVersion_ ? VersionAnswer::Same : VersionAnswer::Differs;
}

// Takes what arrived, up to the limit; a first line that is complete (or the limit reached)
// answers at once, without the rest of the file.
void VersionCheck::takeData()
{
    if (!reply_ || !reply_->isOpen())
        return;
    received_ += reply_->read(kVersionMaxBytes - received_.size());
    if (!answeredOk())
        return;
    const bool lineEnded = received_.contains('\n') || received_.contains('\r');
    if (lineEnded || received_.size() >= kVersionMaxBytes)
        end(judged());
}

void VersionCheck::end(VersionAnswer answer)
{
    if (!reply_)
        return;
    deadline_.stop();
    QNetworkReply* reply = reply_;
    reply_.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    received_.clear();
    emit finished(answer);
}

} // namespace ffill
