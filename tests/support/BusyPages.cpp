#include "support/BusyPages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrl>

namespace ffill::test {

namespace {

struct City {
    QString province, provinceValue, city, cityValue;
};

City cityOf(int record)
{
    static const City cities[] = {{"四川", "p1", "成都", "c11"}, {"广东", "p2", "深圳", "c22"},
                                  {"四川", "p1", "绵阳", "c12"}};
    return cities[record % 3];
}

QString phoneOf(int record)
{
    return QStringLiteral("1370000%1").arg(record, 4, 10, QLatin1Char('0'));
}

HttpResponse answerPage()
{
    return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>answer</title>"
                                             "</head><body>已收到</body></html>"));
}

HttpResponse json(const QByteArray& body)
{
    return HttpResponse{200, {{"Content-Type", "application/json"}}, body};
}

// Ten records of Chinese values only: none of them shows as plain text in a GBK body.
const char* const kGbkNames[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊", "赵敏", "黄强", "周婷", "吴刚"};
const char* const kGbkPlaces[] = {"成都", "绵阳", "广州", "深圳", "北京", "上海", "杭州", "南京", "武汉", "西安"};

QString gbkName(int record)
{
    return QString::fromUtf8(kGbkNames[(record - 1) % 10]);
}

QString gbkPlace(int record)
{
    return QStringLiteral("四川") + QString::fromUtf8(kGbkPlaces[(record - 1) % 10]);
}

QString fromGbk(const QByteArray& bytes)
{
    return QStringDecoder("GB18030").decode(bytes);
}

} // namespace

void serveBusyPages(LoopbackServer& server)
{
    server.setResponse(QStringLiteral("/busy_poll"), json("{\"count\":3}"));
    server.setResponse(QStringLiteral("/busy_longpoll"), HttpResponse{200, {{"Content-Type", "text/plain"}}, "tick"});
    server.delay(QStringLiteral("/busy_longpoll"), kBusyLongPollMs);
    server.setResponse(QStringLiteral("/busy_check"), json("{\"ok\":true}"));
    server.delay(QStringLiteral("/busy_check"), kBusyCheckMs);
    server.setResponse(QStringLiteral("/busy_json"), json("{\"ok\":true}"));
    server.setResponse(QStringLiteral("/busy_post"), answerPage());
    server.setResponse(QStringLiteral("/busy_slow"), answerPage());
    server.delay(QStringLiteral("/busy_slow"), kBusySlowAnswerMs);
    server.setResponse(QStringLiteral("/busy_handler"), json("{\"ok\":true}"));
    server.setResponse(QStringLiteral("/busy_ashx"), json("{\"ok\":true}"));
    server.setResponse(QStringLiteral("/busy_jsonp"),
                       HttpResponse{200, {{"Content-Type", "application/javascript"}}, "saved({\"ok\":true});"});
    server.setResponse(QStringLiteral("/busy_204"), HttpResponse{204, {}, {}});
    server.setResponse(QStringLiteral("/busy_download"),
                       HttpResponse{200,
                                    {{"Content-Type", "application/octet-stream"},
                                     {"Content-Disposition", "attachment; filename=\"receipt.txt\""}},
                                    "received"});
    server.setResponse(QStringLiteral("/busy_cities"),
                       json("{\"p1\":[\"c11|成都\",\"c12|绵阳\"],\"p2\":[\"c21|广州\",\"c22|深圳\"]}"));
    // The list's body comes a while after the head of its answer, as from a busy server: the
    // page has its list only once it has read the body.
    server.delayBody(QStringLiteral("/busy_cities"), 300);
    // The GBK page says its encoding in its header, as such servers do (the fixture files are
    // served as UTF-8).
    QFile gbkPage(QStringLiteral(FFILL_FIXTURES_DIR "/busy_gbk.html"));
    gbkPage.open(QIODevice::ReadOnly);
    server.setResponse(QStringLiteral("/busy_gbk.html"),
                       HttpResponse{200, {{"Content-Type", "text/html; charset=gbk"}}, gbkPage.readAll()});
    server.setResponse(QStringLiteral("/busy_gbk"), answerPage());
    server.setResponse(QStringLiteral("/busy_track"), HttpResponse{204, {}, {}});
    // A page that posts to its own address: the busy form, and JSON for a post.
    QFile selfPage(QStringLiteral(FFILL_FIXTURES_DIR "/busy_form.html"));
    selfPage.open(QIODevice::ReadOnly);
    const QByteArray selfHtml = selfPage.readAll();
    server.setHandler(QStringLiteral("/busy_self"), [selfHtml](const HttpRequest& r) {
        if (r.method == "POST")
            return json("{\"ok\":true}");
        return HttpResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, selfHtml};
    });
    server.setHandler(QStringLiteral("/busy_registered"), [](const HttpRequest& r) {
        return json(r.field(QStringLiteral("phone")) == phoneOf(kBusyRegisteredRecord) ? "{\"known\":true}"
                                                                                       : "{\"known\":false}");
    });
}

