// Text rows written into fixture pages: every key form, values that must arrive unchanged, a
// missing element that does not stop the record, the documents of framed pages, and the
// national volunteer site's blank-free sign-up fields.
#include <gtest/gtest.h>

#include "PageFillHarness.h"
#include "page_host/PageLocator.h"

using namespace ffill;
using namespace ffill::test;

namespace {
const QString kText = QStringLiteral("文本域");
}

class PageFillText : public ::testing::Test {
protected:
    PageFillHarness& h = PageFillHarness::get();
};

TEST_F(PageFillText, EveryKeyFormLandsWithTheExactValue)
{
    ASSERT_TRUE(h.open("/fill_text.html"));
    struct Case {
        const char* what;
        PageFillRow row;
        const char* field;  // the posted field that must hold the value
    };
    const Case cases[] = {
        {"id, with quotes, a backslash and script text",
         scriptRow(kText, "id", "user", "", R"(He said "hi" \ </script><script>document.title='x'</script>)"),
         "user_name"},
        {"name, a value that would break out of a quoted script", scriptRow(kText, "name", "city", "", "'); location='http://x"),
         "city"},
        {"name of a TEXTAREA only: line breaks kept", scriptRow(kText, "name", "memo", "", "第一行\r\n第二行\r\n"), "memo"},
        {"input ordinal", scriptRow(kText, "input", "", "2", "中文 ümlaut ＡＢＣ"), "plain2"},
        {"textarea ordinal writes the TEXTAREA at that position, not the INPUT",
         scriptRow(kText, "textarea", "", "4", "备注\r\n</textarea><b>x</b>"), "note4"},
        {"input ordinal past the INPUTs falls back to the TEXTAREA at that position",
         scriptRow(kText, "input", "", "5", "第五"), "note5"},
        {"a row after a missing element is still written", scriptRow(kText, "name", "after", "", "  blanks kept  "),
         "after"},
    };
    PageFillContext context = h.context();
    PageFillRun run;
    // A row whose element is missing comes first: it writes nothing, and its value is reported.
    EXPECT_EQ(FillTextRow(context, run, scriptRow(kText, "id", "gone", "", "lost")), RowOutcome::ValueNotPlaced);
    for (const Case& c : cases)
        EXPECT_EQ(FillTextRow(context, run, c.row), RowOutcome::Done) << c.what;

    EXPECT_EQ(h.browser->locationName(), "fill text") << "no script of a value ran";
    const HttpRequest posted = h.submit();
    ASSERT_FALSE(posted.method.isEmpty());
    for (const Case& c : cases)
        EXPECT_EQ(posted.field(c.field), c.row.value) << c.what;
    // The INPUT at position 4 kept its empty value; nothing else was touched.
    for (const char* untouched : {"spare", "note1", "note2", "note3"})
        EXPECT_EQ(posted.field(untouched), "") << untouched;
    // One page call per row.
    EXPECT_EQ(run.pageCalls.calls, int(std::size(cases)) + 1);
}

// On a framed page every key form writes into the frame that the lists describe, none into the
// top document (whose own "city" field stays empty).
TEST_F(PageFillText, EveryKeyFormWritesIntoTheListedFrame)
{
    ASSERT_TRUE(h.open("/fill_frame.html"));
    PageFillContext context = h.context();
    context.document = PageDocument(h.browser, {0});
    PageFillRun run;
    for (const PageFillRow& row : {scriptRow(kText, "id", "user", "", "frame by id"),
                                   scriptRow(kText, "name", "city", "", "frame by name"),
                                   scriptRow(kText, "input", "", "2", "frame by ordinal")})
        EXPECT_EQ(FillTextRow(context, run, row), RowOutcome::Done);

    EXPECT_EQ(h.valueOf("city"), "");
    EXPECT_EQ(h.valueOf("user", {0}), "frame by id");
    EXPECT_EQ(h.browser->call({0}, "getValue", {Locator::byName("city")}).value.toString(),
              "frame by name");
    EXPECT_EQ(h.browser->call({0}, "getValue", {Locator::byName("plain2")}).value.toString(),
              "frame by ordinal");
}

