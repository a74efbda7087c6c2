// The page-access library's look-ups of a script row's element (only form controls of the row's
// kind, in the form of the script's submit element where several fit), its writes as a
// person's input makes them, and its read-back of what the fill wrote.
#include <algorithm>

#include <gtest/gtest.h>

#include "fill_engine/TextHeld.h"
#include "page_host/PageDocument.h"
#include "support/BrowserHarness.h"

using namespace ffill;
using namespace ffill::test;
using namespace ffill::Locator;

namespace {

QJsonArray signUpForm()
{
    return {ofKind(byId("createuser"), kSubmitKind)};
}

QString heard(BrowserHarness& h)
{
    return h.call("getAttribute", {byTag("BODY", 0), "data-heard"}).value.toString();
}

} // namespace

TEST(KindLookup, ARowFindsAControlOfItsKindInTheFormOfTheScriptsSubmitElement)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/kind_lookups.html"));
    struct Case {
        const char* what;
        QJsonObject locator;
        const char* tagName;  // nullptr: no element
        const char* value;
    };
    const Case cases[] = {
        {"a submit row keyed by the button's name, beside a form of that id",
         ofKind(byId("createuser"), kSubmitKind), "INPUT", "添加用户"},
        {"without a kind the id still finds the form", byId("createuser"), "FORM", nullptr},
        {"a select row never finds a div of its id", ofKind(byId("city"), kSelectKind), "SELECT", ""},
        {"the name in the submit element's form, not the header's log-in box",
         ofKind(byId("username"), kTextKind, signUpForm()), "INPUT", "sign-up box"},
        {"without a form to go by, the first in the document", ofKind(byId("username"), kTextKind), "INPUT",
         "header box"},
        {"a key several forms share, narrowed to the submit element's form",
         ofKind(byKey("INPUT", "username"), kTextKind, signUpForm()), "INPUT", "sign-up box"},
        {"a key several forms share, without a form to go by: the first in the document, as by id",
         ofKind(byKey("INPUT", "username"), kTextKind), "INPUT", "header box"},
        {"a check box behind its hidden namesake, by key", ofKind(byKey("INPUT", "user[admin]"), kCheckKind), "INPUT",
         "1"},
        {"a text row finds no check box", ofKind(byId("user_admin"), kTextKind), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JsResult r = h.call("lookup", {c.locator});
        ASSERT_EQ(r.ok, c.tagName != nullptr) << r.error.toStdString();
        if (!c.tagName)
            continue;
        const QJsonObject d = r.value.toObject();
        EXPECT_EQ(d.value("kind").toString(), "element");
        EXPECT_EQ(d.value("tagName").toString(), c.tagName);
        if (c.value)
            EXPECT_EQ(d.value("value").toString(), QString::fromUtf8(c.value));
    }
}

// Of several elements of one key, a look-up of a kind takes one: in the record's form (the form
// that holds the most of the anchors), shown, enabled, first in document order; only radio
// buttons and check boxes looked up by key are a group, of the record's form.
TEST(KindLookup, OfSeveralElementsOfOneKeyTheOneInTheRecordsFormShownAndEnabledIsTaken)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/kind_lookups.html"));
    const QJsonArray ticket = {ofKind(byName("save"), kSubmitKind), ofKind(byName("subject"), kTextKind)};
    const struct {
        const char* what;
        QJsonObject locator;
        const char* kind;   // "element" or "group"
        int length;
        const char* value;  // the element's (a group's first member's) value
    } cases[] = {
        {"the submit by name in the record's form: neither the header's, nor hidden or disabled",
         ofKind(byName("save"), kSubmitKind, ticket), "element", 1, "shown"},
        {"the same by id and by key", ofKind(byId("save"), kSubmitKind, ticket), "element", 1, "shown"},
        {"by key", ofKind(byKey("INPUT", "save"), kSubmitKind, ticket), "element", 1, "shown"},
        {"without anchors, the first shown and enabled in the document", ofKind(byName("save"), kSubmitKind),
         "element", 1, "header"},
        {"the form that holds the most anchors wins over the header's that holds the submit's name",
         ofKind(byName("save"), kSubmitKind, {ofKind(byName("save"), kSubmitKind), ofKind(byName("note"), kTextKind)}),
         "element", 1, "shown"},
        {"text fields of one name in one form are no group", ofKind(byKey("INPUT", "note"), kTextKind, ticket),
         "element", 1, "first note"},
        {"radio buttons of one name are a group of the record's form",
         ofKind(byKey("INPUT", "lang"), kRadioKind, ticket), "group", 2, "zh"},
        {"... of every form without anchors", ofKind(byKey("INPUT", "lang"), kRadioKind), "group", 3, "header"},
        {"a look-up of no kind keeps the group of several", byKey("INPUT", "save"), "group", 4, "hidden copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JsResult r = h.call("lookup", {c.locator});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QJsonObject d = r.value.toObject();
        EXPECT_EQ(d.value("kind").toString(), c.kind);
        EXPECT_EQ(d.value("length").toInt(), c.length);
        EXPECT_EQ(d.value("value").toString(), c.value);
    }
    // A group of one kind is no element to click; one element of several is clicked.
    EXPECT_EQ(h.call("click", {ofKind(byKey("INPUT", "lang"), kRadioKind, ticket)}).error,
              "a group has no such property");
}

