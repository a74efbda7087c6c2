// Whether the site turned a record away, from what the form's document showed before the click
// and what stands in its place after the answer; how a run counts such records and names them.
#include <gtest/gtest.h>

#include "fill_engine/FillRunSummary.h"
#include "fill_engine/TurnedAway.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

const QString kTaken = QStringLiteral("Login has already been taken");

ShownError shown(const QString& text, bool holdsField = false, const QString& element = QStringLiteral("DIV#.error"))
{
    return {element + QLatin1Char('|') + text, text, holdsField};
}

// The form given back with one error it did not show before: a new document, asked for as a
// navigation, no redirect, every script element there.
AnswerPageAfter givenBack(QList<ShownError> errors)
{
    AnswerPageAfter after;
    after.known = true;
    after.origin = 2000.5;
    after.type = QStringLiteral("navigate");
    after.errors = std::move(errors);
    return after;
}

TEST(TurnedAway, TheRefusalIsReadWhereverTheSiteShowsItAndATakenRecordIsNeverCalledRefused)
{
    AnswerPageBefore before;
    before.known = true;
    before.origin = 1000.25;
    before.errors = {shown(QStringLiteral("Fields marked * are required")).mark};
    const AnswerPageAfter plain = givenBack({shown(kTaken)});
    const auto with = [&](auto change) {
        AnswerPageAfter after = plain;
        change(after);
        return after;
    };
    const auto inPlace = [&](AnswerPageAfter& a) { a.origin = before.origin; };
    const auto back = [](AnswerPageAfter& a) {
        a.type = "back_forward";
        a.errors.clear();
    };
    const QString alert = QStringLiteral("该手机号已被注册，请勿重复登记");
    const QString thanks = QStringLiteral("提交成功，感谢您的登记！");
    const QString neither = QStringLiteral("请返回");
    const auto region = [](const QString& text) {
        ShownError e = shown(text, false, "DIV#.toast");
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
        {"the form again with its error", before, plain, kTaken},
        {"the form again through a redirect with its flashed error", before,
         with([](AnswerPageAfter& a) { a.redirects = 1; }), kTaken},
        {"an error shown in place after a script's post", before, with(inPlace), kTaken},
        {"in place, only the error shown before", before,
         with([&](AnswerPageAfter& a) { inPlace(a); a.errors = {shown("Fields marked * are required")}; }), QString()},
        {"a reload, not the answer to a navigation", before, with([](AnswerPageAfter& a) { a.type = "reload"; }),
         QString()},
        {"another page (the script's elements missing)", before, with([](AnswerPageAfter& a) { a.missing = 1; }),
         QString()},
        {"only the error the form showed before", before,
         givenBack({shown(QStringLiteral("Fields marked * are required"))}), QString()},
        {"the same element with a new text", before, givenBack({shown(QStringLiteral("Fields marked * are wrong"))}),
         QStringLiteral("Fields marked * are wrong")},
        {"no error at all (a success message)", before, givenBack({}), QString()},
        {"the page before the click not read", AnswerPageBefore(), plain, QString()},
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
         with([](AnswerPageAfter& a) { a.missing = 2; a.errors.clear(); }), alert, {alert}},
        {"an alert of refusal, then the form asked for afresh", before, with([](AnswerPageAfter& a) { a.errors.clear(); }),
         alert, {alert}},
        {"an alert of refusal and nothing else (a check refused)", before,
         with([&](AnswerPageAfter& a) { inPlace(a); a.errors.clear(); }), alert, {alert}},
        {"an alert of success and nothing else", before, with([&](AnswerPageAfter& a) { inPlace(a); a.errors.clear(); }),
         QString(), {QStringLiteral("保存成功")}},
        {"an alert of success, then back to the form", before, with(back), QString(), {thanks}},
        {"an alert of success, then the form asked for afresh", before,
         with([](AnswerPageAfter& a) { a.errors.clear(); }), QString(), {thanks}},
        {"an alert of success, whatever the page shows", before, plain, QString(), {thanks}},
        {"an alert that says neither, then back to the form", before, with(back), neither, {neither}},
        {"an alert that says neither, then a page that is not the form", before,
         with([](AnswerPageAfter& a) { a.missing = 2; a.errors.clear(); }), QString(), {neither}},
        {"a step back to the form without an alert", before, with(back), QString()},
        // Messages by their marking and their words.
        {"a red label on the form posted back", before,
         givenBack({shown(alert, false, "SPAN#lblMsg.")}), alert},
        {"a red name in a line of success", before,
         givenBack({{"B#.text-danger|张伟", "张伟", false, "登记成功：张伟，请勿重复登记。"}}), QString()},
        {"a marked message of success", before, givenBack({shown("保存成功：张伟")}), QString()},
        {"a marked message that is one of the record's values", before, givenBack({shown("张伟")}), QString()},
        {"an alert region that says neither", before, givenBack({region("请稍候")}), QString()},
        {"an alert region that refuses", before, givenBack({region(alert)}), alert},
        {"an alert region beside a marked refusal", before,
         givenBack({region("保存成功"), shown(kTaken, false, "OUTPUT#.msg-bad")}), kTaken},
        // Client error statuses.
        {"422 with the form and its error", before, plain, kTaken, {}, 422},
        {"422 with the form and no message", before, givenBack({}), QStringLiteral("网站以HTTP状态422退回了该记录"), {},
         422},
        {"409 with an error and no form", before, with([](AnswerPageAfter& a) { a.missing = 3; }), kTaken, {}, 409},
        {"404 with neither the form nor a message", before,
         with([](AnswerPageAfter& a) { a.missing = 3; a.errors.clear(); }), QString(), {}, 404},
        {"400 answered in place with a message", before, with(inPlace), kTaken, {}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AnswerReading reading = readAnswer({c.before, c.after, c.alerts, c.status, {"张伟", "13800000000"}});
        EXPECT_EQ(reading.refusal, c.message);
        EXPECT_STRNE(reading.rule, "");
    }
    // The page's own message after a click that sent nothing: in place only; without a new one,
    // a field's note shown before the click, not the labels or messages around it.
    EXPECT_EQ(errorShownInPlace(before, with(inPlace)), kTaken);
    EXPECT_EQ(errorShownInPlace(before, plain), QString()) << "another document";
    ShownError note = shown(QStringLiteral("请输入正确的手机号码"), false, "LABEL#phone-error.error");
    note.byField = true;
    const AnswerPageAfter noted = with([&](AnswerPageAfter& a) {
        inPlace(a);
        a.errors = {shown("Fields marked * are required"), shown("手机号 *", true, "LABEL#.error"), note};
    });
    AnswerPageBefore notedBefore = before;
    notedBefore.errors << note.mark << shown("手机号 *", true, "LABEL#.error").mark;
    EXPECT_EQ(errorShownInPlace(notedBefore, noted), note.text);
}