TEST_F(PageFillText, TheNationalSiteWritesSignUpFieldsAndTheirRepeatsWithoutBlanks)
{
    struct Case {
        int site, param;
        const char* name;
        const char* pass;
        const char* email;
        const char* repeatName;
        const char* repeatPass;
        const char* repeatEmail;
    };
    const Case cases[] = {
        // The password's confirmation field gets the same blank-free text as the password.
        {7, 0, "zhangsan", "ab12", "z@x.cn", "zhangsan", "ab12", "z@x.cn"},
        {7, 1, "zhang san", "ab 12", " z@x.cn", "", "", ""},
        {0, 0, "zhang san", "ab 12", " z@x.cn", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "site " << c.site << " parameter " << c.param);
        ASSERT_TRUE(h.open("/fill_signup.html"));
        PageFillContext context = h.context(c.site, c.param);
        PageFillRun run;
        FillTextRow(context, run, scriptRow(kText, "id", "login_name", "", "zhang san"));
        FillTextRow(context, run, scriptRow(kText, "id", "login_pass", "", "ab 12"));
        FillTextRow(context, run, scriptRow(kText, "id", "login_email", "", " z@x.cn"));
        EXPECT_EQ(h.valueOf("login_name"), c.name);
        EXPECT_EQ(h.valueOf("login_pass"), c.pass);
        EXPECT_EQ(h.valueOf("login_email"), c.email);
        EXPECT_EQ(h.valueOf("login_name_repeat"), c.repeatName);
        EXPECT_EQ(h.valueOf("login_pass_repeat"), c.repeatPass);
        EXPECT_EQ(h.valueOf("login_email_repeat"), c.repeatEmail);
    }
}

// A text goes in key by key, as a person types it: the page's handlers of keydown, keypress,
// beforeinput, input and keyup run on every character, filters and masks take what they take,
// a field whose value takes no half-typed text gets the whole text between its last key's
// events, and a text too long to type is pasted.
TEST_F(PageFillText, TypingRaisesTheKeysThatThePagesHandlersHear)
{
    ASSERT_TRUE(h.open("/fill_keys.html"));
    const std::pair<const char*, QString> written[] = {
        {"price", "12.5"}, {"qty", "3"},         {"code", "A12-34x"},          {"upper", "ab12x"},
        {"shown", "抄写 copy"}, {"phone", "13800138000"}, {"spaced", "a b c"}, {"counted", "a1."},
        {"memo", "第一行\r\n第二行"}, {"amount", "62.5"}, {"filled", "new"}, {"essay", QString(1500, 'x')},
    };
    const struct {
        const char* what;
        const char* field;
        QString posted;
    } expected[] = {
        {"a total the page computes on keyup", "total", "37.50"},
        {"a keypress filter by key code keeps the digits", "code", "1234"},
        {"upper-cased on keyup", "upper", "AB12X"},
        {"copied into a hidden field on keyup", "copy", "抄写 copy"},
        {"a mask that groups a phone as it is typed", "phone", "138-0013-8000"},
        {"beforeinput cancelled for blanks", "spaced", "abc"},
        {"one keydown for each character", "downs", "3"},
        {"keyup with each character's key", "ups", "a1."},
        {"a text area's characters counted on keyup", "memoCount", "7"},
        {"a text area's line break kept", "memo", "第一行\r\n第二行"},
        {"a number field gets its text whole, with its keys", "amountCopy", "62.5"},
        {"a field's earlier text typed over", "filled", "new"},
        {"a text too long to type pasted, with the keys of Ctrl+V", "essayCount", "1500 ctrl+v"},
    };
    PageFillContext context = h.context();
    PageFillRun run;
    for (const auto& [name, value] : written)
        EXPECT_EQ(FillTextRow(context, run, scriptRow(kText, "name", name, "", value)), RowOutcome::Done) << name;

    const HttpRequest posted = h.submit();
    ASSERT_FALSE(posted.method.isEmpty());
    for (const auto& e : expected)
        EXPECT_EQ(posted.field(e.field), e.posted) << e.what;
}
