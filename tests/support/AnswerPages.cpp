#include "support/AnswerPages.h"

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringEncoder>
#include <QUrlQuery>

namespace ffill::test {

namespace {

const QString kThanks = answerThanks();

struct Model {
    const char* name;
    // How an accepted post is answered: a redirect status (0: the form again, emptied, with
    // the model's success message), and whether a refused one gets the sent values back.
    int redirect;
    bool valuesBack;
    // The refusal's markup around its message, and the status it is answered with.
    const char* refusal;
    int refusedStatus = 200;
    // The success message on the form given back ("%1": the login); empty for the default.
    const char* saved = "";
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
    {"rails7", 303, true,
     "<div id=\"error_explanation\"><h2>1 error prohibited this user from being saved:</h2><ul><li>%1</li></ul></div>",
     422},
    {"laravel", 302, false, "<div class=\"alert alert-danger\" role=\"alert\">%1</div>"},
    {"php", 0, false, ""},
    {"layui", 0, false, ""},
    {"check", 302, false, "<div class=\"alert alert-danger\">%1</div>"},
    {"counter", 0, false, "", 200, ""},
    {"toast", 0, false, "", 200,
     "<div class=\"toast show\" role=\"alert\" aria-live=\"assertive\"><div class=\"toast-body\">保存成功：%1</div></div>"},
    {"info", 0, false, "", 200, "<div class=\"alert alert-info\" role=\"alert\">已保存：%1</div>"},
    {"phpthanks", 0, false, ""},
    {"phphref", 0, false, ""},
    {"aspnet", 0, true, "<span id=\"lblMsg\" style=\"color:Red;\">%1</span>", 200,
     "<span id=\"lblMsg\" style=\"color:Green;\">保存成功：%1</span>"},
    {"font", 302, true, "<font color=red>%1</font>"},
    {"warning", 0, false, "<div class=\"alert alert-warning\" role=\"alert\">%1</div>", 200,
     "<div class=\"alert alert-success\" role=\"alert\">保存成功：%1</div>"},
    {"zabbix", 0, false, ""},
    {"checkalert", 302, false, ""},
    {"redname", 0, false, "", 200, "<p>登记成功：<b class=\"text-danger\">%1</b>，请勿重复登记。</p>"},
    {"validate", 302, false, ""},
    {"pma", 0, true, "<div class=\"alert alert-danger\" role=\"alert\"><h1>错误</h1><p>%1</p></div>"},
    {"rt", 0, true,
     "<div class=\"results\" style=\"background:#ffffe0;color:#000\"><div class=\"titlebox\"><div class=\"titlebox-title\">"
     "<span class=\"left\">Results</span></div><div class=\"titlebox-content\"><ul class=\"action-results\"><li>%1</li>"
     "</ul></div></div></div>",
     200,
     "<div class=\"results\" style=\"background:#ffffe0;color:#000\"><div class=\"titlebox\"><div class=\"titlebox-title\">"
     "<span class=\"left\">Results</span></div><div class=\"titlebox-content\"><ul class=\"action-results\"><li>User created"
     "</li></ul></div></div></div>"},
    {"aspnetplain", 0, true, "<span id=\"lblMsg\">%1</span>", 200, "<span id=\"lblMsg\">保存成功</span>"},
    {"phpdup", 0, false, ""},
    {"phpfull", 0, false, ""},
    {"elementui", 0, false, ""},
    {"elinfo", 0, false, ""},
    {"antd", 0, false, ""},
    {"naive", 0, false, ""},
    {"layuimsg", 0, false, ""},
    {"layuicry", 0, false, ""},
    {"jqvalidate", 0, false, ""},
    {"jsonp", 0, false, ""},
    {"icinga", 0, false, "<ul class=\"errors\"><li>%1</li></ul>"},
};

bool is(const Model& model, const char* name)
{
    return QLatin1String(model.name) == QLatin1String(name);
}

// The models whose form is a page of a front-end library that posts by script and shows the
// JSON answer, and that page (the fixture).
const struct {
    const char* model;
    const char* page;
} kLibraryPages[] = {
    {"elementui", "/answer_element_ui.html"}, {"elinfo", "/answer_element_ui.html?how=info"},
    {"antd", "/answer_antd.html"},           {"naive", "/answer_naive.html"},
    {"layuimsg", "/answer_layui.html"},      {"layuicry", "/answer_layui.html?icon=5"},
    {"jqvalidate", "/answer_validate.html"},     {"jsonp", "/answer_jsonp.html"},
};

// The library page of `model`; nullptr for a model whose form is the generic one.
const char* libraryPage(const QString& model)
{
    for (const auto& p : kLibraryPages) {
        if (model == QLatin1String(p.model))
            return p.page;
    }
    return nullptr;
}

// A model whose page reads the answer {code, msg}: a library page's, or layui's form.
bool answersCodeAndMessage(const Model& model)
{
    return is(model, "layui") || (libraryPage(QLatin1String(model.name)) && !is(model, "jqvalidate"));
}

const Model& modelOf(const QString& name)
{
    for (const Model& m : kModels) {
        if (name == QLatin1String(m.name))
            return m;
    }
    return kModels[0];
}

// Models that take every post, a login they have already too.
bool neverRefuses(const Model& model)
{
    return is(model, "always") || is(model, "counter") || is(model, "toast") || is(model, "info") ||
           is(model, "redname") || is(model, "validate");
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString selfAddress(const Model& model)
{
    return kAnswerFormPath + QStringLiteral("?model=") + QLatin1String(model.name);
}

// The scripts of the models whose form a script sends.
QString formScript(const Model& model)
{
    if (is(model, "inplace")) {
        // The post goes by fetch and its answer (a piece of the page) is shown above the form.
        return QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch(form.action, {method: 'POST', body: new URLSearchParams(new FormData(form))})"
            ".then(function (r) { return r.text(); }).then(function (t) {"
            "document.getElementById('result').innerHTML = t; form.reset(); });});</script>");
    }
    if (is(model, "icinga")) {
        // The post goes by fetch and its answer (a piece of the page) takes the form's place.
        return QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch(form.action, {method: 'POST', body: new URLSearchParams(new FormData(form))})"
            ".then(function (r) { return r.text(); }).then(function (t) {"
            "var answer = document.createElement('div'); answer.innerHTML = t; form.replaceWith(answer); });});"
            "</script>");
    }
    if (is(model, "layui")) {
        // The post goes by XMLHttpRequest; its answer {code, msg} is shown as a message box of
        // its own for three seconds, its icon marked "error" or "ok".
        return QStringLiteral(
            "<script>function msg(text, ok) { var box = document.createElement('div');"
            "box.className = 'layui-layer layui-layer-dialog layui-layer-msg';"
            "box.innerHTML = '<div class=\"layui-layer-content layui-layer-padding\"><i class=\"layui-icon ' +"
            "(ok ? 'layui-icon-ok' : 'layui-icon-error') + '\" style=\"display:inline-block;width:16px;height:16px\">"
            "</i>' + text + '</div>'; document.body.appendChild(box);"
            "setTimeout(function () { box.remove(); }, 3000); }"
            "document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target, x = new XMLHttpRequest();"
            "x.open('POST', form.getAttribute('action'));"
            "x.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded; charset=UTF-8');"
            "x.onload = function () { var a = JSON.parse(x.responseText); msg(a.msg, a.code === 0);"
            "if (a.code === 0) form.reset(); };"
            "x.send(new URLSearchParams(new FormData(form)).toString());});</script>");
    }
    if (is(model, "zabbix")) {
        // The post goes by fetch; the JSON answer is shown above the form in a box of its own,
        // "msg-bad" with an error ARIA label when refused, "msg-good" when accepted.
        return QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch(form.action, {method: 'POST', headers: {'Content-Type': "
            "'application/x-www-form-urlencoded; charset=UTF-8'},"
            "body: new URLSearchParams(new FormData(form)).toString()})"
            ".then(function (r) { return r.json(); }).then(function (a) {"
            "var result = document.getElementById('result'); result.textContent = '';"
            "var box = document.createElement('output'); box.style.display = 'block';"
            "if (a.error) { box.className = 'msg-bad'; box.setAttribute('role', 'contentinfo');"
            "box.setAttribute('aria-label', 'Error message');"
            "box.innerHTML = '<span></span><div class=\"msg-details\"><ul></ul></div>';"
            "box.firstChild.textContent = a.error.title; a.error.messages.forEach(function (m) {"
            "var li = document.createElement('li'); li.textContent = m; box.querySelector('ul').appendChild(li); });"
            "} else { box.className = 'msg-good'; box.setAttribute('aria-label', 'Success message');"
            "box.textContent = a.success.title; form.reset(); }"
            "result.appendChild(box); });});</script>");
    }
    if (is(model, "checkalert")) {
        // The page asks whether the person is known (the login and the name in the address),
        // refuses a person known by alert() and stays; any other is posted.
        return QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch('/answer_check?login=' + encodeURIComponent(form.login.value) + '&name=' +"
            "encodeURIComponent(form.elements['name'].value)).then(function (r) { return r.json(); })"
            ".then(function (a) { if (a.known) alert('%1'); else form.submit(); });});</script>")
            .arg(answerRefusal(QStringLiteral("checkalert")));
    }
    if (is(model, "validate")) {
        // A validation plugin's way: the login is checked as the user leaves the field, and a
        // login too long gets its note after the field; a click with the note shown posts
        // nothing.
        return QStringLiteral(
            "<script>var login = document.getElementById('login');"
            "function check() { var note = document.getElementById('login-error');"
            "if (login.value.length <= 5) { if (note) note.remove(); return true; }"
            "if (!note) { note = document.createElement('label'); note.id = 'login-error'; note.className = 'error';"
            "note.htmlFor = 'login'; note.textContent = '%1'; login.after(note); } return false; }"
            "login.addEventListener('focusout', check); login.addEventListener('change', check);"
            "document.getElementById('f').addEventListener('submit', function (e) {"
            "if (document.getElementById('login-error')) e.preventDefault(); });</script>")
            .arg(answerRefusal(QStringLiteral("validate")));
    }
    if (is(model, "check")) {
        // The page asks whether the person is known (the login and the name in the address),
        // and refuses in place a person known; any other is posted.
        return QStringLiteral(
            "<script>document.getElementById('f').addEventListener('submit', function (e) {"
            "e.preventDefault(); var form = e.target;"
            "fetch('/answer_check?login=' + encodeURIComponent(form.login.value) + '&name=' +"
            "encodeURIComponent(form.elements['name'].value)).then(function (r) { return r.json(); })"
            ".then(function (a) { if (a.known) document.getElementById('result').innerHTML = %1;"
            "else form.submit(); });});</script>")
            .arg(QStringLiteral("'<div class=\"alert alert-danger\">%1</div>'").arg(answerRefusal(QStringLiteral("check"))));
    }
    return QString();
}

// The form page of `model`, with `banner` above the form and the fields' values. The rails
// model marks the label of a login it refused as an error, as some of its applications do.
QString formPage(const Model& model, const QString& banner, const QString& login, const QString& name, int saved = 0)
{
    const QString loginLabel = is(model, "rails") && !login.isEmpty()
                                   ? QStringLiteral("<label for=\"login\" class=\"error\">Login <span class=\"required\">*</span></label>")
                                   : QStringLiteral("<label for=\"login\">Login *</label>");
    QString page = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"%1\"><title>add user</title></head><body>"
                                  "<h1>Add user</h1>")
                       .arg(is(model, "layui") ? QStringLiteral("gbk") : QStringLiteral("utf-8"));
    if (is(model, "always"))
        page += QStringLiteral("<div class=\"alert alert-danger\" role=\"alert\">Fields marked * are required</div>"
                               "<div class=\"error\" style=\"display:none\">Invalid login</div>");
    if (is(model, "counter"))
        page += QStringLiteral("<p>今日已录入 <span class=\"text-danger\">%1</span> 人</p>").arg(saved);
    page += QStringLiteral("<div id=\"result\">%1</div>").arg(banner);
    page += QStringLiteral("<form id=\"f\" method=\"post\" action=\"%1\">"
                           "%4<input type=\"text\" id=\"login\" name=\"login\" value=\"%2\">"
                           "<label for=\"name\">Name</label><input type=\"text\" id=\"name\" name=\"name\" value=\"%3\">"
                           "<input type=\"submit\" id=\"save\" name=\"save\" value=\"Save\"></form>")
                .arg(escaped(selfAddress(model)), escaped(login), escaped(name), loginLabel);
    return page + formScript(model) + QStringLiteral("</body></html>");
}

HttpResponse redirectTo(int status, const QString& path)
{
    HttpResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), path.toUtf8()));
    return r;
}

