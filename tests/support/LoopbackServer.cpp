#include "LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "common/Waits.h"

namespace ffill::test {

namespace {

QString decodeFormText(const QByteArray& text)
{
    QByteArray plain = text;
    plain.replace('+', ' ');
    return QUrl::fromPercentEncoding(plain);
}

QList<QPair<QString, QString>> decodeForm(const QByteArray& text)
{
    QList<QPair<QString, QString>> fields;
    if (text.isEmpty())
        return fields;
    for (const QByteArray& pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const int eq = pair.indexOf('=');
        if (eq < 0)
            fields.append({decodeFormText(pair), QString()});
        else
            fields.append({decodeFormText(pair.left(eq)), decodeFormText(pair.mid(eq + 1))});
    }
    return fields;
}

// The value of `param` in a header such as `form-data; name="a"; filename="b"`.
QByteArray headerParameter(const QByteArray& header, const QByteArray& param)
{
    for (const QByteArray& raw : header.split(';')) {
        const QByteArray item = raw.trimmed();
        const int eq = item.indexOf('=');
        if (eq < 0 || item.left(eq).trimmed().toLower() != param)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QList<FormPart> HttpRequest::multipartParts() const
{
    QList<FormPart> parts;
    const QByteArray type = header("Content-Type");
    if (!type.trimmed().toLower().startsWith("multipart/form-data"))
        return parts;
    const QByteArray boundary = headerParameter(type, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;  // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const int headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The next delimiter line: the boundary followed by a line end or the closing "--"
        // (the same text inside the content does not count).
        int next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        while (next >= 0) {
            const QByteArray after = body.mid(next + 2 + delimiter.size(), 2);
            if (after == "\r\n" || after == "--")
                break;
            next = body.indexOf("\r\n" + delimiter, next + 1);
        }
        if (next < 0)
            break;
        FormPart part;
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray clean = line.trimmed();
            const int colon = clean.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = clean.left(colon).trimmed().toLower();
            const QByteArray value = clean.mid(colon + 1).trimmed();
            if (key == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        pos = next + 2;
    }
    return parts;
}

QList<QPair<QString, QString>> HttpRequest::fields() const
{
    const QByteArray type = header("Content-Type").trimmed().toLower();
    if (type.startsWith("multipart/form-data")) {
        QList<QPair<QString, QString>> out;
        for (const FormPart& part : multipartParts())
            out.append({part.name, part.fileName.isEmpty() && part.contentType.isEmpty()
                                       ? QString::fromUtf8(part.data)
                                       : part.fileName});
        return out;
    }
    if (type.startsWith("application/x-www-form-urlencoded"))
        return decodeForm(body);
    return decodeForm(query.toUtf8());
}

QString HttpRequest::field(const QString& name) const
{
    for (const auto& f : fields())
        if (f.first == name)
            return f.second;
    return {};
}

HttpResponse HttpResponse::html(const QString& text, int status)
{
    HttpResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    r.body = text.toUtf8();
    return r;
}

LoopbackServer::LoopbackServer(const QString& rootDir, QObject* parent) : QObject(parent), root_(rootDir)
{
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::onNewConnection);
}

LoopbackServer::~LoopbackServer()
{
    for (const auto& socket : hanging_)
        if (socket)
            socket->abort();
    // Connections a browser still keeps open close with the server, after this object's
    // members are gone: their handlers must not run then.
    for (QTcpSocket* socket : buffers_.keys()) {
        socket->disconnect(this);
        socket->abort();
    }
}

bool LoopbackServer::start(quint16 port)
{
    return server_.isListening() || server_.listen(QHostAddress::LocalHost, port);
}

quint16 LoopbackServer::port() const
{
    return server_.serverPort();
}

QString LoopbackServer::url(const QString& path, const QString& host) const
{
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(path);
}

void LoopbackServer::hang(const QString& path)
{
    if (!hangingPaths_.contains(path))
        hangingPaths_.append(path);
}

void LoopbackServer::delay(const QString& path, int ms)
{
    delays_.insert(path, ms);
}

void LoopbackServer::delayBody(const QString& path, int ms)
{
    bodyDelays_.insert(path, ms);
}

void LoopbackServer::setResponse(const QString& path, const HttpResponse& response)
{
    handlers_.insert(path, [response](const HttpRequest&) { return response; });
}

void LoopbackServer::setHandler(const QString& path, std::function<HttpResponse(const HttpRequest&)> handler)
{
    handlers_.insert(path, std::move(handler));
}

void LoopbackServer::addEchoPage(const QString& path)
{
    setHandler(path, [](const HttpRequest& request) {
        QString rows;
        int n = 0;
        const QList<FormPart> parts = request.multipartParts();
        if (!parts.isEmpty()) {
            for (const FormPart& part : parts) {
                rows += QStringLiteral("<tr><td id=\"f%1-name\">%2</td><td id=\"f%1-value\">%3</td>"
                                       "<td id=\"f%1-file\">%4</td></tr>\n")
                            .arg(n++)
                            .arg(part.name.toHtmlEscaped(), QString::fromUtf8(part.data).toHtmlEscaped(),
                                 part.fileName.toHtmlEscaped());
            }
        } else {
            for (const auto& field : request.fields())
                rows += QStringLiteral("<tr><td id=\"f%1-name\">%2</td><td id=\"f%1-value\">%3</td></tr>\n")
                            .arg(n++)
                            .arg(field.first.toHtmlEscaped(), field.second.toHtmlEscaped());
        }
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>echo</title>"
                                                 "</head><body><p id=\"method\">%1</p><p id=\"count\">%2</p>"
                                                 "<table>\n%3</table></body></html>")
                                      .arg(QString::fromLatin1(request.method))
                                      .arg(n)
                                      .arg(rows));
    });
}

void LoopbackServer::clearRules()
{
    hangingPaths_.clear();
    delays_.clear();
    bodyDelays_.clear();
    handlers_.clear();
}

QList<HttpRequest> LoopbackServer::keptRequestsTo(const QString& path) const
{
    QList<HttpRequest> out;
    for (const HttpRequest& r : kept_)
        if (r.path == path)
            out.append(r);
    return out;
}

QList<HttpRequest> LoopbackServer::requestsTo(const QString& path) const
{
    QList<HttpRequest> out;
    for (const HttpRequest& r : requests_)
        if (r.path == path)
            out.append(r);
    return out;
}

bool LoopbackServer::waitForRequest(const QString& path, int timeoutMs)
{
    return waitUntil([&] { return !requestsTo(path).isEmpty(); }, timeoutMs, 10);
}

QByteArray LoopbackServer::contentTypeFor(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    if (suffix == QLatin1String("js"))
        return "application/javascript; charset=utf-8";
    if (suffix == QLatin1String("css"))
        return "text/css; charset=utf-8";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (suffix == QLatin1String("json"))
        return "application/json";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("svg"))
        return "image/svg+xml";
    if (suffix == QLatin1String("ico"))
        return "image/x-icon";
    return "application/octet-stream";
}

void LoopbackServer::onNewConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        buffers_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackServer::onReadyRead(QTcpSocket* socket)
{
    if (!buffers_.contains(socket))
        return;
    buffers_[socket] += socket->readAll();
    for (;;) {
        // Handling a request may run other code; look the buffer up again every time.
        if (!buffers_.contains(socket))
            return;
        QByteArray& buffer = buffers_[socket];
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        HttpRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QByteArray target = first.value(1);
        const int q = target.indexOf('?');
        request.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
        request.query = q < 0 ? QString() : QString::fromLatin1(target.mid(q + 1));
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length)
            return;  // the body is still coming
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        handle(socket, request);
    }
}

