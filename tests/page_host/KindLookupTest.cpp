// The page-access library's look-ups of a script row's element (only form controls of the row's
// kind, in the form of the script's submit element where several fit), its writes as a
// person's input makes them, and its read-back of what the fill wrote.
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