TEST(KindLookup, ValuesGoInAsAPersonsInputPutsThemAndTheReadBackComparesAsThePostCarriesThem)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/kind_lookups.html"));
    const QJsonObject phone = ofKind(byId("phone"), kTextKind);
    const QJsonObject city = ofKind(byName("city"), kSelectKind);
    const QJsonObject box = ofKind(byId("user[admin]"), kCheckKind);
    ASSERT_EQ(h.call("setValue", {phone, "13800000000"}).value.toString(), "13800000000");
    // "不限" shares its value "" with "请选择": chosen by its place.
    ASSERT_EQ(h.call("chooseOption", {city, "不限", false}).value.toInt(), 1);
    ASSERT_EQ(h.call("setChecked", {box, true}).value.toBool(), true);
    // The page's own tracker saw the value grow key by key; the select and the box raised their
    // events.
    QString typed;
    for (int n = 1; n <= 11; ++n)
        typed += QStringLiteral("phone=%1;").arg(QStringLiteral("13800000000").left(n));
    EXPECT_EQ(heard(h), "focus;" + typed + "change;blur;city 1;click true;");

    // Read back against the statements that wrote them; the page then rewrites the phone.
    const auto readBack = [&](const QString& written, const QString& phoneShown) {
        h.call("setProperty", {byId("id_phone"), "value", phoneShown});
        const QJsonArray rows = {
            QJsonObject{{"steps", QJsonArray{QJsonArray{"setValue", QJsonArray{phone, written}}}}},
            QJsonObject{{"steps", QJsonArray{QJsonArray{"chooseOption", QJsonArray{city, "不限", false}}}}},
            QJsonObject{{"steps", QJsonArray{QJsonArray{"setChecked", QJsonArray{box, true}}}}},
        };
        QJsonArray args;
        args.append(rows);
        return h.call("readBack", args).value.toArray();
    };
    const struct {
        const char* written;
        const char* shown;
        bool held;
    } rewritings[] = {
        {"13800000000", "13800000000", true},   {"13800000000", " 138 0000 0000 ", true},
        {"13800000000", "138-0000-0000", true}, {"13800000000", "１３８００００００００", true},
        {"2024/1/5", "2024-01-05", true},       {"2024/1/5", "2024年1月5日", true},
        {"44010119900101001x", "44010119900101001X", true},
        {"13800000000", "", false},             {"13800000000", "13800000001", false},
        {"2024/1/5", "2024-01-06", false},      {"张三", "张 三丰", false},
    };
    for (const auto& r : rewritings) {
        SCOPED_TRACE(std::string(r.written) + " shown as " + r.shown);
        const QJsonArray answers = readBack(QString::fromUtf8(r.written), QString::fromUtf8(r.shown));
        ASSERT_EQ(answers.size(), 3);
        // A text is the program's to judge (TextHeld.h), under the name its post gives it.
        const QJsonObject text = answers.at(0).toObject();
        EXPECT_TRUE(text.value("held").isNull());
        EXPECT_EQ(text.value("shown").toString(), QString::fromUtf8(r.shown));
        EXPECT_EQ(textHolds(text.value("shown").toString(), QString::fromUtf8(r.written)), r.held);
        EXPECT_EQ(text.value("field").toString(), "phone");
        // The select by its option's value and text, the box by its state.
        const QJsonObject select = answers.at(1).toObject();
        EXPECT_TRUE(select.value("held").toBool());
        EXPECT_EQ(select.value("field").toString(), "city");
        EXPECT_EQ(select.value("postable").toArray(), (QJsonArray{"", "不限"}));
        EXPECT_TRUE(answers.at(2).toObject().value("held").toBool());
    }
}

