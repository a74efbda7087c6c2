#pragma once
// A sign-up form served as several web applications answer it, one model per address
// ("/answer_form?model=..."), with the server keeping the logins it accepted and refusing a
// login it has already:
//   django   refused: 200, the form again with the sent values, <p class="errornote"> and
//            <ul class="errorlist">; accepted: 302 to the list of users
//   wiki     refused: 200, the form emptied with <div class="error">; accepted: 200, the form
//            emptied with <div class="success" role="alert">
//   rails    refused: 200, the form again with the sent values, <div id="errorExplanation"> and
//            the login's label marked class="error";
//            accepted: 303 to the new user's page
//   rails7   the same (its label unmarked), refused with 422 and <div id="error_explanation">
//   blog     refused: 200, the form again with the sent values and <div id="message"
//            class="error notice">; accepted: 302 to the list of users
//   laravel  every post redirected (302) back to the form, which shows the session's flash
//            once: <div class="alert alert-danger" role="alert"> when refused, "alert-success"
//            when accepted
//   php      refused: a page that says so by alert() and goes back (history.back());
//            accepted: a page "保存成功" that is not the form
//   layui    a GBK page whose script posts the form by XMLHttpRequest; the answer {code, msg}
//            is shown as a message box of its own, its empty icon marked "layui-icon-error"
//            when refused ("layui-icon-ok" when accepted)
//   check    the page first asks /answer_check with the login and the name; a known person is
//            refused in place (<div class="alert alert-danger">, nothing posted), any other
//            posted; accepted: 302 to the list of users
//   inplace  the form posts by fetch and shows the answer in place: the refusal with
//            <div class="error">, the acceptance with <div class="success">
//   always   never refuses: answers as the wiki does, and its form always shows a visible
//            error-marked element and a hidden one
//   counter  never refuses: the form again, its header "今日已录入 <span class="text-danger">N
//            </span> 人" counting the saved logins
//   toast    never refuses: the form again with <div class="toast show" role="alert">
//   info     never refuses: the form again with <div class="alert alert-info" role="alert">
//   phpthanks  refused as php; accepted: the page's alert of thanks, then history.back()
//   phphref  refused: alert() and location.href to the form; accepted: the alert of thanks
//            and location.href to the form
//   aspnet   a postback: the form again, with the sent values and <span id="lblMsg"
//            style="color:Red;"> when refused, emptied with the label in green when accepted
//   font     refused: the form again with the sent values and <font color=red>; accepted:
//            302 to the list of users
//   warning  the form again emptied with <div class="alert alert-warning" role="alert"> when
//            refused, "alert-success" when accepted
//   zabbix   the form posts by fetch; the JSON answer {"error": {"title", "messages"}} is shown
//            in <output class="msg-bad" aria-label="Error message">, {"success"} in "msg-good"
//   checkalert  as check, but a known person is refused by alert() and the page stays
//   redname  never refuses: the form again with "登记成功：<b class="text-danger">name</b>，
//            请勿重复登记。"
//   validate never refuses: a login longer than 5 letters gets a validation plugin's note after
//            its field as the user leaves it (<label class="error" for="login">), and a click
//            with the note shown posts nothing; accepted: 302 to the list of users
//   pma      phpMyAdmin's insert: accepted, the form again emptied with "1 row inserted." and the
//            query it ran, its string literals drawn red by its syntax colouring; refused, the
//            form again with the values and <div class="alert alert-danger"> "#1062 - Duplicate
//            entry"
//   rt       Request Tracker's Create user: the form again with the values and a "Results" box
//            in black on pale yellow without a role: "User could not be created: Name in use",
//            or "User created"
//   aspnetplain  a postback with <span id="lblMsg"> unstyled
//   phpdup, phpfull  refused: alert('该手机号码已登记！') or alert('该岗位报名人数已满') and
//            location.href to the form; accepted: the alert of thanks and location.href
//   the forms of front-end libraries (fixtures/answer_*.html) post by script and show the JSON
//   answer {"code": 1, "msg"} (accepted {"code": 0, "msg": "保存成功"}) by the library's message:
//   elementui  Element UI's $message.error; a success by $message.success, then the model
//            emptied by assignment, which its rules without a trigger note under every field
//   elinfo   the same form, a refusal by this.$message (type info)
//   antd, naive  Ant Design Vue's and naive-ui's message.error
//   layuimsg, layuicry  layui's layer.msg without an icon, and with the crying face (icon 5)
//   jqvalidate  jQuery Validation's showErrors under the field after {"success": false,
//            "errors": {"login": ...}}
//   jsonp    jQuery's JSONP: the record in a script tag's address, the answer a call of the
//            page's function, its message shown above the form
//   icinga   Icinga Web's Add user: the form posts by fetch and the answer takes its place; refused,
//            <ul class="errors">; accepted, the list of users, whose filter holds a note for
//            screen readers only (clipped to nothing) with the id "autosubmit_warning_…", and no
//            message
// "/answer_framed?model=..." holds the form in a frame of its own origin.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/LoopbackServer.h"
#include "support/WorkbookMaker.h"

namespace ffill::test {

inline const QString kAnswerFormPath = QStringLiteral("/answer_form");

// Serves the form and its answers; the server forgets every login it accepted and takes
// `taken` as accepted before.
void serveAnswerPages(LoopbackServer& server, const QStringList& taken = {});

// The address of `model`'s form.
QString answerFormOf(const QString& model);

// The message with which `model` refuses a login it has already ("%1": the login, for zabbix
// and pma); for validate, the note of a login too long.
QString answerRefusal(const QString& model);
// The alert with which phpthanks and phphref accept a record.
QString answerThanks();

// A title row and `count` records (login, name): record n (1-based) has the login "user<n>",
// or the login of record `repeats`[n] when it repeats an earlier one.
QList<CellInput> answerRecords(int count, const QHash<int, int>& repeats = {});
// The logins of those records, in order.
QStringList answerLogins(int count, const QHash<int, int>& repeats = {});

// The script of the form: login, name and the submit button.
QStringList answerScript();

// The logins posted to the form, in order (every post, accepted or not; a JSONP request's too).
QStringList postedLogins(const LoopbackServer& server);

// Whether the site answers `model`'s records with JSON (or JSONP) that its page reads.
bool answersWithJson(const QString& model);

} // namespace ffill::test