TEST(TurnedAway, TheLibrarysAnswersAreReadAndAnUnreadableOneIsUnknown)
{
    const AnswerPageBefore before = answerPageBeforeFrom(QJsonObject{{"origin", 12.5}, {"errors", QJsonArray{"a"}}});
    EXPECT_TRUE(before.known);
    EXPECT_EQ(before.errors, QStringList{"a"});
    const AnswerPageAfter after = answerPageAfterFrom(QJsonObject{
        {"origin", 13.5}, {"type", "navigate"}, {"redirects", 0}, {"missing", 0},
        {"errors", QJsonArray{QJsonObject{{"mark", "b"}, {"text", "bad"}, {"holdsField", false}}}}});
    EXPECT_EQ(readAnswer({before, after}).refusal, "bad");
    EXPECT_FALSE(answerPageBeforeFrom(QJsonValue()).known);
    EXPECT_FALSE(answerPageAfterFrom(QJsonValue("x")).known);
}

TEST(TurnedAway, ARunStopsOnItsFirstRecordTurnedAwayOrOnTwoInARow)
{
    const struct {
        const char* what;
        QString outcomes;  // per record: t taken, a turned away
        int stopsAt;       // the record (1-based) the run stops on, 0 when it does not
        int named;         // how many records the stop names
    } cases[] = {
        {"all taken", "tttt", 0, 0},
        {"one turned away between taken ones", "ttat", 0, 0},
        {"two apart", "tatat", 0, 0},
        {"the first record", "at", 1, 1},
        {"two in a row", "ttaat", 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TurnedAwayTally tally;
        int stoppedAt = 0;
        for (int i = 0; i < c.outcomes.size() && stoppedAt == 0; ++i) {
            if (c.outcomes[i] == 't')
                tally.taken();
            else if (tally.turnedAway(i + 2, "bad"))
                stoppedAt = i + 1;
        }
        EXPECT_EQ(stoppedAt, c.stopsAt);
        if (stoppedAt)
            EXPECT_EQ(tally.inRow().size(), c.named);
        EXPECT_EQ(tally.all().size(), c.outcomes.count('a') - (stoppedAt ? c.outcomes.mid(stoppedAt).count('a') : 0));
    }
}

TEST(TurnedAway, TheClosingBoxAndTheStopNameTheRecordsWithTheirShortenedMessages)
{
    const QString longMessage = QString(90, QChar('x'));
    EXPECT_EQ(autoRunSummary(0, 11, 0, 0, 9, 10, {{8, kTaken}}),
              "指定记录数自动填写提交完毕！\r\n已提交9条记录，网站退回1条（第8行：Login has already been taken）（共10条）。");
    EXPECT_EQ(autoRunSummary(0, 11, 0, 0, 8, 10, {{3, "a"}, {8, longMessage}}),
              "指定记录数自动填写提交完毕！\r\n已提交8条记录，网站退回2条（第3行：a；第8行：" + QString(79, QChar('x')) +
                  QChar(0x2026) + "）（共10条）。");
    EXPECT_EQ(runStoppedOnTurnedAwayMessage({{2, kTaken}}, 3),
              "网站退回了本次运行的第一条记录（第2行：Login has already been taken），自动填写提交已中止！\r\n"
              "这可能是填表脚本或数据源的问题，请检查后再按“录入”，将从第3行的记录继续。");
    EXPECT_TRUE(runStoppedOnTurnedAwayMessage({{5, "a"}, {6, "b"}}, 7).startsWith("网站连续退回了2条记录（第5行：a；第6行：b）"));
    EXPECT_EQ(turnedAwaySoFar({}), QString());
    EXPECT_EQ(turnedAwaySoFar({{8, "a"}, {9, "b"}}), QStringLiteral("（已退回2条：第8行、第9行）"));
    EXPECT_EQ(turnedAwaySoFar({{2, "a"}, {3, "a"}, {4, "a"}, {5, "a"}, {6, "a"}, {7, "a"}}),
              QStringLiteral("（已退回6条：第2行、第3行、第4行、第5行、第6行…）"));
}

} // namespace
} // namespace ffill
