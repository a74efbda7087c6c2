#pragma once
// Three loopback forms written as the common web frameworks write them, with the name of a field
// first and an id of another text after it (Django: name="phone" id="id_phone"; Rails:
// name="user[phone]" id="user_phone"; ASP.NET: name="ctl00$Main$txtPhone"
// id="ctl00_Main_txtPhone"), so that the scan keys such fields "id" with their name. Each has
// two text fields, a radio group, a check box, a select and a submit button, and all post to
// "/framework_answer". Ten records for each, and what the server must receive of them.
#include <QList>
#include <QString>
#include <QStringList>

#include "support/LoopbackServer.h"
#include "support/WorkbookMaker.h"

namespace ffill::test {

class OfficeWindow;
class UiDriver;

struct FrameworkForm {
    const char* framework;
    QString page;
    // The list items the scan gives, in the order the user confirms them (worksheet columns 1
    // to 5): name, phone (List1), gender (List2), newsletter (List3), city (List4); then the
    // submit button (List5).
    QStringList items;
    // The key the scan gives each of them ("id" for a field written name="x" id="y").
    QStringList keys;
    // The names the form posts the five fields under, in the same order.
    QStringList posted;
    // The values of the radio group's two members (the worksheet holds these).
    QStringList genders;
    // What the form posts for a ticked and an unticked check box: the last value of its name.
    QString ticked;
    QString unticked;
    // The option values of the cities 北京, 上海 and 广州.
    QStringList cities;
};

const QList<FrameworkForm>& frameworkForms();

inline const QString kFrameworkAnswer = QStringLiteral("/framework_answer");
// Makes "/framework_answer" answer with a small page.
void answerFrameworkPosts(LoopbackServer& server);

// A title row and ten records for `form` (columns as FrameworkForm::items).
QList<CellInput> frameworkRecords(const FrameworkForm& form);
// What the server must receive of the ten records: one line per post, the five fields "|"-joined.
QStringList expectedFrameworkPosts(const FrameworkForm& form);
// What it received at "/framework_answer", in the same form.
QStringList frameworkPosts(const LoopbackServer& server, const FrameworkForm& form);
// Expects that a run of the ten records posted each of them once with every field right and
// ended with its closing box alone (the one-time tip aside).
void expectEveryRecordPostedOnce(const OfficeWindow& window, const FrameworkForm& form);

// The user's script for `form`, on the page just initialised: each element selected in its list,
// tested ("测试") with a value of the user's and confirmed ("确认"), the submit button last (its
// test posts the tested values once; the check box's test ticks the box). Fails the test when a row or the test post is not as the
// user would see it.
void confirmFrameworkScript(UiDriver& ui, const LoopbackServer& server, const FrameworkForm& form);

// The run of the ten records: "数据源..." with a workbook of them named `book`, "自动提交" ticked,
// "录入" clicked. The server's requests and the traced boxes are forgotten before the run.
void runFrameworkRecords(OfficeWindow& window, const FrameworkForm& form, const QString& book);

} // namespace ffill::test