// Radio buttons without a name are the group of the binding they share, else of the element
// marked as their group; a radio row chooses the member whose value, else whose label text, the
// record names.
TEST(KindLookup, RadioButtonsWithoutANameAreTheGroupOfTheirBindingAndAreChosenByValueOrLabel)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/drawn_keys.html"));
    const QJsonObject gender = ofKind(byKey("INPUT", "gender"), kRadioKind);
    const JsResult group = h.call("members", {gender});
    ASSERT_TRUE(group.ok) << group.error.toStdString();
    EXPECT_EQ(group.value.toArray().size(), 2);
    EXPECT_FALSE(h.call("lookup", {byKey("INPUT", "gender")}).ok) << "without the radio kind no binding is read";
    const struct {
        QJsonObject group;
        const char* value;
        int ticked;
        QJsonObject checked;  // the button that is checked after the choice
    } choices[] = {
        {gender, "female", 1, member(gender, 1)},
        {gender, "男", 0, member(gender, 0)},
        {gender, " 女 ", 1, member(gender, 1)},
        {gender, "其他", -1, member(gender, 1)},
        {ofKind(byKey("INPUT", "size"), kRadioKind), "小号", 0, byId("size_s")},
        // Buttons of no name and no binding: a button stands for those of the group marked
        // around it, by value or by label; one without a group mark is a group of one.
        {byTag("INPUT", 8), "否", 1, byTag("INPUT", 9)},
        {byTag("INPUT", 9), "y", 0, byTag("INPUT", 8)},
        {byTag("INPUT", 10), "是", -1, byTag("INPUT", 8)},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.value);
        const JsResult r = h.call("tickRadio", {c.group, QString::fromUtf8(c.value), "match"});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.value.toInt(), c.ticked);
        EXPECT_TRUE(h.call("getChecked", {c.checked}).value.toBool());
    }
}

// A key the page draws anew at each load is found at the place where it was noted, in a form of
// the same shape and among the controls of its kind alone; where the form changed, nowhere.
TEST(KindLookup, AKeyThePageDrawsAnewIsFoundAtItsPlaceInAFormOfTheSameShape)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/drawn_keys.html"));
    // Input 0 is the search form's field; the member form's name and phone follow.
    const QString name = h.call("getProperty", {byTag("INPUT", 1), "id"}).value.toString();
    const QString phone = h.call("getProperty", {byTag("INPUT", 2), "id"}).value.toString();
    const QString gender = h.call("getAttribute", {byTag("INPUT", 3), "name"}).value.toString();
    const QString city = h.call("getProperty", {byTag("SELECT", 0), "id"}).value.toString();
    ASSERT_TRUE(name.startsWith("el-id-"));
    QJsonArray keys = {QJsonArray{name, "text"}, QJsonArray{phone, "text"}, QJsonArray{gender, "radio"},
                       QJsonArray{city, "select"}, QJsonArray{"size", "radio"}, QJsonArray{"nothing", "text"}};
    QJsonArray args;
    args.append(keys);
    const JsResult places = h.call("placesOf", args);
    ASSERT_TRUE(places.ok) << places.error.toStdString();
    const QJsonArray noted = places.value.toArray();
    ASSERT_EQ(noted.size(), 6);
    EXPECT_EQ(noted.at(0).toObject().value("form").toInt(), 1);
    EXPECT_TRUE(noted.at(5).isNull());

    const auto drawnAgain = [&](const QString& path) {
        EXPECT_TRUE(h.open(path));
        QJsonArray a;
        a.append(noted);
        const JsResult r = h.call("drawnKeys", a);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.value.toArray();
    };

    // The next load draws other keys: the four are found at their places, the size group by its
    // own name needs no place.
    const QJsonArray found = drawnAgain("/drawn_keys.html");
    ASSERT_EQ(found.size(), 4);
    for (const QJsonValue& f : found) {
        EXPECT_FALSE(f.toObject().value("now").toString().isEmpty());
        EXPECT_NE(f.toObject().value("now").toString(), f.toObject().value("key").toString());
    }
    EXPECT_EQ(h.call("getAttribute", {ofKind(byId(name), kTextKind), "data-field"}).value.toString(), "name");
    EXPECT_EQ(h.call("getAttribute", {ofKind(byKey("INPUT", phone), kTextKind), "data-field"}).value.toString(), "phone");
    EXPECT_EQ(h.call("getAttribute", {ofKind(byId(city), kSelectKind), "data-field"}).value.toString(), "city");
    EXPECT_EQ(h.call("tickRadio", {ofKind(byKey("INPUT", gender), kRadioKind), "女", "match"}).value.toInt(), 1);
    EXPECT_FALSE(h.call("lookup", {ofKind(byId(name), kSelectKind)}).ok) << "never a control of another kind";

    // A field more in the form: its shape changed, nothing is taken for the keys.
    const QJsonArray changed = drawnAgain("/drawn_keys.html?extra");
    ASSERT_EQ(changed.size(), 4);
    for (const QJsonValue& f : changed) {
        EXPECT_EQ(f.toObject().value("now").toString(), "");
        EXPECT_FALSE(f.toObject().value("gone").toBool()) << "no question was noted: the rows' look-ups decide";
    }
    EXPECT_FALSE(h.call("lookup", {ofKind(byId(name), kTextKind)}).ok);
}

