// The value checks and the answer-page judgement of the national volunteer site, as tables.
#include <gtest/gtest.h>

#include "sites/SubmitJudgement.h"
#include "sites/VolunteerChecks.h"
#include "support/QStringPrinting.h"

using namespace ffill;

TEST(VolunteerChecks, EachKindWithItsRulesInOrder)
{
    const struct {
        int kind;
        const char* value;
        const char* reason;  // "" = accepted
    } cases[] = {
        // Name: 2 to 20 UTF-16 units.
        {kVolName, "李", "姓名非法：过长或者过短"},
        {kVolName, "李四", ""},
        {kVolName, "一二三四五六七八九十一二三四五六七八九十", ""},
        {kVolName, "一二三四五六七八九十一二三四五六七八九十一", "姓名非法：过长或者过短"},
        {kVolName, "  ", ""},
        // User name: the first character before the length, then every character, then the mix.
        {kVolUserName, "", "用户名非法：含有非法字符"},
        {kVolUserName, "1abcdefgh", "用户名非法：含有非法字符"},
        {kVolUserName, "_abcdefg1", "用户名非法：含有非法字符"},
        {kVolUserName, "abc1", "用户名非法：过长或者过短"},
        {kVolUserName, "abcdef1", "用户名非法：过长或者过短"},
        {kVolUserName, "abcdefghij1234567890x", "用户名非法：过长或者过短"},
        {kVolUserName, "abcd 1234", "用户名非法：含有非法字符"},
        {kVolUserName, "abcd-1234", "用户名非法：含有非法字符"},
        {kVolUserName, "abcd张1234", "用户名非法：含有非法字符"},
        {kVolUserName, "abcd_efgh", "用户名非法：必须同时含有数字、字母组合"},
        {kVolUserName, "Abcd_1234", ""},
        {kVolUserName, "abcdefg1", ""},
        // Password: length, then letters and digits; anything else is allowed.
        {kVolPassword, "a1b2c3d", "密码非法：过长或者过短"},
        {kVolPassword, "ABCDEFGH", "密码非法：必须同时含有数字、字母组合"},
        {kVolPassword, "12345678", "密码非法：必须同时含有数字、字母组合"},
        {kVolPassword, "Pa ss-w0rd!", ""},
        // E-mail, ID, mobile: searched, not matched whole; empty fails.
        {kVolEmail, "", "非法电子邮箱"},
        {kVolEmail, "zhang.san@example.com", ""},
        {kVolEmail, "名字 a@b.cn 后缀", ""},
        {kVolEmail, "zhang@example", "非法电子邮箱"},
        {kVolIdNumber, "", "非法证件号码"},
        {kVolIdNumber, "510104199003071234", ""},
        {kVolIdNumber, "51010419900307123x", ""},
        {kVolIdNumber, "510104900307123", ""},
        {kVolIdNumber, "5101041990", "非法证件号码"},
        {kVolIdNumber, "051010991307123", "非法证件号码"},
        // A 15-digit run anywhere inside passes, whatever surrounds it.
        {kVolIdNumber, "510104199013071234", ""},
        {kVolMobile, "", "非法手机号"},
        {kVolMobile, "13812345678", ""},
        {kVolMobile, "abc13812345678xyz", ""},
        {kVolMobile, "213812345678", ""},
        {kVolMobile, "1381234567", "非法手机号"},
        {kVolMobile, "１３８１２３４５６７８", "非法手机号"},
        // Telephone: a pattern, or nothing at all.
        {kVolPhone, "", ""},
        {kVolPhone, "   ", ""},
        {kVolPhone, "028-12345678", ""},
        {kVolPhone, "0838-1234567", ""},
        {kVolPhone, "82345678", ""},
        {kVolPhone, "1234567", "非法电话号码"},
        // Other kinds pass.
        {7, "", ""},
        {-1, "anything", ""},
    };
    for (const auto& c : cases) {
        QString reason = QStringLiteral("left over");
        const bool ok = CheckVolunteerField(QString::fromUtf8(c.value), c.kind, reason);
        EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << "kind " << c.kind << " value " << c.value;
        EXPECT_EQ(ok, reason.isEmpty()) << "kind " << c.kind << " value " << c.value;
    }
}

TEST(SubmitJudgement, SuccessNeedsAllThreeTextsAndFailuresAreNamedInOrder)
{
    const QString done = QStringLiteral("<p>用户名：zhangsan01</p><p>张三</p><b>您的信息已提交成功</b>");
    const struct {
        const char* what;
        QString page;
        int station;
        bool ok;
        const char* reason;
    } cases[] = {
        {"success", done, 0, true, ""},
        {"another user's name", QStringLiteral("用户名：lisi00001 张三 您的信息已提交成功"), 0, false, "其他未知错误"},
        {"another person", QStringLiteral("用户名：zhangsan01 李四 您的信息已提交成功"), 0, false, "其他未知错误"},
        {"another station is not judged", done, 1, false, ""},
        {"duplicate user name", QStringLiteral("该用户名已经被使用了"), 0, false, "用户名重复"},
        {"duplicate ID alone keeps its blanks", QStringLiteral("使用该证件号码的志愿者已经注册过"), 0, false, "  证件重复"},
        {"both duplicates", QStringLiteral("该用户名已经被使用了 使用该证件号码的志愿者已经注册过"), 0, false,
         "用户名重复  证件重复"},
        {"ID format", QStringLiteral("身份证号码格式不正确 申请成为实名注册志愿者"), 0, false, "  身份证号码格式不正确"},
        {"the form again", QStringLiteral("<a>申请成为实名注册志愿者</a> 请选择"), 0, false,
         "身份证格式异常或者性别指定不匹配"},
        {"a select left", QStringLiteral("<option>请选择</option>"), 0, false, "选择项未选择完毕"},
        {"nothing known", QStringLiteral("<h1>502</h1>"), 0, false, "其他未知错误"},
        {"an empty page", QString(), 0, false, "其他未知错误"},
    };
    for (const auto& c : cases) {
        QString reason = QStringLiteral("left over");
        EXPECT_EQ(CheckSubmitResult(c.page, c.station, QStringLiteral("张三"), QStringLiteral("zhangsan01"), reason),
                  c.ok)
            << c.what;
        EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.what;
    }
    // A page that cannot be read is judged as one without any known text.
    QString reason;
    EXPECT_FALSE(CheckSubmitResult(static_cast<PageBrowser*>(nullptr), 0, QStringLiteral("张三"),
                                   QStringLiteral("zhangsan01"), reason));
    EXPECT_EQ(reason, kUnknownSubmitError);
}
