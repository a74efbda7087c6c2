// The element the submit command clicks, and the completion message of an auto-submit run.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "fill_engine/FillRunSummary.h"
#include "fill_engine/SubmitTarget.h"

namespace ffill {
namespace {

// "none", "registration link", or "<top|listed> <locator as JSON>".
std::string describe(const SubmitTarget& t)
{
    if (t.document == SubmitTarget::Document::None)
        return "none";
    const std::string document = t.document == SubmitTarget::Document::Top ? "top " : "listed ";
    if (t.registrationLink)
        return document + "registration link";
    return document + QJsonDocument(t.locator).toJson(QJsonDocument::Compact).toStdString();
}

TEST(SubmitTarget, TheSubmitRowIsTheBottomMostOne)
{
    EXPECT_EQ(submitRowOf({"文本域", "提交/登录", "单选项", "提交/登录", "文本域"}), 4);
    EXPECT_EQ(submitRowOf({"文本域", "提交/登录"}), 2);
    EXPECT_EQ(submitRowOf({"文本域", "列表项"}), -1);
    EXPECT_EQ(submitRowOf({}), -1);
}

// The record's confirmed fields, by which a row keyed by id or name finds its control in the
// record's form.
const QJsonArray kAnchors{QJsonObject{{"by", "id"}, {"key", "user"}}};

TEST(SubmitTarget, EmbeddedClickFollowsTheRowKeyTheSiteAndThePreviousReason)
{
    const struct {
        const char* what;
        SubmitRowCells row;
        int site, param;
        const char* previous;
        const char* expected;
    } cases[] = {
        {"id: a control of a submit row's kind in the record's form", {"id", "send", ""}, 0, 0, "",
         R"(top {"by":"id","key":"send","kind":"submit","near":[{"by":"id","key":"user"}]})"},
        {"name: a control of that name in the record's form", {"name", "go", ""}, 0, 0, "",
         R"(top {"by":"name","index":0,"key":"go","kind":"submit","near":[{"by":"id","key":"user"}]})"},
        {"button", {"button", "", "2"}, 0, 0, "", R"(listed {"by":"tag","index":2,"tag":"BUTTON"})"},
        {"input", {"input", "", " 3x"}, 0, 0, "", R"(listed {"by":"tag","index":3,"tag":"INPUT"})"},
        {"any other key", {"textarea", "", "1"}, 0, 0, "", R"(listed {"by":"tag","index":1,"tag":"INPUT"})"},
        {"link on another site", {"A", "", "5"}, 0, 0, "", R"(listed {"by":"tag","index":5,"tag":"A"})"},
        {"site 7 link", {"A", "", "5"}, 7, 0, "", R"(listed {"by":"tag","index":5,"tag":"A"})"},
        {"site 7 link after a missing selection", {"A", "", "5"}, 7, 0, "1择项未选择完毕", "listed registration link"},
        {"site 7 id after a missing selection", {"id", "send", ""}, 7, 0, "未选择",
         R"(top {"by":"id","key":"send","kind":"submit","near":[{"by":"id","key":"user"}]})"},
        {"site 7 link, another station", {"A", "", "5"}, 7, 1, "", "none"},
        {"site 7 row without a key, another station", {"", "", ""}, 7, 1, "", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(embeddedSubmitTarget(&c.row, c.site, c.param, QString::fromUtf8(c.previous), kAnchors)),
                  c.expected);
    }
    // No submit row: nothing is clicked (not the first INPUT).
    EXPECT_EQ(describe(embeddedSubmitTarget(nullptr, 0, 0, {}, kAnchors)), "none");
}

TEST(SubmitTarget, ExternalClickUsesTheWindowsTopDocument)
{
    const SubmitRowCells link{"A", "", "4"}, button{"button", "", "1"}, id{"id", "ok", ""};
    EXPECT_EQ(describe(externalSubmitTarget(&link, kAnchors)), R"(top {"by":"tag","index":4,"tag":"INPUT"})");
    EXPECT_EQ(describe(externalSubmitTarget(&button, kAnchors)), R"(top {"by":"tag","index":1,"tag":"BUTTON"})");
    EXPECT_EQ(describe(externalSubmitTarget(&id, kAnchors)),
              R"(top {"by":"id","key":"ok","kind":"submit","near":[{"by":"id","key":"user"}]})");
    EXPECT_EQ(describe(externalSubmitTarget(nullptr, kAnchors)), "none");
}

TEST(AutoRunSummary, SaysHowManyRecordsWereSubmittedAndOnTheVolunteerSiteTheCounts)
{
    EXPECT_EQ(autoRunSummary(0, 11, 3, 2, 10, 10), "指定记录数自动填写提交完毕！\r\n已提交10条记录（共10条）。");
    EXPECT_EQ(autoRunSummary(3, 11, 3, 2, 4, 10), "指定记录数自动填写提交完毕！\r\n已提交4条记录（共10条）。");
    EXPECT_EQ(autoRunSummary(7, 11, 9, 1, 10, 10),
              "指定记录数自动填写提交完毕！\r\n已提交10条记录（共10条）。\r\n记录数：11\r\n提交成功数：9\r\n提交失败数：1\r\n"
              "请查看结果文档的最后一列状态列，对失败的记录，检查对应异常项后，重新整理失败的记录再行提交。");
}

} // namespace
} // namespace ffill