// On a survey that draws its keys anew and reorders its questions of each kind at every load, a
// key is found again by the question its field answers (its number by the order aside); where
// no field of its kind answers that question any more, nowhere, the question said.
TEST(KindLookup, AKeyDrawnAnewIsFoundByItsQuestionWhereverTheQuestionMoved)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/component_survey.html"));
    // The inputs: a text field, a radio group of two, two text fields, a radio group of two.
    QJsonArray keys;
    for (const int i : {0, 3, 4})
        keys.append(QJsonArray{h.call("getProperty", {byTag("INPUT", i), "id"}).value.toString(), "text"});
    for (const int i : {1, 5})
        keys.append(QJsonArray{h.call("getAttribute", {byTag("INPUT", i), "name"}).value.toString(), "radio"});
    QJsonArray args;
    args.append(keys);
    const QJsonArray noted = h.call("placesOf", args).value.toArray();
    ASSERT_EQ(noted.size(), 5);
    QStringList questions;
    for (const QJsonValue& p : noted)
        questions << p.toObject().value("question").toString();
    std::sort(questions.begin(), questions.end());
    QStringList expected = {"您的姓名", "联系电话", "所在城市", "您的性别", "是否在校学生"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(questions, expected);

    const auto drawnAgain = [&](const QString& path) {
        EXPECT_TRUE(h.open(path));
        QJsonArray a;
        a.append(noted);
        const JsResult r = h.call("drawnKeys", a);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return r.value.toArray();
    };
    // Loads with other keys and other orders: each key stands for the field of its question.
    for (int load = 0; load < 3; ++load) {
        const QJsonArray found = drawnAgain("/component_survey.html");
        ASSERT_EQ(found.size(), 5);
        for (int k = 0; k < 5; ++k) {
            const QJsonObject f = found.at(k).toObject();
            const QString question = noted.at(k).toObject().value("question").toString();
            EXPECT_EQ(f.value("question").toString(), question);
            ASSERT_FALSE(f.value("now").toString().isEmpty()) << question.toStdString();
            QJsonArray now;
            now.append(QJsonArray{QJsonArray{f.value("now").toString(), keys.at(k).toArray().at(1)}});
            EXPECT_EQ(h.call("placesOf", now).value.toArray().at(0).toObject().value("question").toString(), question);
        }
    }
    // The city question reads otherwise: its key is found nowhere, the other four are.
    const QJsonArray renamed = drawnAgain("/component_survey.html?renamed");
    ASSERT_EQ(renamed.size(), 5);
    for (int k = 0; k < 5; ++k) {
        const QJsonObject f = renamed.at(k).toObject();
        EXPECT_EQ(f.value("now").toString().isEmpty(), f.value("question").toString() == "所在城市")
            << f.value("question").toString().toStdString();
        EXPECT_EQ(f.value("gone").toBool(), f.value("question").toString() == "所在城市");
    }
}
