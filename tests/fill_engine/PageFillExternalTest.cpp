// External mode: every row step first searches the window that shows the target page. Without
// a window the step reports it (the fill command then ends).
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
