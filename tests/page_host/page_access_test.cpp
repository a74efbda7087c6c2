// The page-access library on fixture pages in the embedded browser: look-ups with the old
// collection rules, values that must arrive unchanged, options and change events, frames.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/Waits.h"
#include "page_host/PageDocument.h"
#include "support/BrowserHarness.h"

using namespace ffill;
using namespace ffill::test;
using namespace ffill::Locator;

namespace {

QJsonArray args(std::initializer_list<QJsonValue> values)
{
    return QJsonArray(values);
}

} // namespace

class PageAccess : public ::testing::Test {
protected:
    BrowserHarness& h = BrowserHarness::get();
};

TEST_F(PageAccess, LookupsFollowTheOldCollectionRules)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    struct Case {
        const char* what;
        QJsonObject locator;
        bool ok;
        const char* kind;   // "element" or "group"
        int length;
        const char* value;  // value of the element, or of a group's first member
    };
    const Case cases[] = {
        {"id", byId("user"), true, "element", 1, "u0"},
        {"id none has: the first element of that name", byId("username"), true, "element", 1, "u0"},
        {"name, first", byName("sex"), true, "element", 1, "1"},
        {"name at 1", byName("sex", 1), true, "element", 1, "2"},
        {"name past the end", byName("sex", 2), false, "", 0, ""},
        {"tag and ordinal", byTag("INPUT", 2), true, "element", 1, "2"},
        {"tag past the end", byTag("input", 99), false, "", 0, ""},
        {"all elements", byTag("*", 0), true, "element", 1, ""},
        {"key matching a name", byKey("INPUT", "username"), true, "element", 1, "u0"},
        {"key of the same name among textareas", byKey("TEXTAREA", "username"), true, "element", 1, "ta-username"},
        {"key shared by two radios is a group", byKey("INPUT", "sex"), true, "group", 2, "1"},
        {"key as id of one and name of another is a group", byKey("INPUT", "dup"), true, "group", 2, "c1"},
        {"key that is one radio's own id", byKey("INPUT", "sexM"), true, "element", 1, "1"},
        {"digit key matching a name, not position 2", byKey("INPUT", "2"), true, "element", 1, "named two"},
        {"digit key matching an id, not position 10", byKey("INPUT", "10"), true, "element", 1, "id ten"},
        {"digit key matching nothing is no position", byKey("INPUT", "1"), false, "", 0, ""},
        {"digit key 0 is no position", byKey("INPUT", "0"), false, "", 0, ""},
        {"empty key matches no element without id", byKey("INPUT", ""), false, "", 0, ""},
        {"member of a group", member(byKey("INPUT", "sex"), 1), true, "element", 1, "2"},
        {"member past a group's end", member(byKey("INPUT", "sex"), 2), false, "", 0, ""},
        {"a single element has no members", member(byKey("INPUT", "sexM"), 0), false, "", 0, ""},
        {"unknown locator kind", QJsonObject{{"by", "xpath"}, {"key", "//input"}}, false, "", 0, ""},
        {"ordinal given as text", QJsonObject{{"by", "tag"}, {"tag", "INPUT"}, {"index", "2"}}, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JsResult r = h.call("lookup", args({c.locator}));
        ASSERT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (!c.ok)
            continue;
        const QJsonObject d = r.value.toObject();
        EXPECT_EQ(d.value("kind").toString(), c.kind);
        EXPECT_EQ(d.value("length").toInt(), c.length);
        if (d.value("value").isString())
            EXPECT_EQ(d.value("value").toString(), QString::fromUtf8(c.value));
    }
}

TEST_F(PageAccess, AGroupHasMembersButNoValueAndCannotBeClicked)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    const QJsonObject sex = byKey("INPUT", "sex");
    EXPECT_EQ(h.call("length", args({sex})).value.toInt(), 2);
    const JsResult members = h.call("members", args({sex}));
    ASSERT_TRUE(members.ok);
    EXPECT_EQ(members.value.toArray().at(1).toObject().value("value").toString(), "2");
    for (const char* fn : {"getValue", "getChecked", "click", "getOptions", "fireChange"})
        EXPECT_FALSE(h.call(fn, args({sex})).ok) << fn;
    EXPECT_FALSE(h.call("setValue", args({sex, "9"})).ok);
    EXPECT_FALSE(h.call("length", args({byKey("INPUT", "sexM")})).ok) << "a lone radio has no length";

    EXPECT_TRUE(h.call("setChecked", args({member(sex, 1), true})).ok);
    EXPECT_TRUE(h.call("getChecked", args({byId("sexF")})).value.toBool());
    EXPECT_FALSE(h.call("getChecked", args({byId("sexM")})).value.toBool());
    // Missing elements and properties fail without touching anything else.
    EXPECT_FALSE(h.call("getChecked", args({byId("notes")})).ok);
    EXPECT_FALSE(h.call("setValue", args({byId("box"), "x"})).ok);
    EXPECT_FALSE(h.call("getValue", args({byId("nothing")})).ok);
    EXPECT_FALSE(h.call("noSuchFunction", args({byId("user")})).ok);
    EXPECT_FALSE(h.call("toString", {}).ok) << "only the library's own functions are callable";
}