HttpResponse json(const QString& text)
{
    return HttpResponse{200, {{"Content-Type", "application/json"}}, text.toUtf8()};
}

// A page served in GBK, as the server's header says.
HttpResponse gbkHtml(const QString& text)
{
    QStringEncoder gbk("GB18030");
    return HttpResponse{200, {{"Content-Type", "text/html; charset=gbk"}}, gbk.encode(text)};
}

struct SiteState {
    QSet<QString> logins;
    // The message a redirect back to the form shows once (a session's flash).
    QString flash;
};

HttpResponse refused(const Model& model, const QString& login, const QString& person)
{
    const QString message = answerRefusal(QLatin1String(model.name));
    if (is(model, "php") || is(model, "phpthanks"))
        return HttpResponse::html(QStringLiteral("<script>alert('%1');history.back();</script>").arg(message));
    if (is(model, "phphref") || is(model, "phpdup") || is(model, "phpfull"))
        return HttpResponse::html(
            QStringLiteral("<script>alert('%1');location.href='%2';</script>").arg(message, selfAddress(model)));
    if (is(model, "jqvalidate"))
        return json(QStringLiteral("{\"success\":false,\"errors\":{\"login\":\"%1\"}}").arg(message));
    if (answersCodeAndMessage(model))
        return json(QStringLiteral("{\"code\":1,\"msg\":\"%1\"}").arg(message));
    if (is(model, "zabbix")) {
        const QJsonObject error{{"title", "Cannot add host"},
                                {"messages", QJsonArray{QStringLiteral("Host with the same name \"%1\" already exists.").arg(login)}}};
        return json(QString::fromUtf8(QJsonDocument(QJsonObject{{"error", error}}).toJson(QJsonDocument::Compact)));
    }
    const QString markup =
        QString::fromUtf8(model.refusal).arg(escaped(is(model, "pma") ? message.arg(login) : message));
    if (is(model, "inplace") || is(model, "icinga"))
        return HttpResponse::html(markup);
    return HttpResponse::html(formPage(model, markup, model.valuesBack ? login : QString(),
                                       model.valuesBack ? person : QString()),
                              model.refusedStatus);
}

