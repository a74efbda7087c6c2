#include "support/ComponentFormsSuite.h"

#include <functional>

#include <QHash>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "common/ItemTexts.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/PageOpening.h"
#include "support/QStringPrinting.h"
#include "support/RunBoxes.h"
#include "support/UiDriver.h"
#include "support/UserScript.h"

namespace ffill::test {

namespace {

const QString kPost = QStringLiteral("/component_post");
// The Angular form asks for its cities right after its load; they come half a second later.
const QString kCities = QStringLiteral("/component_cities");
constexpr int kRecords = 8;

// An element the user maps: the row of its item in its list, the test value typed (List1) or
// chosen (List2, List4; "*": the first the box offers) before "测试" (none: the test clicks it),
// and the kind and key of the script row it becomes. The submit element comes last.
struct Element {
    const char* list;
    int row;
    const char* testValue;
    const char* kind;
    const char* key;
};

struct ComponentForm {
    const char* name;
    QString page;
    QList<Element> elements;
    // The lists the scan gives; an item ending in "*" stands for any text of that beginning (an
    // id drawn at the load).
    QList<QStringList> lists;
    // The fields the page posts, in the order of the lines below.
    QStringList posted;
    // Record i (0-based): its cells, one per element but the submit, and the values posted.
    std::function<QStringList(int)> cells;
    std::function<QStringList(int)> expected;
};

// The radio buttons are named by their values and by their labels' texts in turn.
QString genderCell(int i)
{
    const int g = i % 2;
    return (i / 2) % 2 == 0 ? QStringList{"male", "female"}[g] : QStringList{"男", "女"}[g];
}

QString genderValue(int i) { return QStringList{"male", "female"}[i % 2]; }

const ComponentForm& angularForm()
{
    static const ComponentForm form{
        "Angular", QStringLiteral("/component_angular.html"),
        {{"List1", 0, "tester", "文本域", "input"},
         {"List4", 0, "身份证", "列表项", "order"},
         {"List1", 1, "110101199001011234", "文本域", "input"},
         {"List4", 1, "上海", "列表项", "order"},
         {"List2", 0, "female", "单选项", "name"},
         {"List3", 0, nullptr, "复选项", "input"},
         {"List5", 0, nullptr, "提交/登录", "button"}},
        {{"单行文本框0", "单行文本框1"}, {"gender"}, {"复选按钮4"}, {"列表项0", "列表项1"}, {"提交0"}, {}},
        {"fullName", "idType", "idNumber", "city", "gender", "agree"},
        [](int i) {
            return QStringList{QStringLiteral("张三%1").arg(i + 1), i % 2 ? "护照" : "身份证",
                               QStringLiteral("11010119900101%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                               QStringList{"北京", "上海", "广州"}[i % 3], genderCell(i), "是"};
        },
        [](int i) {
            return QStringList{QStringLiteral("张三%1").arg(i + 1), i % 2 ? "passport" : "id",
                               QStringLiteral("11010119900101%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                               QStringList{"bj", "sh", "gz"}[i % 3], genderValue(i), "true"};
        }};
    return form;
}

const ComponentForm& elementPlusForm()
{
    static const ComponentForm form{
        "Element Plus", QStringLiteral("/component_element.html"),
        {{"List1", 0, "tester", "文本域", "id"},
         {"List1", 1, "13000000000", "文本域", "id"},
         {"List2", 0, "female", "单选项", "name"},
         {"List3", 0, nullptr, "复选项", "input"},
         {"List5", 0, nullptr, "提交/登录", "button"}},
        // The name, the phone and the drawn select's own input; the radio group; the check box
        // after the five inputs; no select; the button.
        {{"el-id-*", "el-id-*", "el-id-*"}, {"el-id-*"}, {"复选按钮5"}, {}, {"提交0"}, {}},
        {"name", "phone", "gender", "city", "agree"},
        [](int i) {
            return QStringList{QStringLiteral("李四%1").arg(i + 1),
                               QStringLiteral("1390000%1").arg(i + 1, 4, 10, QLatin1Char('0')), genderCell(i), "是"};
        },
        [](int i) {
            return QStringList{QStringLiteral("李四%1").arg(i + 1),
                               QStringLiteral("1390000%1").arg(i + 1, 4, 10, QLatin1Char('0')), genderValue(i), "",
                               "1"};
        }};
    return form;
}

// Element UI 2 on Vue 2: text fields named "submitter" and "image_url" (the second with a
// placeholder that speaks of submitting an image), a radio group of buttons without a name.
const ComponentForm& elementUiForm()
{
    static const ComponentForm form{
        "Element UI", QStringLiteral("/component_element_ui.html"),
        {{"List1", 0, "tester", "文本域", "name"},
         {"List1", 1, "http://127.0.0.1/a.png", "文本域", "name"},
         {"List2", 0, "female", "单选项", "input"},
         {"List5", 0, nullptr, "提交/登录", "button"}},
        {{"submitter", "image_url"}, {"单选按钮2"}, {}, {}, {"提交0"}, {}},
        {"submitter", "image_url", "gender"},
        [](int i) {
            return QStringList{QStringLiteral("王五%1").arg(i + 1), QStringLiteral("http://img.example/%1.png").arg(i + 1),
                               genderCell(i)};
        },
        [](int i) {
            return QStringList{QStringLiteral("王五%1").arg(i + 1), QStringLiteral("http://img.example/%1.png").arg(i + 1),
                               genderValue(i)};
        }};
    return form;
}

// Ant Design Vue 4: a text field and a radio group of buttons without a name in the library's
// group element.
const ComponentForm& antDesignForm()
{
    static const ComponentForm form{
        "Ant Design Vue", QStringLiteral("/component_antd.html"),
        {{"List1", 0, "tester", "文本域", "id"},
         {"List2", 0, "female", "单选项", "input"},
         {"List5", 0, nullptr, "提交/登录", "button"}},
        {{"form_item_name"}, {"单选按钮1"}, {}, {}, {"提交0"}, {}},
        {"name", "gender"},
        [](int i) { return QStringList{QStringLiteral("赵六%1").arg(i + 1), genderCell(i)}; },
        [](int i) { return QStringList{QStringLiteral("赵六%1").arg(i + 1), genderValue(i)}; }};
    return form;
}

void expectLists(const ComponentForm& form, UiDriver& ui)
{
    FFill& w = ui.window();
    const QListWidget* lists[] = {w.List1, w.List2, w.List3, w.List4, w.List5, w.List6};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("List" + std::to_string(k + 1));
        QStringList shown = itemTexts(lists[k]);
        ASSERT_EQ(shown.size(), form.lists[k].size()) << shown.join(' ').toStdString();
        for (int i = 0; i < shown.size(); ++i) {
            if (form.lists[k][i].endsWith(QLatin1Char('*')))
                EXPECT_TRUE(shown[i].startsWith(form.lists[k][i].chopped(1))) << shown[i].toStdString();
            else
                EXPECT_EQ(shown[i], form.lists[k][i]);
        }
    }
}

// Each element selected in its list, tested with the user's value and confirmed; the submit
// element's test posts the tested values once.
void confirmScript(const ComponentForm& form, OfficeWindow& window)
{
    UiDriver& ui = *window.ui;
    const LoopbackServer& server = *window.server;
    FFill& w = ui.window();
    ASSERT_EQ(w.MS->Rows(), 1) << "the initialisation began a new script";
    for (int k = 0; k < form.elements.size(); ++k) {
        const Element& e = form.elements[k];
        SCOPED_TRACE(std::string(e.list) + " row " + std::to_string(e.row));
        ui.select(QString::fromUtf8(e.list), e.row);
        if (e.testValue && QLatin1String(e.list) == QLatin1String("List1"))
            ui.type(QStringLiteral("TTest"), QString::fromUtf8(e.testValue));
        else if (e.testValue && QLatin1String(e.testValue) == QLatin1String("*"))
            chooseTestValue(ui, w.CmbList->itemText(0));
        else if (e.testValue)
            chooseTestValue(ui, QString::fromUtf8(e.testValue));
        const int postsBefore = int(server.requestsTo(kPost).size());
        ui.click(QStringLiteral("CmdTest"));
        if (QLatin1String(e.list) == QLatin1String("List3"))
            EXPECT_EQ(w.CheckTestResult.toString(), QStringLiteral("是"));
        if (QLatin1String(e.list) == QLatin1String("List5"))
            EXPECT_TRUE(waitUntil([&] { return server.requestsTo(kPost).size() > postsBefore; },
                                  10000))
                << "the submit element's test posted nothing";
        ASSERT_TRUE(w.CmdConfirm->isEnabled());
        ui.click(QStringLiteral("CmdConfirm"));
        ASSERT_EQ(w.MS->Rows(), k + 2);
        EXPECT_EQ(w.MS->RowCells(k + 1).mid(0, 2), QStringList({QString::fromUtf8(e.kind), QString::fromUtf8(e.key)}));
    }
}

QList<CellInput> records(const ComponentForm& form)
{
    QList<CellInput> cells;
    const int columns = int(form.elements.size()) - 1;
    for (int c = 0; c < columns; ++c)
        cells << textCell(1, c + 1, QStringLiteral("列%1").arg(c + 1));
    for (int i = 0; i < kRecords; ++i) {
        const QStringList values = form.cells(i);
        for (int c = 0; c < columns; ++c)
            cells << textCell(i + 2, c + 1, values[c]);
    }
    return cells;
}

QStringList posts(const ComponentForm& form, const LoopbackServer& server)
{
    QStringList out;
    for (const HttpRequest& request : server.requestsTo(kPost)) {
        QStringList values;
        for (const QString& name : form.posted)
            values << request.field(name);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QStringList expectedPosts(const ComponentForm& form)
{
    QStringList out;
    for (int i = 0; i < kRecords; ++i)
        out << form.expected(i).join(QLatin1Char('|'));
    return out;
}

// The notes of the keys drawn anew that were found again at this run (by their question, where
// `how` says so).
QStringList drawnKeyNotes(const UiDriver& ui, const QString& how = QStringLiteral("找到本次的"))
{
    QStringList notes;
    for (const QJsonObject& event : ui.trace()) {
        if (event.value("kind").toString() == QLatin1String("note")
            && event.value("text").toString().contains(QStringLiteral("找到本次的"))
            && event.value("text").toString().contains(how))
            notes << event.value("text").toString();
    }
    return notes;
}

} // namespace

void ComponentFormsSuite::startSuite(Browser browser)
{
    browser_ = browser;
    useWindow(new OfficeWindow(QStringLiteral("/component_angular.html")));
    server->setHandler(kPost, [](const HttpRequest&) { return HttpResponse::html(QStringLiteral("ok")); });
    server->setHandler(kCities, [](const HttpRequest&) {
        HttpResponse r;
        r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        r.body = QStringLiteral("[[\"bj\",\"北京\"],[\"sh\",\"上海\"],[\"gz\",\"广州\"]]").toUtf8();
        return r;
    });
    server->delay(kCities, 500);
    ASSERT_TRUE(window->startWithOffice());
    // The window's start page has had its cities: no answer of it is on its way when a test
    // opens the form and counts what that page asked.
    ASSERT_TRUE(waitUntil([&] { return !server->keptRequestsTo(kCities).isEmpty(); }, 30000));
}

void ComponentFormsSuite::SetUp()
{
    beginOnIdleWindow({"ChAuto", "ChNoOpen", "ChNoTitle", "ChFrames", "ChNoUpScript"});
}

namespace {

void runForm(const ComponentForm& form, OfficeWindow& window, bool external)
{
    SCOPED_TRACE(form.name);
    UiDriver& ui = *window.ui;
    const QString address = window.server->url(form.page);
    if (external)
        openExternallyByUser(ui, address);
    else
        openPageByUser(ui, address);
    // The page is open once its own start has ended: what it asked its server for is in.
    EXPECT_EQ(window.server->keptRequestsTo(kCities).size(), window.server->requestsTo(kCities).size());
    ui.click(QStringLiteral("CmdInit"));
    expectLists(form, ui);
    confirmScript(form, window);
    if (::testing::Test::HasFatalFailure())
        return;
    const QString book = QStringLiteral("%1component-%2.xlsx")
                             .arg(external ? QStringLiteral("ext-") : QString(), QString::fromUtf8(form.name).remove(' '));
    runRecordsByUser(window, book, records(form));
    EXPECT_EQ(posts(form, *window.server), expectedPosts(form));
    EXPECT_EQ(window.boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
}

} // namespace

// The survey whose keys are drawn anew and whose questions of each kind come in another order
// at every load: three text questions and two radio groups. Which question each list item
// answers shows in the post of the submit element's test (the texts typed, and the options each
// group offers in the test box); every record's answer must come under that question.
void runSurvey(OfficeWindow& window, bool external)
{
    static const QStringList questions = {"name", "phone", "city", "gender", "student"};
    ComponentForm form{"Survey", QStringLiteral("/component_survey.html"),
                       {{"List1", 0, "test0", "文本域", "id"},
                        {"List1", 1, "test1", "文本域", "id"},
                        {"List1", 2, "test2", "文本域", "id"},
                        {"List2", 0, "*", "单选项", "name"},
                        {"List2", 1, "*", "单选项", "name"},
                        {"List5", 0, nullptr, "提交/登录", "id"}},
                       {{"q*", "q*", "q*"}, {"q*", "q*"}, {}, {}, {"submit_button"}, {}},
                       questions, {}, {}};
    UiDriver& ui = *window.ui;
    const QString address = window.server->url(form.page);
    if (external)
        openExternallyByUser(ui, address);
    else
        openPageByUser(ui, address);
    ui.click(QStringLiteral("CmdInit"));
    expectLists(form, ui);
    // The options each radio item offers, before the confirmation goes through them.
    QList<QStringList> offered;
    for (int row = 0; row < 2; ++row) {
        ui.select(QStringLiteral("List2"), row);
        offered << itemTexts(ui.window().CmbList);
    }
    confirmScript(form, window);
    if (::testing::Test::HasFatalFailure())
        return;
    const QList<HttpRequest> tested = window.server->requestsTo(kPost);
    ASSERT_EQ(tested.size(), 1);
    // column[q]: the workbook column (0-based) of the script row that answers question q.
    QHash<QString, int> column;
    for (int k = 0; k < 3; ++k) {
        for (const QString& q : questions.mid(0, 3)) {
            if (tested.constFirst().field(q) == QStringLiteral("test%1").arg(k))
                column[q] = k;
        }
    }
    for (int r = 0; r < 2; ++r)
        column[offered[r].contains(QStringLiteral("male")) ? QStringLiteral("gender") : QStringLiteral("student")] = 3 + r;
    ASSERT_EQ(column.size(), 5) << tested.constFirst().field("name").toStdString();
    form.cells = [offered](int i) {
        QStringList cells;
        for (int k = 0; k < 3; ++k)
            cells << QStringLiteral("回答%1-%2").arg(k).arg(i + 1);
        for (int r = 0; r < 2; ++r)
            cells << offered[r].value((i + r) % 2);
        return cells;
    };
    form.expected = [column, cells = form.cells](int i) {
        QStringList values;
        for (const QString& q : questions)
            values << cells(i)[column[q]];
        return values;
    };
    runRecordsByUser(window, external ? QStringLiteral("ext-component-survey.xlsx") : QStringLiteral("component-survey.xlsx"),
                     records(form));
    EXPECT_EQ(posts(form, *window.server), expectedPosts(form));
    EXPECT_EQ(window.boxTextsButTip(), QStringList{runCompletedBox(kRecords, kRecords)});
    // Every key was found by its question at every record.
    EXPECT_GE(drawnKeyNotes(ui, QStringLiteral("按它的问题")).size(), 5 * kRecords);
}

void ComponentFormsSuite::expectEveryRecordPostedOnceOnTheAngularForm()
{
    runForm(angularForm(), *window, browser_ == Browser::External);
}

void ComponentFormsSuite::expectEveryRecordPostedOnceOnTheElementPlusForm()
{
    runForm(elementPlusForm(), *window, browser_ == Browser::External);
    // The name, the phone and the radio group were each found at their places at every record.
    const QStringList notes = drawnKeyNotes(*ui);
    EXPECT_GE(notes.size(), 3 * kRecords) << notes.join('\n').toStdString();
}

void ComponentFormsSuite::expectEveryRecordPostedOnceOnTheElementUiForm()
{
    runForm(elementUiForm(), *window, browser_ == Browser::External);
}

void ComponentFormsSuite::expectEveryRecordPostedOnceOnTheAntDesignForm()
{
    runForm(antDesignForm(), *window, browser_ == Browser::External);
}

void ComponentFormsSuite::expectEveryAnswerUnderItsQuestionOnTheShuffledSurvey()
{
    runSurvey(*window, browser_ == Browser::External);
}

} // namespace ffill::test
