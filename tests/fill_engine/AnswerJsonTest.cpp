// The record's own answer: the conventional verdict fields of a JSON (or JSONP) answer, read in
// both directions, with the message that quotes a refusal.
#include <gtest/gtest.h>

#include "fill_engine/AnswerJson.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

using Says = AnswerWordsReading::Says;

TEST(AnswerJson, VerdictFieldsRefuseOrTakeTheRecordAsThePagesMessageWould)
{
    const struct {
        const char* answer;
        Says says;
        const char* message;  // the refusal's quote
        QStringList accepted = {};
    } cases[] = {
        // Refusals.
        {R"({"code":1,"msg":"该手机号已被注册"})", Says::Refusal, "该手机号已被注册"},
        {R"({"code":-1,"message":"名额已满"})", Says::Refusal, "名额已满"},
        {R"({"status":"error","message":"Registration is closed"})", Says::Refusal, "Registration is closed"},
        {R"({"errcode":40001,"errmsg":"invalid credential"})", Says::Refusal, "invalid credential"},
        {R"({"ret":2,"info":"请勿重复提交"})", Says::Refusal, "请勿重复提交"},
        {R"({"state":"fail","msg":"该人员已登记"})", Says::Refusal, "该人员已登记"},
        {R"({"code":1,"msg":"提交"})", Says::Refusal, "提交"},
        {R"({"success":false})", Says::Refusal, R"({"success":false})"},
        {R"({"success":false,"errors":{"phone":"该手机号已登记"}})", Says::Refusal, "该手机号已登记"},
        {R"({"ok":false,"message":"Name in use"})", Says::Refusal, "Name in use"},
        {R"({"result":false,"msg":"保存失败"})", Says::Refusal, "保存失败"},
        {R"({"error":"该手机号已被注册"})", Says::Refusal, "该手机号已被注册"},
        {R"({"message":"The given data was invalid.","errors":{"email":["The email has already been taken."]}})",
         Says::Refusal, "The email has already been taken."},
        {R"({"error":{"code":409,"message":"Duplicate entry"}})", Says::Refusal, "Duplicate entry"},
        {R"({"error":1,"msg":"验证码错误"})", Says::Refusal, "验证码错误"},
        // A message written as HTML: its text; of a long one, the lines in words of refusal.
        {R"({"code":1,"msg":"<span style=\"color:red\">该手机号已被注册</span>"})", Says::Refusal, "该手机号已被注册"},
        {R"({"ok":false,"error":"Name &quot;clerk&quot; in use"})", Says::Refusal, "Name \"clerk\" in use"},
        {R"({"success":false,"error":"<div class=\"alert alert-danger\" role=\"alert\"><h1>Error</h1><p><strong>SQL query:</strong> <a href=\"#\">Copy</a></p><code class=\"sql\">INSERT INTO `person` (`name`, `idcard`) VALUES ('黄强', '11010119900101003X')</code><p><strong>MySQL said: </strong><a href=\"#\">Documentation</a></p><code>#1062 - Duplicate entry '11010119900101003X' for key 'idcard'</code></div>"})",
         Says::Refusal, "Error #1062 - Duplicate entry '11010119900101003X' for key 'idcard'"},
        // JSONP, and a guard against the answer's use as a script.
        {R"(jQuery3600_17({"code":1,"msg":"已截止"});)", Says::Refusal, "已截止"},
        {R"(/**/cb({"success":false,"msg":"该手机号已登记"}))", Says::Refusal, "该手机号已登记"},
        {")]}'\n{\"ok\":false,\"error\":\"unable to save\"}", Says::Refusal, "unable to save"},
        // Successes.
        {R"({"code":0,"msg":"保存成功"})", Says::Success, ""},
        {R"({"code":200,"message":"ok"})", Says::Success, ""},
        {R"({"errcode":0,"errmsg":"ok"})", Says::Success, ""},
        {R"({"status":1,"info":"添加成功"})", Says::Success, ""},
        {R"({"success":true,"data":{"id":7}})", Says::Success, ""},
        {R"({"success":true,"errors":[]})", Says::Success, ""},
        {R"({"code":"0000","msg":"操作成功"})", Says::Success, ""},
        {R"(cb({"code":0,"msg":"登记成功"}))", Says::Success, ""},
        // Neither: the fields say nothing of the record, or a code without a message.
        {R"({"code":0,"msg":""})", Says::Nothing, ""},
        {R"({"status":"ok"})", Says::Nothing, ""},
        {R"({"code":1})", Says::Nothing, ""},
        {R"({"error":null,"errors":[],"errmsg":""})", Says::Nothing, ""},
        {R"({"known":true})", Says::Nothing, ""},
        {R"({"code":1,"msg":"提交"})", Says::Nothing, "", {"code=1"}},
        {"[1,2,3]", Says::Nothing, ""},
        {"<html>error</html>", Says::Nothing, ""},
        {R"({"code":1,"msg":"该手机号)", Says::Nothing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const JsonAnswerReading reading = readJsonAnswer(QString::fromUtf8(c.answer), c.accepted);
        EXPECT_EQ(int(reading.says), int(c.says));
        EXPECT_EQ(reading.message, QString::fromUtf8(c.message));
        if (c.says == Says::Refusal)
            EXPECT_FALSE(reading.rule.isEmpty());
    }
    EXPECT_EQ(readJsonAnswer(R"({"code":1,"status":"ok","msg":"x"})").codes, QStringList({"code=1", "status=ok"}));
    EXPECT_TRUE(readJsonAnswer(R"({"a":1})").json);
    EXPECT_FALSE(readJsonAnswer("no").json);
}

} // namespace
} // namespace ffill