void LoopbackServer::handle(QTcpSocket* socket, const HttpRequest& request)
{
    requests_.append(request);
    emit requestReceived(request);
    if (hangingPaths_.contains(request.path)) {
        hanging_.append(socket);
        return;
    }
    const HttpResponse response = answer(request);
    const int wait = delays_.value(request.path, 0);
    const int bodyWait = bodyDelays_.value(request.path, 0);
    if (wait > 0) {
        // A client that went away meanwhile gets no answer, and the request is not kept.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(wait, this, [this, guard, response, request, bodyWait] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState)
                return;
            send(guard, response, bodyWait);
            kept_.append(request);
        });
        return;
    }
    send(socket, response, bodyWait);
    kept_.append(request);
}

HttpResponse LoopbackServer::answer(const HttpRequest& request) const
{
    const auto handler = handlers_.constFind(request.path);
    if (handler != handlers_.constEnd())
        return (*handler)(request);
    return serveFile(request);
}

HttpResponse LoopbackServer::serveFile(const HttpRequest& request) const
{
    const QString path = request.path == QLatin1String("/") ? QStringLiteral("/index.html") : request.path;
    const QString rootPath = QFileInfo(root_).canonicalFilePath();
    const QFileInfo info(QDir(root_).absoluteFilePath(path.mid(1)));
    const QString canonical = info.canonicalFilePath();
    QFile file(canonical);
    if (rootPath.isEmpty() || canonical.isEmpty() || !canonical.startsWith(rootPath + QLatin1Char('/')) ||
        !info.isFile() || !file.open(QIODevice::ReadOnly))
        return HttpResponse::html(QStringLiteral("<html><body>not found</body></html>"), 404);
    HttpResponse r;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentTypeFor(canonical)));
    r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    r.body = file.readAll();
    return r;
}

void LoopbackServer::send(QTcpSocket* socket, const HttpResponse& response, int bodyDelayMs)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (bodyDelayMs <= 0 || response.body.isEmpty()) {
        socket->write(out + response.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(out);
    socket->flush();
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(bodyDelayMs, socket, [guard, body = response.body] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        guard->write(body);
        guard->disconnectFromHost();
    });
}

} // namespace ffill::test
