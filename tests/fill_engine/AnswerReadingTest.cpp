// Whether the site turned a record away, from the record's own answer, the page's alerts, what
// the form's document showed before the click and what stands in its place after the answer.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "fill_engine/AnswerReading.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

using Type = ShownText::Type;

const QString kTaken = QStringLiteral("Login has already been taken");
const QStringList kValues = {"张伟", "13800000000"};

// A text shown after the answer, set apart as an error (as the old pages mark their errors).
ShownText shown(const QString& text, bool holdsField = false, const QString& element = QStringLiteral("DIV#.error"))
{
    ShownText t;
    t.mark = element + QLatin1Char('|') + text;
    t.text = text;
    t.holdsField = holdsField;
    t.marked = true;
    return t;
}

// A text neither set apart nor typed.
ShownText plain(const QString& text)
{
    ShownText t = shown(text, false, QStringLiteral("LI#."));
    t.marked = false;
    return t;
}

ShownText typed(const QString& text, Type type, bool marked = false)
{
    ShownText t = plain(text);
    t.type = type;
    t.marked = marked;
    return t;
}

ShownText shownBefore(ShownText t)
{
    t.fresh = false;
    return t;
}

// The form given back with `texts` it did not show before: a new document, asked for as a
// navigation, no redirect, every script element there.
AnswerPageAfter givenBack(QList<ShownText> texts)
{
    AnswerPageAfter after;
    after.known = true;
    after.origin = 2000.5;
    after.type = QStringLiteral("navigate");
    after.texts = std::move(texts);
    return after;
}

AnswerPageBefore formBefore()
{
    AnswerPageBefore before;
    before.known = true;
    before.origin = 1000.25;
    before.shown = {QStringLiteral("k1")};
    return before;
}