// phpMyAdmin's answer to an insert: its success line, then the query it ran, coloured by its
// syntax (the string literals red).
QString insertedQuery(const QString& login, const QString& person)
{
    const auto word = [](const char* w) {
        return QStringLiteral("<span class=\"syntax_alpha syntax_alpha_reservedWord\">%1</span>").arg(QLatin1String(w));
    };
    const auto quoted = [](const QString& kind, const QString& text) {
        return QStringLiteral("<span class=\"syntax_quote syntax_quote_%1\">%2</span>").arg(kind, escaped(text));
    };
    return QStringLiteral("<style>.syntax_quote_single{color:#c00}.syntax_alpha_reservedWord{color:#909}</style>"
                          "<div class=\"alert alert-success\" role=\"alert\"><img src=\"data:,\" class=\"icon ic_s_success\" "
                          "alt=\"\"> 1 row inserted.</div><div class=\"sqlOuter\"><code class=\"sql\"><span class=\"syntax\">"
                          "%1 %2 %3 (%4, %5) %6 (%7, %8)</span></code></div>")
        .arg(word("INSERT"), word("INTO"), quoted("backtick", "`users`"), quoted("backtick", "`login`"),
             quoted("backtick", "`name`"), word("VALUES"), quoted("single", "'" + login + "'"),
             quoted("single", "'" + person + "'"));
}

