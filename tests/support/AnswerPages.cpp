#include "support/AnswerPages.h"

#include <memory>

#include <QSet>
#include <QUrlQuery>

namespace ffill::test {

namespace {

struct Model {
    const char* name;
    // How an accepted post is answered: a redirect status (0: the form again, emptied, with a
    // success message), and whether a refused one gets the sent values back.
    int redirect;
    bool valuesBack;
    // The refusal's markup around its message.
    const char* refusal;
};

const Model kModels[] = {
    {"django", 302, true,
     "<p class=\"errornote\">Please correct the error below.</p>"
     "<ul class=\"errorlist\"><li>%1</li></ul>"},
    {"wiki", 0, false, "<div class=\"error\">%1</div>"},
    {"rails", 303, true, "<div id=\"errorExplanation\"><ul><li>%1</li></ul></div>"},
    {"blog", 302, true, "<div id=\"message\" class=\"error notice\"><p><strong>Error:</strong> %1</p></div>"},
    {"always", 0, false, "<div class=\"error\">%1</div>"},
    {"inplace", 0, false, "<div class=\"error\">%1</div>"},
};

const Model& modelOf(const QString& name)
{
    for (const Model& m : kModels) {
        if (name == QLatin1String(m.name))
            return m;
    }
    return kModels[0];
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The form page of `model`, with `banner` above the form and the fields' values.
QString formPage(const Model& model, const QString& banner, const QString& login, const QString& name)
{
    const QString self = kAnswerFormPath + QStringLiteral("?model=") + QLatin1String(model.name);
    QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>add user</title></head><body>"
                                  "<h1>Add user</h1>");
    if (QLatin1String(model.name) == QLatin1String("always"))
        page += QStringLiteral("<div class=\"alert alert-danger\" role=\"alert\">Fields marked * are required</div>"
                               "<div class=\"error\" style=\"display:none\">Invalid login</div>");
    page += QStringLiteral("<div id=\"result\">%1</div>").arg(banner);
    page += QStringLiteral("<form id=\"f\" method=\"post\" action=\"%1\">"
                           "<label for=\"login\">Login *</label><input type=\"text\" id=\"login\" name=\"login\" value=\"%2\">"
                           "<label for=\"name\">Name</label><input type=\"text\" id=\"name\" name=\"name\" value=\"%3\">"
                           "<input type=\"submit\" id=\"save\" name=\"save\" value=\"Save\"></form>")
                .arg(escaped(self), escaped(login), escaped(name));
    if (QLatin1String(model.name) == QLatin1String("inplace")) {
        // The post goes by fetch and its answer (a piece of the page) is shown above the form.
        page += QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch(form.action, {method: 'POST', body: new URLSearchParams(new FormData(form))})"
            ".then(function (r) { return r.text(); }).then(function (t) {"
            "document.getElementById('result').innerHTML = t; form.reset(); });});</script>");
    }
    return page + QStringLiteral("</body></html>");
}

HttpResponse redirectTo(int status, const QString& path)
{
    HttpResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), path.toUtf8()));
    return r;
}

struct SiteState {
    QSet<QString> logins;
};

} // namespace

QString answerRefusal(const QString& model)
{
    if (model == QLatin1String("django"))
        return QStringLiteral("A user with that username already exists.");
    if (model == QLatin1String("blog"))
        return QStringLiteral("This username is already registered. Please choose another one.");
    if (model == QLatin1String("wiki"))
        return QStringLiteral("Username already exists");
    return QStringLiteral("Login has already been taken");
}

void serveAnswerPages(LoopbackServer& server, const QStringList& taken)
{
    auto state = std::make_shared<SiteState>();
    for (const QString& login : taken)
        state->logins.insert(login);
    server.setHandler(kAnswerFormPath, [state](const HttpRequest& request) {
        const QString name = QUrlQuery(request.query).queryItemValue(QStringLiteral("model"));
        const Model& model = modelOf(name);
        if (request.method != "POST")
            return HttpResponse::html(formPage(model, QString(), QString(), QString()));
        const QString login = request.field(QStringLiteral("login"));
        const QString person = request.field(QStringLiteral("name"));
        const bool inPlace = name == QLatin1String("inplace");
        if (state->logins.contains(login) && name != QLatin1String("always")) {
            const QString refusal = QString::fromUtf8(model.refusal).arg(escaped(answerRefusal(name)));
            if (inPlace)
                return HttpResponse::html(refusal);
            return HttpResponse::html(formPage(model, refusal, model.valuesBack ? login : QString(),
                                               model.valuesBack ? person : QString()));
        }
        state->logins.insert(login);
        const QString saved = QStringLiteral("<div class=\"success\" role=\"alert\">User %1 added</div>").arg(escaped(login));
        if (inPlace)
            return HttpResponse::html(saved);
        if (model.redirect)
            return redirectTo(model.redirect, QStringLiteral("/answer_users?login=") + login);
        return HttpResponse::html(formPage(model, saved, QString(), QString()));
    });
    server.setHandler(QStringLiteral("/answer_users"), [](const HttpRequest&) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>users</title>"
                                                 "</head><body><p class=\"success\">Saved.</p><table><tr><td>users</td>"
                                                 "</tr></table></body></html>"));
    });
    server.setHandler(QStringLiteral("/answer_framed"), [](const HttpRequest& request) {
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>framed</title>"
                                                 "</head><body><p>Users</p><iframe src=\"%1?%2\" width=\"800\" "
                                                 "height=\"500\"></iframe></body></html>")
                                      .arg(kAnswerFormPath, escaped(request.query)));
    });
}

QList<CellInput> answerRecords(int count, const QHash<int, int>& repeats)
{
    const QStringList names = answerLogins(count, repeats);
    QList<CellInput> cells = {textCell(1, 1, QStringLiteral("登录名")), textCell(1, 2, QStringLiteral("姓名"))};
    for (int i = 1; i <= count; ++i)
        cells << textCell(i + 1, 1, names[i - 1]) << textCell(i + 1, 2, QStringLiteral("用户%1").arg(i));
    return cells;
}

QStringList answerLogins(int count, const QHash<int, int>& repeats)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("user%1").arg(repeats.value(i, i));
    return out;
}

QStringList answerScript()
{
    return {QStringLiteral("文本域\tid\tlogin\t\t1\t\t\t\t0\t"), QStringLiteral("文本域\tid\tname\t\t2\t\t\t\t1\t"),
            QStringLiteral("提交/登录\tid\tsave\t\t\t\t\t\t0\t")};
}

QStringList postedLogins(const LoopbackServer& server)
{
    QStringList out;
    for (const HttpRequest& r : server.requestsTo(kAnswerFormPath)) {
        if (r.method == "POST")
            out << r.field(QStringLiteral("login"));
    }
    return out;
}

} // namespace ffill::test