QList<CellInput> busyRecords(int count, int withoutPhone)
{
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "电话"), textCell(1, 3, "省"), textCell(1, 4, "市")};
    for (int i = 1; i <= count; ++i) {
        const City c = cityOf(i);
        cells << textCell(i + 1, 1, QStringLiteral("忙%1").arg(i)) << textCell(i + 1, 3, c.province)
              << textCell(i + 1, 4, c.city);
        if (i != withoutPhone)
            cells << textCell(i + 1, 2, phoneOf(i));
    }
    return cells;
}

QStringList busyPosts(int count, int withoutPhone)
{
    QStringList out;
    for (int i = 1; i <= count; ++i) {
        const City c = cityOf(i);
        out << QStringLiteral("忙%1|%2|%3|%4")
                   .arg(i)
                   .arg(i == withoutPhone ? QString() : phoneOf(i), c.provinceValue, c.cityValue);
    }
    return out;
}

QStringList busyScript()
{
    return {QStringLiteral("列表项\tid\tprovince\t\t3\t\t\t\t0\t"), QStringLiteral("列表项\tid\tcity\t\t4\t\t\t\t1\t"),
            QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"), QStringLiteral("文本域\tid\tphone\t\t2\t\t\t\t1\t"),
            QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")};
}

QList<CellInput> gbkRecords(int count)
{
    QList<CellInput> cells = {textCell(1, 1, "姓名"), textCell(1, 2, "地址")};
    for (int i = 1; i <= count; ++i)
        cells << textCell(i + 1, 1, gbkName(i)) << textCell(i + 1, 2, gbkPlace(i));
    return cells;
}

QStringList gbkScript()
{
    return {QStringLiteral("文本域\tid\tname\t\t1\t\t\t\t0\t"), QStringLiteral("文本域\tid\taddr\t\t2\t\t\t\t0\t"),
            QStringLiteral("提交/登录\tid\tsend\t\t\t\t\t\t0\t")};
}

QStringList gbkPosts(int count, bool withFile)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << gbkName(i) + QLatin1Char('|') + gbkPlace(i) + (withFile ? QStringLiteral("|receipt.txt") : QString());
    return out;
}

QStringList gbkPostsTo(const LoopbackServer& server, const QString& path)
{
    QStringList out;
    for (const HttpRequest& r : server.requestsTo(path)) {
        QStringList post;
        const QList<FormPart> parts = r.multipartParts();
        if (parts.isEmpty()) {
            for (const QByteArray& pair : r.body.split('&')) {
                QByteArray value = pair.mid(pair.indexOf('=') + 1);
                value.replace('+', ' ');
                post << fromGbk(QByteArray::fromPercentEncoding(value));
            }
        } else {
            for (const FormPart& part : parts)
                post << (part.fileName.isEmpty() ? fromGbk(part.data) : part.fileName);
        }
        out << post.join(QLatin1Char('|'));
    }
    return out;
}

QStringList postsTo(const LoopbackServer& server, const QString& path, bool keptOnly)
{
    QStringList out;
    for (const HttpRequest& r : keptOnly ? server.keptRequestsTo(path) : server.requestsTo(path)) {
        // A JSON body, the fields as JSON in the form field "data", or form fields.
        QJsonObject o = QJsonDocument::fromJson(r.body).object();
        if (o.isEmpty())
            o = QJsonDocument::fromJson(r.field(QStringLiteral("data")).toUtf8()).object();
        const auto field = [&](const QString& name) { return o.isEmpty() ? r.field(name) : o.value(name).toString(); };
        // A request of the page's own that carries no record (a look-up of the same handler).
        if (field("name").isEmpty() && field("phone").isEmpty())
            continue;
        out << QStringList{field("name"), field("phone"), field("province"), field("city")}.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace ffill::test