// Icinga Web's answer to an added user: the list of users, whose filter carries the note of its
// self-submitting select for screen readers only (clipped to nothing), its id marked a warning.
QString listOfUsers(const QString& login)
{
    return QStringLiteral("<style>.sr-only{position:absolute;width:1px;height:1px;padding:0;margin:-1px;overflow:hidden;"
                          "clip:rect(0,0,0,0);white-space:nowrap;border:0}</style><form class=\"icinga-controls\">"
                          "<span id=\"autosubmit_warning_backend\" class=\"sr-only\">This page will be automatically "
                          "updated upon change of the value</span><label for=\"backend\">User Backend</label>"
                          "<select id=\"backend\" name=\"backend\" aria-describedby=\"autosubmit_warning_backend\">"
                          "<option>icingaweb2</option></select></form><table><tr><th>Username</th></tr><tr><td>%1</td>"
                          "</tr></table>")
        .arg(escaped(login));
}

HttpResponse accepted(const Model& model, const QString& login, const QString& person, int savedCount)
{
    if (is(model, "php"))
        return HttpResponse::html(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ok</title>"
                                                 "</head><body><h1>保存成功</h1><a href=\"%1\">继续登记</a></body></html>")
                                      .arg(escaped(selfAddress(model))));
    if (is(model, "phpthanks"))
        return HttpResponse::html(QStringLiteral("<script>alert('%1');history.back();</script>").arg(kThanks));
    if (is(model, "phphref") || is(model, "phpdup") || is(model, "phpfull"))
        return HttpResponse::html(
            QStringLiteral("<script>alert('%1');location.href='%2';</script>").arg(kThanks, selfAddress(model)));
    if (is(model, "jqvalidate"))
        return json(QStringLiteral("{\"success\":true}"));
    if (answersCodeAndMessage(model))
        return json(QStringLiteral("{\"code\":0,\"msg\":\"保存成功\"}"));
    if (is(model, "pma"))
        return HttpResponse::html(formPage(model, insertedQuery(login, person), QString(), QString()));
    if (is(model, "zabbix"))
        return json(QStringLiteral("{\"success\":{\"title\":\"Host added\"}}"));
    if (is(model, "icinga"))
        return HttpResponse::html(listOfUsers(login));
    QString saved = QStringLiteral("<div class=\"success\" role=\"alert\">User %1 added</div>").arg(escaped(login));
    if (*model.saved)
        saved = QString::fromUtf8(model.saved).arg(escaped(person));
    if (is(model, "counter"))
        saved.clear();
    if (is(model, "inplace"))
        return HttpResponse::html(saved);
    if (model.redirect)
        return redirectTo(model.redirect, QStringLiteral("/answer_users?login=") + login);
    return HttpResponse::html(formPage(model, saved, QString(), QString(), int(savedCount)));
}

} // namespace