TEST_F(PageAccess, TextArrivesUnchangedWhateverItHolds)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    const QString hostile = QStringLiteral("a\"b'c\\d`${x}</script><!-- \u4e2d\u6587 \u2028 \U0001F600 \"); alert(1); //");
    const JsResult set = h.call("setValue", args({byId("user"), hostile}));
    ASSERT_TRUE(set.ok) << set.error.toStdString();
    EXPECT_EQ(set.value.toString(), hostile);
    EXPECT_EQ(h.valueOf("user"), hostile);

    // CR LF survives in a property that keeps it (a text field's value drops line breaks).
    const QString lines = hostile + QStringLiteral("\r\nline 2\r\n");
    EXPECT_TRUE(h.call("setProperty", args({byId("box"), "title", lines})).ok);
    EXPECT_EQ(h.call("getProperty", args({byId("box"), "title"})).value.toString(), lines);

    // Hostile keys are only compared, never run.
    EXPECT_FALSE(h.call("lookup", args({byKey("INPUT", hostile)})).ok);
    EXPECT_FALSE(h.call("lookup", args({byId("'); document.title='x'; ('")})).ok);
    EXPECT_EQ(h.browser->locationName(), "lookups");
}

TEST_F(PageAccess, OptionsAndChangeEvents)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    const QJsonObject city = byId("city");
    const JsResult options = h.call("getOptions", args({city}));
    ASSERT_TRUE(options.ok);
    ASSERT_EQ(options.value.toArray().size(), 4);
    EXPECT_EQ(options.value.toArray().at(1).toObject().value("text").toString(), "Shanghai");
    EXPECT_EQ(h.call("length", args({city})).value.toInt(), 4) << "a select's own length";

    // Exact text, first of two equal texts; no match changes nothing.
    EXPECT_EQ(h.call("chooseOptionByText", args({city, "shanghai"})).value.toObject().value("index").toInt(), -1);
    EXPECT_EQ(h.valueOf("city"), "bj");
    const JsResult chosen = h.call("chooseOptionByText", args({city, "Shanghai"}));
    EXPECT_EQ(chosen.value.toObject().value("index").toInt(), 1);
    EXPECT_EQ(h.valueOf("city"), "sh");
    EXPECT_EQ(h.valueOf("log"), "property:sh listener:sh") << "chosen as a person chooses it: the page hears the change";

    EXPECT_TRUE(h.call("callOnchange", args({city})).ok);
    EXPECT_EQ(h.valueOf("log"), "property:sh listener:sh property:sh") << "only the page's onchange property runs";
    EXPECT_TRUE(h.call("fireChange", args({city})).ok);
    EXPECT_EQ(h.valueOf("log"), "property:sh listener:sh property:sh property:sh listener:sh");

    EXPECT_EQ(h.call("setSelectedIndex", args({byId("plain"), 1})).value.toInt(), 1);
    EXPECT_FALSE(h.call("callOnchange", args({byId("plain")})).ok) << "no onchange property";
    EXPECT_TRUE(h.call("fireChange", args({byId("plain")})).ok);
    EXPECT_EQ(h.valueOf("log"), "property:sh listener:sh property:sh property:sh listener:sh plain-listener:b");
}