TEST(AnswerReading, TheRefusalIsReadWhereverTheSiteShowsItAndATakenRecordIsNeverCalledRefused)
{
    const AnswerPageBefore before = formBefore();
    const AnswerPageAfter plainPage = givenBack({shown(kTaken)});
    const auto with = [&](auto change) {
        AnswerPageAfter after = plainPage;
        change(after);
        return after;
    };
    const auto inPlace = [&](AnswerPageAfter& a) { a.origin = before.origin; };
    const auto back = [](AnswerPageAfter& a) {
        a.type = "back_forward";
        a.texts.clear();
    };
    const QString alert = QStringLiteral("该手机号已被注册，请勿重复登记");
    const QString thanks = QStringLiteral("提交成功，感谢您的登记！");
    const QString neither = QStringLiteral("请返回");
    const auto region = [](const QString& text) {
        ShownText e = shown(text, false, "DIV#.toast");
        e.marked = false;
        e.regionOnly = true;
        return e;
    };
    const struct {
        const char* what;
        AnswerPageBefore before;
        AnswerPageAfter after;
        QString message;
        QStringList alerts = {};
        int status = 0;
    } cases[] = {
        {"the form again with its error", before, plainPage, kTaken},
        {"the form again through a redirect with its flashed error", before,
         with([](AnswerPageAfter& a) { a.redirects = 1; }), kTaken},
        {"an error shown in place after a script's post", before, with(inPlace), kTaken},
        {"in place, only the error shown before", before,
         with([&](AnswerPageAfter& a) { inPlace(a); a.texts = {shownBefore(shown("Fields marked * are required"))}; }),
         QString()},
        {"a reload, not the answer to a navigation", before, with([](AnswerPageAfter& a) { a.type = "reload"; }),
         QString()},
        {"another page (the script's elements missing) with a text set apart only by its marks", before,
         with([](AnswerPageAfter& a) { a.missing = 1; a.texts = {shown("请重新填写")}; }), QString()},
        {"only the error the form showed before", before,
         givenBack({shownBefore(shown(QStringLiteral("Fields marked * are required")))}), QString()},
        {"the same element with a new text", before, givenBack({shown(QStringLiteral("Fields marked * are wrong"))}),
         QStringLiteral("Fields marked * are wrong")},
        {"no error at all (a success message)", before, givenBack({}), QString()},
        {"the page before the click not read", AnswerPageBefore(), plainPage, QString()},
        {"the page after the answer not read", before, AnswerPageAfter(), QString()},
        {"a note and a list of errors",
         before,
         givenBack({shown("Please correct the error below.", false, "P#.errornote"),
                    shown("A user with that username already exists.", false, "UL#.errorlist")}),
         QStringLiteral("Please correct the error below. A user with that username already exists.")},
        {"a field's wrapper beside the message", before,
         givenBack({shown("Login", true, "DIV#.field_with_errors"), shown(kTaken, false, "DIV#errorExplanation.")}),
         kTaken},
        {"only a field's wrapper", before, givenBack({shown("Login " + kTaken, true)}), "Login " + kTaken},
        {"an error inside an error", before,
         givenBack({shown("Error: " + kTaken, false, "DIV#message.error notice"), shown(kTaken, false, "P#.error")}),
         "Error: " + kTaken},
        // The page's alert.
        {"an alert, then back to the form", before, with(back), alert, {alert}},
        {"an alert, then back to the form shown again from the cache", before,
         with([&](AnswerPageAfter& a) { back(a); a.origin = before.origin; }), alert, {alert}},
        {"an alert of refusal, then a page that is not the form", before,
         with([](AnswerPageAfter& a) { a.missing = 2; a.texts.clear(); }), alert, {alert}},
        {"an alert of refusal, then the form asked for afresh", before, with([](AnswerPageAfter& a) { a.texts.clear(); }),
         alert, {alert}},
        {"an alert of refusal and nothing else (a check refused)", before,
         with([&](AnswerPageAfter& a) { inPlace(a); a.texts.clear(); }), alert, {alert}},
        {"an alert of success and nothing else", before, with([&](AnswerPageAfter& a) { inPlace(a); a.texts.clear(); }),
         QString(), {QStringLiteral("保存成功")}},
        {"an alert of success, then back to the form", before, with(back), QString(), {thanks}},
        {"an alert of success, then the form asked for afresh", before,
         with([](AnswerPageAfter& a) { a.texts.clear(); }), QString(), {thanks}},
        {"an alert of success, whatever the page shows", before, plainPage, QString(), {thanks}},
        {"an alert that says neither, then back to the form", before, with(back), neither, {neither}},
        {"an alert that says neither, then a page that is not the form", before,
         with([](AnswerPageAfter& a) { a.missing = 2; a.texts.clear(); }), QString(), {neither}},
        {"a step back to the form without an alert", before, with(back), QString()},
        // Messages by their marking and their words.
        {"a red label on the form posted back", before,
         givenBack({shown(alert, false, "SPAN#lblMsg.")}), alert},
        {"a red name in a line of success", before,
         givenBack({[] {
             ShownText t = shown("张伟", false, "B#.text-danger");
             t.around = "登记成功：张伟，请勿重复登记。";
             return t;
         }()}),
         QString()},
        {"a marked message of success", before, givenBack({shown("保存成功：张伟")}), QString()},
        {"a marked message that is one of the record's values", before, givenBack({shown("张伟")}), QString()},
        {"an alert region that says neither", before, givenBack({region("请稍候")}), QString()},
        {"an alert region that refuses", before, givenBack({region(alert)}), alert},
        {"an alert region beside a marked refusal", before,
         givenBack({region("保存成功"), shown(kTaken, false, "OUTPUT#.msg-bad")}), kTaken},
        // Client error statuses.
        {"422 with the form and its error", before, plainPage, kTaken, {}, 422},
        {"422 with the form and no message", before, givenBack({}), QStringLiteral("网站以HTTP状态422退回了该记录"), {},
         422},
        {"409 with an error and no form", before, with([](AnswerPageAfter& a) { a.missing = 3; }), kTaken, {}, 409},
        {"404 with neither the form nor a message", before,
         with([](AnswerPageAfter& a) { a.missing = 3; a.texts.clear(); }), QString(), {}, 404},
        {"400 answered in place with a message", before, with(inPlace), kTaken, {}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerFacts facts{c.before, c.after, c.alerts, c.status, kValues};
        const AnswerReading reading = readAnswer(facts);
        EXPECT_EQ(reading.refusal, c.message);
        EXPECT_STRNE(reading.rule, "");
    }
    // The page's own message after a click that sent nothing: in place only; without a new one,
    // a field's note shown before the click, not the labels or messages around it.
    EXPECT_EQ(errorShownInPlace(before, with(inPlace)), kTaken);
    EXPECT_EQ(errorShownInPlace(before, plainPage), QString()) << "another document";
    ShownText note = shownBefore(shown(QStringLiteral("请输入正确的手机号码"), false, "LABEL#phone-error.error"));
    note.byField = true;
    const AnswerPageAfter noted = with([&](AnswerPageAfter& a) {
        inPlace(a);
        a.texts = {shownBefore(shown("Fields marked * are required")), shownBefore(shown("手机号 *", true, "LABEL#.error")),
                   note};
    });
    EXPECT_EQ(errorShownInPlace(before, noted), note.text);
}

// Every text the page newly shows is read by its words, whatever sets it apart; a library's
// type of message decides where the words do not; marks only where neither does, never on the
// record's values, code shown back or beside a success; and a field's note on a field the page
// emptied after its success is none.
TEST(AnswerReading, NewTextsAreReadByTheirWordsThenTheirTypeThenTheirMarks)
{
    const AnswerPageBefore before = formBefore();
    const auto inPlace = [&](QList<ShownText> texts, bool emptied = false) {
        AnswerPageAfter a = givenBack(std::move(texts));
        a.origin = before.origin;
        a.emptied = emptied;
        return a;
    };
    const auto notOnForm = [](QList<ShownText> texts, bool shortPage = false) {
        AnswerPageAfter a = givenBack(std::move(texts));
        a.missing = 2;
        a.shortPage = shortPage;
        return a;
    };
    const auto noteOn = [](ShownText t, const QString& fieldValue) {
        t.byField = true;
        t.fieldValue = fieldValue;
        return t;
    };
    const auto around = [](ShownText t, const QString& sentence) {
        t.around = sentence;
        return t;
    };
    const auto asCode = [](ShownText t) {
        t.code = true;
        return t;
    };
    const QString registered = QStringLiteral("该手机号已被注册");
    const struct {
        const char* what;
        AnswerPageAfter after;
        QString message;  // empty: taken
    } cases[] = {
        // Words, whatever sets the text apart.
        {"a results box in black on the form given back", givenBack({plain("User could not be created: Name in use")}),
         "User could not be created: Name in use"},
        {"an unstyled label on the form posted back", givenBack({plain("该手机号已被注册，请勿重复登记")}),
         "该手机号已被注册，请勿重复登记"},
        {"a message layer without an icon", inPlace({plain(registered)}), registered},
        {"a library's message of type info", inPlace({typed(registered, Type::Info)}), registered},
        {"a library's message of type success in words of refusal", inPlace({typed(registered, Type::Success)}),
         registered},
        {"a message in words of success", inPlace({typed("保存成功", Type::Info)}), QString()},
        {"a duplicate in words of a record kept", givenBack({plain("该手机号码已登记！")}), "该手机号码已登记！"},
        {"a quota", givenBack({plain("该岗位报名人数已满")}), "该岗位报名人数已满"},
        {"a line of text that says neither", givenBack({plain("欢迎光临")}), QString()},
        // The library's type where the words say neither.
        {"a message of error in neutral words", inPlace({typed("请填写完整", Type::Error, true)}), "请填写完整"},
        {"a message of warning in neutral words", inPlace({typed("请稍后再试", Type::Warning)}), "请稍后再试"},
        {"a message of error whose words say the record was kept", inPlace({typed("保存成功", Type::Error, true)}),
         QString()},
        {"a message of success in neutral words", inPlace({typed("张伟", Type::Success)}), QString()},
        {"a note (info) in neutral words", inPlace({typed("请稍候", Type::Info)}), QString()},
        // Marks only where neither says anything.
        {"a red text in neutral words", givenBack({shown("请重新填写")}), "请重新填写"},
        {"a query shown back with red literals after a success line",
         givenBack({plain("1 row inserted."), shown("'张伟'", false, "SPAN#.syntax_quote"),
                    asCode(shown("'首次登记'", false, "SPAN#.syntax_quote"))}),
         QString()},
        {"a red literal of the record's values in code", givenBack({asCode(shown("'首次登记'"))}), QString()},
        {"a red text holding the record's value", givenBack({shown("'张伟'")}), QString()},
        {"a red text beside a success message", givenBack({plain("保存成功"), shown("请核对")}), QString()},
        {"a red text beside a success in a sentence", givenBack({around(shown("张伟"), "登记成功：张伟")}), QString()},
        // Plain words of refusal beside the site's success: page content.
        {"plain words of refusal beside a success message", givenBack({typed("保存成功", Type::Success),
                                                                       plain("重复提交的记录将被删除")}),
         QString()},
        {"a message of error beside a success message", inPlace({typed("保存成功", Type::Success),
                                                                 typed(registered, Type::Error, true)}),
         registered},
        // A field's note on a field the page emptied.
        {"the notes of an emptied form after its success",
         inPlace({typed("保存成功", Type::Success), noteOn(typed("请输入姓名", Type::Error, true), ""),
                  noteOn(typed("请输入手机号", Type::Error, true), "")}),
         QString()},
        {"the notes of a form the page reset", inPlace({noteOn(typed("请输入姓名", Type::Error, true), "")}, true),
         QString()},
        {"a field's note on a field that still holds the record's value",
         inPlace({typed("保存成功", Type::Success), noteOn(typed("该手机号已登记", Type::Error, true), "13800000000")}),
         "该手机号已登记"},
        {"a field's note on an emptied field without success or reset",
         inPlace({noteOn(typed("请输入姓名", Type::Error, true), "")}), "请输入姓名"},
        // A page that is not the form: the site's messages; its plain text only when it holds
        // little else.
        {"a page that is not the form with a message of error", notOnForm({typed(registered, Type::Error, true)}),
         registered},
        {"a page that is not the form with words of refusal in its text", notOnForm({plain("该手机号已被注册")}),
         QString()},
        {"a short page that is not the form with words of refusal", notOnForm({plain("该手机号已被注册")}, true),
         registered},
        {"a page that is not the form, a red text of refusal beside a success",
         notOnForm({plain("The user was added successfully."), shown("审核未通过")}), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerFacts facts{before, c.after, {}, 0, {"张伟", "13800000000", "首次登记"}};
        const AnswerReading reading = readAnswer(facts);
        EXPECT_EQ(reading.refusal, c.message);
        EXPECT_STRNE(reading.rule, "");
    }
}

// The record's own answer comes first: its JSON verdict refuses whatever the page shows, quoted
// as the page shows it when it does; a verdict of success is a success message of the answer.
TEST(AnswerReading, TheRecordsOwnAnswerIsTheSitesFirstWord)
{
    const AnswerPageBefore before = formBefore();
    AnswerPageAfter quiet = givenBack({});
    quiet.origin = before.origin;
    AnswerPageAfter shownBox = quiet;
    shownBox.texts = {shown("Cannot add host Host with the same name \"user3\" already exists.", false, "OUTPUT#.msg-bad")};
    AnswerPageAfter redMark = quiet;
    redMark.texts = {shown("请核对")};
    const struct {
        const char* what;
        QString answer;
        AnswerPageAfter after;
        QStringList alerts;
        QStringList acceptedCodes;
        QString message;
    } cases[] = {
        {"a refusal the page does not show", "{\"code\":1,\"msg\":\"该手机号已被注册\"}", quiet, {}, {},
         "该手机号已被注册"},
        {"a refusal the page shows in a box of its own",
         "{\"error\":{\"title\":\"Cannot add host\",\"messages\":[\"Host with the same name \\\"user3\\\" already exists.\"]}}",
         shownBox, {}, {}, "Cannot add host Host with the same name \"user3\" already exists."},
        {"a refusal before the page's alert of success", "{\"success\":false,\"msg\":\"名额已满\"}", quiet, {"保存成功"}, {},
         "名额已满"},
        {"a code the address answered for records it accepted", "{\"code\":1,\"msg\":\"提交\"}", quiet, {}, {"code=1"},
         QString()},
        {"a verdict of success beside a red text", "{\"code\":0,\"msg\":\"保存成功\"}", redMark, {}, {}, QString()},
        {"an answer that is no JSON", "<p>ok</p>", redMark, {}, {}, "请核对"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerFacts facts{before, c.after, c.alerts, 0, kValues};
        facts.recordAnswer = c.answer;
        facts.acceptedCodes = c.acceptedCodes;
        const AnswerReading reading = readAnswer(facts);
        EXPECT_EQ(reading.refusal, c.message);
    }
}

TEST(AnswerReading, TheLibrarysAnswersAreReadAndAnUnreadableOneIsUnknown)
{
    const AnswerPageBefore before = answerPageBeforeFrom(QJsonObject{{"origin", 12.5}, {"shown", QJsonArray{"a"}}});
    EXPECT_TRUE(before.known);
    EXPECT_EQ(before.shown, QStringList{"a"});
    const AnswerPageAfter after = answerPageAfterFrom(QJsonObject{
        {"origin", 13.5}, {"type", "navigate"}, {"redirects", 0}, {"missing", 0}, {"emptied", true},
        {"texts", QJsonArray{QJsonObject{{"mark", "b"}, {"text", "bad"}, {"marked", true}, {"type", "warning"},
                                         {"byField", true}, {"fieldValue", ""}, {"fresh", true}}}}});
    ASSERT_EQ(after.texts.size(), 1);
    EXPECT_TRUE(after.emptied);
    EXPECT_EQ(after.texts[0].type, Type::Warning);
    EXPECT_EQ(after.texts[0].fieldValue, std::optional<QString>(""));
    EXPECT_EQ(readAnswer({before, answerPageAfterFrom(QJsonObject{{"origin", 13.5}, {"type", "navigate"},
                                                                  {"texts", QJsonArray{QJsonObject{{"text", "bad"},
                                                                                                   {"marked", true}}}}})})
                  .refusal,
              "bad");
    EXPECT_FALSE(answerPageBeforeFrom(QJsonValue()).known);
    EXPECT_FALSE(answerPageAfterFrom(QJsonValue("x")).known);
}

} // namespace
} // namespace ffill