QString answerThanks()
{
    return QStringLiteral("提交成功，感谢您的登记！");
}

QString answerRefusal(const QString& model)
{
    if (model == QLatin1String("django"))
        return QStringLiteral("A user with that username already exists.");
    if (model == QLatin1String("blog"))
        return QStringLiteral("This username is already registered. Please choose another one.");
    if (model == QLatin1String("wiki"))
        return QStringLiteral("Username already exists");
    if (model == QLatin1String("laravel") || model == QLatin1String("php") || model == QLatin1String("phpthanks") ||
        model == QLatin1String("warning"))
        return QStringLiteral("该登录名已被注册，请勿重复登记");
    if (model == QLatin1String("phphref") || model == QLatin1String("aspnet") || model == QLatin1String("font") ||
        model == QLatin1String("aspnetplain"))
        return QStringLiteral("该手机号已被注册，请勿重复登记");
    if (model == QLatin1String("zabbix"))
        return QStringLiteral("Cannot add host Host with the same name \"%1\" already exists.");
    if (model == QLatin1String("validate"))
        return QStringLiteral("登录名最多5个字符");
    if (model == QLatin1String("layui"))
        return QStringLiteral("登录名已存在");
    if (model == QLatin1String("pma"))
        return QStringLiteral("#1062 - Duplicate entry '%1' for key 'login'");
    if (model == QLatin1String("rt"))
        return QStringLiteral("User could not be created: Name in use");
    if (model == QLatin1String("phpdup"))
        return QStringLiteral("该手机号码已登记！");
    if (model == QLatin1String("phpfull"))
        return QStringLiteral("该岗位报名人数已满");
    if (model == QLatin1String("elinfo") || model == QLatin1String("layuimsg") || model == QLatin1String("layuicry") ||
        model == QLatin1String("jsonp"))
        return QStringLiteral("该手机号已被注册");
    if (model == QLatin1String("elementui") || model == QLatin1String("antd") || model == QLatin1String("naive") ||
        model == QLatin1String("jqvalidate"))
        return QStringLiteral("该手机号已登记");
    if (model == QLatin1String("check") || model == QLatin1String("checkalert"))
        return QStringLiteral("该人员已登记，请勿重复提交");
    if (model == QLatin1String("icinga"))
        return QStringLiteral("Failed to add user: the user name is in use");
    return QStringLiteral("Login has already been taken");
}