TEST_F(PageAccess, DocumentTextAndElementLists)
{
    ASSERT_TRUE(h.open("/lookups.html"));
    const QString html = h.call("documentHtml").value.toString();
    EXPECT_TRUE(html.startsWith("<html")) << html.left(40).toStdString();
    EXPECT_TRUE(html.contains("id=\"sexF\""));
    EXPECT_EQ(h.call("tagCount", args({"input"})).value.toInt(), 9);
    EXPECT_EQ(h.call("title").value.toString(), "lookups");
    EXPECT_EQ(h.call("location").value.toString(), h.server->url("/lookups.html"));
    EXPECT_EQ(h.call("getInnerHTML", args({byId("box")})).value.toString(), "Hello <b>world</b>");
    EXPECT_EQ(h.call("getInnerText", args({byId("box")})).value.toString(), "Hello world");
    EXPECT_EQ(h.call("getTagName", args({byKey("TEXTAREA", "notes")})).value.toString(), "TEXTAREA");
    EXPECT_EQ(h.call("getType", args({byId("sexM")})).value.toString(), "radio");
    EXPECT_TRUE(h.call("setDisabled", args({byId("user"), true})).value.toBool());
    EXPECT_TRUE(h.call("getDisabled", args({byId("user")})).value.toBool());

    const JsResult list = h.call("elementsOfTag", args({"select", QJsonObject{{"innerText", true}}}));
    ASSERT_TRUE(list.ok);
    ASSERT_EQ(list.value.toArray().size(), 2);
    const QJsonObject plain = list.value.toArray().at(1).toObject();
    EXPECT_EQ(plain.value("attributes").toObject().value("id").toString(), "plain");
    EXPECT_EQ(plain.value("index").toInt(), 1);
    EXPECT_TRUE(plain.value("innerText").toString().contains("A"));
}

TEST_F(PageAccess, FramesAreReachedByPathWhenOfTheSameOrigin)
{
    QList<bool> completed;  // isMainFrame of every completed document, in order
    const auto connection = QObject::connect(h.browser->page(), &WebPage::documentComplete,
                                             [&](const QUrl&, bool main) { completed.append(main); });
    ASSERT_TRUE(h.open("/frames.html"));
    EXPECT_EQ(h.call("frameCount").value.toInt(), 3);
    EXPECT_EQ(h.call("frameCount", {}, {1}).value.toInt(), 1);
    struct Case {
        FramePath frame;
        bool ok;
        const char* value;
    } const cases[] = {
        {{}, true, "top"},          {{0}, true, "frame a"}, {{1}, true, "frame b"},
        {{1, 0}, true, "frame c"}, {{2}, false, ""},       {{7}, false, ""},
        {{0, 0}, false, ""},
    };
    for (const Case& c : cases) {
        const JsResult r = h.call("getValue", args({byId("where")}), c.frame);
        EXPECT_EQ(r.ok, c.ok) << "frame path size " << c.frame.size();
        if (c.ok)
            EXPECT_EQ(r.value.toString(), QString::fromUtf8(c.value));
    }
    // A frame's document held as a PageDocument.
    EXPECT_EQ(PageDocument(h.browser, {1, 0}).call("title").value.toString(), "frame c");

    // A trusted click lands in a nested frame (its offsets and borders are counted).
    ASSERT_EQ(h.browser->trustedClick({1, 0}, args({byId("hit")})), ClickOutcome::Clicked);
    EXPECT_TRUE(waitUntil([&] { return h.valueOf("where", {1, 0}) == "clicked in c"; }, 3000));

    // Every frame reports its completed document before the page does.
    QObject::disconnect(connection);
    ASSERT_FALSE(completed.isEmpty());
    EXPECT_TRUE(completed.last());
    EXPECT_EQ(completed.count(true), 1);
    EXPECT_GE(completed.count(false), 3);
}

