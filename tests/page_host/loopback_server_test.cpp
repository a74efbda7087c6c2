// The loopback test server itself: fixed answers, delays, hanging paths, recorded requests.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include "common/Waits.h"
#include "support/LoopbackServer.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// Sends a request and waits for its reply (null when none came within the limit).
QNetworkReply* fetch(QNetworkAccessManager& net, const QString& url, const QByteArray& method = "GET",
                     const QByteArray& body = {}, const QByteArray& type = {}, int limitMs = 5000)
{
    QNetworkRequest request{QUrl(url)};
    if (!type.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    QNetworkReply* reply = net.sendCustomRequest(request, method, body);
    if (!waitUntil([&] { return reply->isFinished(); }, limitMs, 5)) {
        reply->abort();
        delete reply;
        return nullptr;
    }
    return reply;
}

} // namespace

TEST(LoopbackServerTest, AnswersRecordsDelaysAndHangs)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QNetworkAccessManager net;

    HttpResponse fixed = HttpResponse::html(QStringLiteral("<p>已创建</p>"), 201);
    fixed.headers.append(qMakePair(QByteArray("X-Kind"), QByteArray("fixed")));
    server.setResponse("/fixed", fixed);
    std::unique_ptr<QNetworkReply> reply(fetch(net, server.url("/fixed?a=1&b=%E4%B8%AD")));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(reply->rawHeader("X-Kind"), "fixed");
    EXPECT_EQ(QString::fromUtf8(reply->readAll()), QStringLiteral("<p>已创建</p>"));
    ASSERT_EQ(server.requestsTo("/fixed").size(), 1);
    EXPECT_EQ(server.requestsTo("/fixed").at(0).field("b"), QStringLiteral("中"));

    // Fixture files with their types; nothing outside the folder.
    reply.reset(fetch(net, server.url("/lookups.html")));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
    {
        // Sent raw: a client would resolve the dots itself.
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, server.port());
        raw.write("GET /../CMakeLists.txt HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray answer;
        waitUntil([&] { answer += raw.readAll(); return raw.state() == QAbstractSocket::UnconnectedState; }, 3000, 5);
        answer += raw.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.left(40).toStdString();
    }

    // A multipart body is recorded in full and split into its parts.
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"caption\"\r\n\r\n标题\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"doc\"; filename=\"a.txt\"\r\n"
                            "Content-Type: text/plain\r\n\r\nline 1\r\n--XyZ-like\r\n\r\n--XyZ--\r\n";
    reply.reset(fetch(net, server.url("/post"), "POST", body, "multipart/form-data; boundary=XyZ"));
    ASSERT_TRUE(reply);
    const HttpRequest posted = server.requestsTo("/post").value(0);
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.body, body);
    const QList<FormPart> parts = posted.multipartParts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(0).name, "caption");
    EXPECT_EQ(parts.at(0).data, "标题");
    EXPECT_EQ(parts.at(1).fileName, "a.txt");
    EXPECT_EQ(parts.at(1).data, "line 1\r\n--XyZ-like\r\n");
    EXPECT_EQ(posted.field("caption"), QStringLiteral("标题"));

    server.delay("/late", 400);
    server.setResponse("/late", HttpResponse::html("late"));
    QElapsedTimer clock;
    clock.start();
    reply.reset(fetch(net, server.url("/late")));
    ASSERT_TRUE(reply);
    EXPECT_GE(clock.elapsed(), 390);
    EXPECT_EQ(reply->readAll(), "late");

    server.hang("/never");
    reply.reset(fetch(net, server.url("/never"), "GET", {}, {}, 500));
    EXPECT_FALSE(reply) << "a hanging path never answers";
    EXPECT_EQ(server.requestsTo("/never").size(), 1) << "but its request is recorded";
}
