// The page-access library's id look-up: the element with that id or, when none has it, the first
// element of that name in document order (the key that the scan gives fields written
// name="phone" id="id_phone"), passing over elements that are no field the user fills.
#include <gtest/gtest.h>

#include "page_host/PageDocument.h"
#include "support/BrowserHarness.h"

using namespace ffill;
using namespace ffill::test;
using namespace ffill::Locator;

TEST(IdLookup, AnIdWinsAndElseTheFirstFieldOfThatNameInDocumentOrder)
{
    BrowserHarness& h = BrowserHarness::get();
    ASSERT_TRUE(h.open("/id_lookups.html"));
    struct Case {
        const char* what;
        const char* key;
        const char* tagName;  // nullptr: no element
        const char* value;
    };
    const Case cases[] = {
        {"an id wins over an earlier element of that name", "phone", "INPUT", "phone by id"},
        {"the first of two named alike, whatever its tag", "mail", "TEXTAREA", "first mail"},
        {"a hidden input of the name before the check box is passed over", "agree", "INPUT", "1"},
        {"a hidden input alone is no field", "token", nullptr, ""},
        {"the head's meta of the name is passed over", "description", "TEXTAREA", "about me"},
        {"a name differing in case is another name", "city", nullptr, ""},
        {"an empty key finds nothing, not the element of the empty name", "", nullptr, ""},
        {"neither id nor name", "nothing", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JsResult r = h.call("lookup", {byId(QString::fromUtf8(c.key))});
        ASSERT_EQ(r.ok, c.tagName != nullptr) << r.error.toStdString();
        if (!c.tagName)
            continue;
        const QJsonObject d = r.value.toObject();
        EXPECT_EQ(d.value("kind").toString(), "element");
        EXPECT_EQ(d.value("tagName").toString(), c.tagName);
        EXPECT_EQ(d.value("value").toString(), QString::fromUtf8(c.value));
    }

    // Writes through the look-up reach the same elements: the form posts the check box's value
    // beside its hidden namesake's, and the field with the id gets the text, not its namesake.
    ASSERT_TRUE(h.call("setChecked", {byId("agree"), true}).ok);
    ASSERT_TRUE(h.call("setValue", {byId("phone"), "13800000000"}).ok);
    const HttpRequest posted = h.submit();
    QStringList agree;
    for (const auto& field : posted.fields()) {
        if (field.first == "agree")
            agree << field.second;
    }
    EXPECT_EQ(agree, QStringList({"0", "1"}));
    EXPECT_EQ(posted.field("tel"), "13800000000");
    EXPECT_EQ(posted.field("phone"), "phone by name");
}