// An answer page's texts as a person sees them: every text the user sees, each with how it is
// set apart: by a class or id of error (or the text beside an icon so marked), an ARIA label of
// error, as the note of a field marked invalid, or drawn red or orange (on a red or orange
// ground too), or only as an alert region; the library's type of message (by its classes and
// its icon's); code shown back; never a link, a button, a hidden text or a figure, nor a part
// of the page that holds the form as a whole. A field's wrapper and its own label are told apart,
// as are a field's notes with what their field holds, and the sentence around a message inside
// one comes with it. After the answer only the texts not shown before the click (and the notes
// of fields) are given; the script's elements that the page lacks are counted, and whether its
// text fields among them all stand empty.
TEST_F(PageAccess, AnAnswerPageShowsItsTextsAsAPersonSeesThem)
{
    ASSERT_TRUE(h.open("/answer_marks.html"));
    const QJsonArray locators{byId("login"), byId("answer"), byName("nobody")};
    const JsResult after = h.call("answerPageAfter", args({locators, QJsonArray()}));
    ASSERT_TRUE(after.ok) << after.error.toStdString();
    const QJsonObject page = after.value.toObject();
    EXPECT_EQ(page.value("missing").toInt(), 1);
    EXPECT_EQ(page.value("type").toString(), "navigate");
    EXPECT_EQ(page.value("redirects").toInt(), 0);
    EXPECT_FALSE(page.value("emptied").toBool());
    EXPECT_FALSE(page.value("shortPage").toBool());
    // text, then what the library says of it: m set apart as an error, r an alert region only,
    // w a field's wrapper or own label, f a field's note (with its field's value), c code, the
    // library's type; and the sentence around it.
    const auto readOf = [](const QJsonObject& page) {
        QStringList read;
        for (const QJsonValue& e : page.value("texts").toArray()) {
            const QJsonObject o = e.toObject();
            QString flags;
            flags += o.value("marked").toBool() ? "m" : "";
            flags += o.value("regionOnly").toBool() ? "r" : "";
            flags += o.value("holdsField").toBool() ? "w" : "";
            flags += o.value("byField").toBool() ? "f=" + o.value("fieldValue").toString() : "";
            flags += o.value("code").toBool() ? "c" : "";
            flags += o.value("type").toString().isEmpty() ? "" : " " + o.value("type").toString();
            read << o.value("text").toString() + " [" + flags + "] " + o.value("around").toString();
        }
        return read;
    };
    EXPECT_EQ(readOf(page), QStringList({
                                "yes: a class holding \"error\" [m] ",
                                "yes: an id holding \"error\" [m] ",
                                "yes: a class holding \"danger\" [m] ",
                                "yes: a class holding \"invalid\" [m] ",
                                "yes: beside an icon marked as an error [m] ",
                                "yes: a field's wrapper [mw] ",
                                "yes: a class holding \"warn\" [m warning] ",
                                "yes: the word \"bad\" [m] ",
                                "yes: an ARIA label of error [m] ",
                                "yes: drawn red [m] ",
                                "yes: a font drawn red [m] ",
                                "yes: drawn orange [m] ",
                                "yes: on a red ground [m] yes: on a red ground",
                                "yes: the note of a field marked invalid [mf=13800000000 error] ",
                                "yes: a field's own label [mw] ",
                                "yes: a field's note after it [mf= error] ",
                                "yes: a name in a sentence [m] 登记成功：yes: a name in a sentence。",
                                "region: an alert without a mark of an error [r] ",
                                "region: a live region [r] ",
                                "yes: an error marked as info too [m info] ",
                                "yes: in a container marked primary [m info] ",
                                "type: Element's message of error [m error] ",
                                "type: a field's error set by the page [mf= error] ",
                                "'code: a literal' [mc] INSERT INTO t VALUES ('code: a literal')",
                                "yes: an alert marked as a success [r success] ",
                                "plain: a label right in the form [] ",
                                "登记成功：yes: a name in a sentence。 [] ",
                                "type: a layer with the crying face [ error] ",
                                "plain: a layer without an icon [] ",
                                "type: antd's message of success [ success] ",
                                "INSERT INTO t VALUES ('code: a literal') [c] ",
                                "plain: a line with a word in it [] ",
                                "plain: beside a hidden icon [] ",
                                "今日已录入 25 人 [] ",
                                "plain: no mark of an error [] ",
                                "plain: a badge is not \"bad\" [] ",
                                "plain: drawn green [] ",
                                "plain: a red part of the page holding a form [] ",
                            }));

    // After the page's answer in place: the text it showed since, and the notes of its fields.
    const JsResult before = h.call("answerPageBefore");
    ASSERT_TRUE(before.ok);
    EXPECT_EQ(before.value.toObject().value("origin").toDouble(), page.value("origin").toDouble());
    ASSERT_TRUE(h.call("click", args({byId("answer")})).ok);
    const JsResult answered =
        h.call("answerPageAfter", args({QJsonArray{byId("login")}, before.value.toObject().value("shown")}));
    ASSERT_TRUE(answered.ok);
    EXPECT_TRUE(answered.value.toObject().value("emptied").toBool());
    QStringList fresh;
    for (const QJsonValue& e : answered.value.toObject().value("texts").toArray()) {
        if (e.toObject().value("fresh").toBool())
            fresh << e.toObject().value("text").toString();
    }
    EXPECT_EQ(fresh, QStringList{"plain: shown after the click"});
    EXPECT_EQ(answered.value.toObject().value("texts").toArray().size(), 4) << "the new text and three fields' notes";
}

TEST_F(PageAccess, ATimerSetOnALoadThatCameLateIsPartOfThePagesStart)
{
    // The load event comes 3.5 s after the document began, later than the window after the
    // load in which the page's start may set its timers: the start is measured from the load.
    h.server->delay("/open_slow.svg", 3500);
    ASSERT_TRUE(h.open("/start_after_slow_load.html"));
    const JsResult state = h.call("pageStartState");
    h.server->delay("/open_slow.svg", 0);
    ASSERT_TRUE(state.ok) << state.error.toStdString();
    EXPECT_EQ(state.value.toObject().value("timers").toInt(), 1);
}