void serveAnswerPages(LoopbackServer& server, const QStringList& taken)
{
    auto state = std::make_shared<SiteState>();
    for (const QString& login : taken)
        state->logins.insert(login);
    server.setHandler(kAnswerFormPath, [state](const HttpRequest& request) {
        const QUrlQuery query(request.query);
        const Model& model = modelOf(query.queryItemValue(QStringLiteral("model")));
        const QString callback = query.queryItemValue(QStringLiteral("callback"));
        if (request.method != "POST" && !callback.isEmpty()) {
            // A JSONP request: the record in the address, the answer a call of the page's function.
            const QString login = query.queryItemValue(QStringLiteral("login"), QUrl::FullyDecoded);
            const QString person = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
            const bool refuse = state->logins.contains(login);
            if (!refuse)
                state->logins.insert(login);
            const QString answer = refuse ? QStringLiteral("{\"code\":1,\"msg\":\"%1\"}").arg(answerRefusal(QStringLiteral("jsonp")))
                                          : QStringLiteral("{\"code\":0,\"msg\":\"保存成功：%1\"}").arg(person);
            return HttpResponse{200, {{"Content-Type", "application/javascript; charset=utf-8"}},
                                (callback + QLatin1Char('(') + answer + QStringLiteral(");")).toUtf8()};
        }
        if (request.method != "POST") {
            // Laravel's redirect back shows the session's flash once.
            const QString banner = is(model, "laravel") ? std::exchange(state->flash, QString()) : QString();
            const QString page = formPage(model, banner, QString(), QString(), int(state->logins.size()));
            return is(model, "layui") ? gbkHtml(page) : HttpResponse::html(page);
        }
        const QString login = request.field(QStringLiteral("login"));
        const QString person = request.field(QStringLiteral("name"));
        const bool refuse = state->logins.contains(login) && !neverRefuses(model);
        if (is(model, "laravel")) {
            state->flash = refuse ? QString::fromUtf8(model.refusal).arg(escaped(answerRefusal(QStringLiteral("laravel"))))
                                  : QStringLiteral("<div class=\"alert alert-success\" role=\"alert\">保存成功</div>");
            if (!refuse)
                state->logins.insert(login);
            return redirectTo(302, selfAddress(model));
        }
        if (refuse)
            return refused(model, login, person);
        state->logins.insert(login);
        return accepted(model, login, person, int(state->logins.size()));
    });
    server.setHandler(QStringLiteral("/answer_check"), [state](const HttpRequest& request) {
        const bool known = state->logins.contains(QUrlQuery(request.query).queryItemValue(QStringLiteral("login")));
        return json(known ? QStringLiteral("{\"known\":true}") : QStringLiteral("{\"known\":false}"));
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

QString answerFormOf(const QString& model)
{
    if (const char* page = libraryPage(model))
        return QString::fromUtf8(page);
    return kAnswerFormPath + QStringLiteral("?model=") + model;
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
        const QString sentInAddress = QUrlQuery(r.query).queryItemValue(QStringLiteral("login"), QUrl::FullyDecoded);
        if (r.method == "POST")
            out << r.field(QStringLiteral("login"));
        else if (!sentInAddress.isEmpty())
            out << sentInAddress;
    }
    return out;
}

bool answersWithJson(const QString& model)
{
    return libraryPage(model) || model == QLatin1String("layui") || model == QLatin1String("zabbix");
}

} // namespace ffill::test
