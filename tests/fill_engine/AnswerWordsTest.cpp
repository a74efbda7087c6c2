// What a site's words say of a record: success, refusal or neither, in Chinese and English,
// read as sentences: success denied taken as a refusal, a field followed by the words of a
// duplicate taken for one, and a reminder beside words of success not taken for one.
#include <gtest/gtest.h>

#include "fill_engine/AnswerWords.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

using Says = AnswerWordsReading::Says;

TEST(AnswerWords, SuccessRefusalAndNeitherInBothLanguages)
{
    const struct {
        const char* text;
        Says says;
        const char* word;
    } cases[] = {
        // Success.
        {"提交成功，感谢您的登记！", Says::Success, "成功"},
        {"登记成功：张伟，请勿重复登记。", Says::Success, "成功"},
        {"谢谢您的参与", Says::Success, "谢谢"},
        {"您的申请已被受理", Says::Success, "已被受理"},
        {"已保存：用户1", Says::Success, "已保存"},
        {"资料已提交，等待审核", Says::Success, "已提交"},
        {"User user1 added", Says::Success, "added"},
        {"Record saved.", Says::Success, "saved"},
        {"Host created", Says::Success, "created"},
        {"Your registration was successful", Says::Success, "success"},
        {"Thank you!", Says::Success, "thank"},
        // Refusal.
        {"该手机号已被注册，请勿重复登记", Says::Refusal, "手机号已被"},
        {"该人员已登记，请勿重复提交", Says::Refusal, "该人员已登记"},
        {"登录名已存在", Says::Refusal, "登录名已存在"},
        {"保存失败", Says::Refusal, "失败"},
        {"身份证号码不正确", Says::Refusal, "不正确"},
        {"手机号不能为空", Says::Refusal, "不能"},
        {"验证未通过", Says::Refusal, "未通过"},
        {"Username already exists", Says::Refusal, "exists"},
        {"Login has already been taken", Says::Refusal, "already"},
        {"Cannot add host", Says::Refusal, "cannot"},
        {"Invalid e-mail address", Says::Refusal, "invalid"},
        {"Access denied", Says::Refusal, "denied"},
        {"1 error prohibited this user from being saved:", Says::Refusal, "error"},
        {"This field is required.", Says::Refusal, "required"},
        // Success denied.
        {"提交不成功，请稍后再试", Says::Refusal, "不成功"},
        {"登记未成功", Says::Refusal, "未成功"},
        {"没有成功保存", Says::Refusal, "没有成功"},
        {"数据未保存", Says::Refusal, "未保存"},
        {"Registration unsuccessful", Says::Refusal, "unsuccessful"},
        {"The user was not saved", Says::Refusal, "not saved"},
        {"Your changes have not been saved", Says::Refusal, "not been saved"},
        // A field of the record followed by the words of a duplicate.
        {"该手机号码已登记！", Says::Refusal, "手机号码已登记"},
        {"该手机号已登记", Says::Refusal, "手机号已登记"},
        {"身份证号已报名", Says::Refusal, "身份证号已报名"},
        {"此人员已经登记，请勿重复提交", Says::Refusal, "此人员已经登记"},
        {"该邮箱已被使用", Says::Refusal, "邮箱已被"},
        {"13800000000已登记", Says::Refusal, "13800000000已登记"},
        {"Name in use", Says::Refusal, "in use"},
        {"Email is already registered", Says::Refusal, "already"},
        // Quotas and closings.
        {"该岗位报名人数已满", Says::Refusal, "已满"},
        {"名额已满", Says::Refusal, "已满"},
        {"报名已截止", Says::Refusal, "已截止"},
        {"活动已结束", Says::Refusal, "已结束"},
        {"报名通道未开放", Says::Refusal, "未开放"},
        // Wrong input.
        {"手机号有误", Says::Refusal, "有误"},
        {"身份证号不符合规则", Says::Refusal, "不符合"},
        {"请输入正确的手机号码", Says::Refusal, "请输入正确"},
        {"日期格式错误", Says::Refusal, "格式错误"},
        {"User could not be created: Name in use", Says::Refusal, "in use"},
        {"Invalid TimeEstimated: it should be a number", Says::Refusal, "invalid"},
        {"Unable to create user", Says::Refusal, "unable"},
        // Words of success win where the sentence says the record was kept.
        {"登记成功，请勿重复登记", Says::Success, "成功"},
        {"您的手机号已注册成功", Says::Success, "成功"},
        {"1 row inserted.", Says::Success, "inserted"},
        {"已登记", Says::Success, "已登记"},
        {"您已报名，请等待审核", Says::Success, "已报名"},
        // Neither: a name, a figure, a neutral note.
        {"张伟", Says::Nothing, ""},
        {"42", Says::Nothing, ""},
        {"请稍候", Says::Nothing, ""},
        {"Welcome back", Says::Nothing, ""},
        {"Logged in user: admin", Says::Nothing, ""},
        {"No terror here", Says::Nothing, ""},
        {"请输入姓名", Says::Nothing, ""},
        {"", Says::Nothing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const AnswerWordsReading reading = readAnswerWords(QString::fromUtf8(c.text), {"张伟", "13800000000"});
        EXPECT_EQ(int(reading.says), int(c.says));
        EXPECT_EQ(reading.word, QString::fromUtf8(c.word));
    }
}

} // namespace
} // namespace ffill
