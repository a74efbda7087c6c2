#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for browser tests. It serves the files
// of a folder (the fixtures by default), records every request in full (method, path, query,
// headers, body), and can be told to answer a path with a fixed response, after a delay, or
// never. It runs on the GUI thread without blocking, so it keeps serving inside nested event
// loops (page waits, script calls, message boxes).
#include <functional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace ffill::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct FormPart {
    QString name;
    QString fileName;     // empty for an ordinary field
    QByteArray contentType;
    QByteArray data;
};

struct HttpRequest {
    QByteArray method;
    QString path;          // decoded path without the query, e.g. "/echo"
    QString query;         // the raw query text after "?", without the "?"
    HeaderList headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;  // case-insensitive, first match
    // The posted or queried fields: url-encoded bodies, multipart bodies (file parts give
    // their file name) and, for other requests, the query.
    QList<QPair<QString, QString>> fields() const;
    QString field(const QString& name) const;  // first field of that name
    QList<FormPart> multipartParts() const;   // empty unless the body is multipart/form-data
};

struct HttpResponse {
    int status = 200;
    HeaderList headers;   // Content-Length and Connection are added by the server
    QByteArray body;

    static HttpResponse html(const QString& text, int status = 200);
};

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackServer(const QString& rootDir = QStringLiteral(FFILL_FIXTURES_DIR), QObject* parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1 at a free port (or at `port` when one is given); false when that failed.
    bool start(quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>" + path ("/x.html"); with `host` another loopback name.
    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    void setRoot(const QString& dir) { root_ = dir; }

    // Requests to `path` are recorded and never answered (the connection stays open).
    void hang(const QString& path);
    // Requests to `path` are answered as usual, `ms` later.
    void delay(const QString& path, int ms);
    // Requests to `path` get the head of their answer at once and its body `ms` later, as a
    // server that streams a large answer does.
    void delayBody(const QString& path, int ms);
    // Requests to `path` get this response (any method).
    void setResponse(const QString& path, const HttpResponse& response);
    // Requests to `path` are answered by `handler`.
    void setHandler(const QString& path, std::function<HttpResponse(const HttpRequest&)> handler);
    // `path` answers with an HTML page that lists what was sent: method, every field (name
    // and value, file parts with file name and content) in a table with the ids "f<n>-name"
    // and "f<n>-value", and the title "echo".
    void addEchoPage(const QString& path = QStringLiteral("/echo"));
    // Removes every special answer given above.
    void clearRules();

    QList<HttpRequest> requests() const { return requests_; }
    QList<HttpRequest> requestsTo(const QString& path) const;
    // The requests to `path` that were answered while their client was still there, as a
    // server keeps them that drops the work of a client that went away (a delayed answer
    // whose connection closed first is not kept).
    QList<HttpRequest> keptRequestsTo(const QString& path) const;
    void clearRequests()
    {
        requests_.clear();
        kept_.clear();
    }
    // Processes events until a request to `path` arrived (true) or `timeoutMs` passed.
    bool waitForRequest(const QString& path, int timeoutMs = 5000);

    static QByteArray contentTypeFor(const QString& fileName);

signals:
    void requestReceived(const ffill::test::HttpRequest& request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const HttpRequest& request);
    HttpResponse answer(const HttpRequest& request) const;
    HttpResponse serveFile(const HttpRequest& request) const;
    static void send(QTcpSocket* socket, const HttpResponse& response, int bodyDelayMs = 0);

    QTcpServer server_;
    QString root_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<QPointer<QTcpSocket>> hanging_;
    QHash<QString, int> delays_;
    QHash<QString, int> bodyDelays_;
    QHash<QString, std::function<HttpResponse(const HttpRequest&)>> handlers_;
    QList<QString> hangingPaths_;
    QList<HttpRequest> requests_;
    QList<HttpRequest> kept_;
};

} // namespace ffill::test
