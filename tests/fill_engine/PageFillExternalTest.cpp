// External mode: every row step first searches the window that shows the target page. Without
// a window the step reports it (the fill command then ends); with one, the steps follow the
// external rules: tag-group text writes, no site rule, R1 check boxes, exact option texts.
#include <gtest/gtest.h>

#include "PageFillHarness.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "common/Processes.h"
#include "page_host/PageLocator.h"

using namespace ffill;
using namespace ffill::test;

class PageFillExternal : public ::testing::Test {
protected:
    PageFillHarness& h = PageFillHarness::get();
};

TEST_F(PageFillExternal, WithoutAWindowEveryRowReportsItLost)
{
    ASSERT_TRUE(h.open("/fill_choices.html"));
    PageFillContext context = h.context();
    context.external = true;
    context.autoRun = true;  // no helper start
    PageFillRun run;
    const PageFillRow rows[] = {
        scriptRow("文本域", "id", "log", "", "x"),
        scriptRow("文件域", "id", "doc", "", "/tmp/some file.txt"),
        scriptRow("单选项", "name", "sex", "", "1"),
        scriptRow("复选项", "id", "agree", "", "1"),
        scriptRow("列表项", "id", "province", "", "A"),
    };
    for (const PageFillRow& row : rows)
        EXPECT_EQ(FillScriptRow(context, run, row), RowOutcome::WindowLost) << row.kind.toStdString();
    EXPECT_EQ(context.browser, h.browser);
    EXPECT_FALSE(h.checked("agree"));
    EXPECT_EQ(h.valueOf("log"), "");
    // The file row handed its path over before the search; it stays pending.
    EXPECT_EQ(FileHandoff::read(), "/tmp/some file.txt");
    FileHandoff::write(QString());
}

TEST_F(PageFillExternal, TheWindowFoundIsWrittenWithTheExternalRules)
{
    PageFillContext context = h.context(7, 0);
    context.external = true;
    context.browser = nullptr;
    PageFillRun run;
    NotedPauses pauses;
    pauses.install(run);
    int searches = 0;
    run.windowSearch = [&](const PageFillContext&, double limit) -> PageBrowser* {
        ++searches;
        EXPECT_EQ(limit, kFillWindowSearchSeconds);
        return h.browser;
    };

    ASSERT_TRUE(h.open("/fill_signup.html"));
    FillTextRow(context, run, scriptRow("文本域", "id", "login_name", "", "zhang san"));
    EXPECT_EQ(context.browser, h.browser) << "the window found becomes the page browser";
    EXPECT_EQ(h.valueOf("login_name"), "zhang san");
    EXPECT_EQ(h.valueOf("login_name_repeat"), "");

    ASSERT_TRUE(h.open("/fill_choices.html"));
    FillRadioRow(context, run, scriptRow("单选项", "name", "vol", "", "否"));
    FillCheckBoxRow(context, run, scriptRow("复选项", "id", "agree", "", "否"));
    FillCheckBoxRow(context, run, scriptRow("复选项", "input", "", "13", "0"));
    FillSelectRow(context, run, scriptRow("列表项", "id", "province", "", "NorthEast"));
    FillSelectRow(context, run, scriptRow("列表项", "name", "grade", "", "二年级"));
    EXPECT_TRUE(h.checked("vol0")) << "no member has the value: member 0";
    EXPECT_TRUE(h.checked("agree")) << "any value but the empty one ticks";
    EXPECT_TRUE(h.checked("plain"));
    EXPECT_EQ(h.valueOf("province"), "") << "blanks matter in external mode";
    EXPECT_EQ(h.browser->call({}, "getSelectedIndex", {Locator::byName("grade")})
                  .value.toInt(),
              1);
    EXPECT_EQ(h.valueOf("log"), "") << "no change events";
    EXPECT_TRUE(pauses.seconds.isEmpty()) << "no pauses";
    EXPECT_EQ(searches, 6);
}
