// The row steps bound to the main window read its state afresh for every row.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include "PageFillHarness.h"
#include "fill_engine/PageFillWindow.h"
#include "script_editor/ScriptGrid.h"
#include "support/UiDriver.h"

using namespace ffill;
using namespace ffill::test;

namespace {
template <class Control, class Set>
void setQuietly(Control* control, Set set)
{
    const QSignalBlocker blocker(control);
    set(control);
}

// The fill pass's writing of the one row.
RowOutcome fillRow(PageFill& fill, int row)
{
    return fill.FillScriptRows(row, row, [](int) { return true; });
}
} // namespace

TEST(PageFillWindow, TheStepsReadTheWindowForEveryRow)
{
    PageFillHarness& h = PageFillHarness::get();
    UiDriver ui;
    FFill& w = ui.create();
    ASSERT_GE(w.CmbCustm->count(), 8);
    ASSERT_TRUE(h.open("/fill_signup.html"));
    w.PageBrowser = h.browser;
    w.PageDocument = PageDocument(h.browser);
    ASSERT_TRUE(w.MS->AddItem(QStringLiteral("文本域\tid\tlogin_name\t\t2\tzhang san")));
    ASSERT_TRUE(w.MS->AddItem(QStringLiteral("文本域\tname\tlogin_pass\t\t3\tab 12")));
    ASSERT_TRUE(w.MS->AddItem(QStringLiteral("提交/登录\tid\tlogin_email\t\t\tnot written")));

    PageFill fill(w);
    setQuietly(w.CmbCustm, [](QComboBox* c) { c->setCurrentIndex(7); });
    setQuietly(w.CmbParams, [](QComboBox* c) { c->setCurrentIndex(0); });
    EXPECT_EQ(fillRow(fill, 1), RowOutcome::Done);
    EXPECT_EQ(h.valueOf("login_name_repeat"), "zhangsan");

    setQuietly(w.CmbCustm, [](QComboBox* c) { c->setCurrentIndex(0); });
    EXPECT_EQ(fillRow(fill, 1), RowOutcome::Done);
    EXPECT_EQ(h.valueOf("login_name"), "zhang san");
    EXPECT_EQ(fillRow(fill, 3), RowOutcome::Done);
    EXPECT_EQ(h.valueOf("login_email"), "");

    setQuietly(w.ChIE, [](QCheckBox* c) { c->setChecked(true); });
    EXPECT_EQ(fillRow(fill, 2), RowOutcome::WindowLost);
    EXPECT_EQ(w.PageBrowser, h.browser);
    EXPECT_EQ(h.valueOf("login_pass"), "");

    setQuietly(w.ChIE, [](QCheckBox* c) { c->setChecked(false); });
    setQuietly(w.CmbCustm, [](QComboBox* c) { c->setCurrentIndex(5); });
    EXPECT_TRUE(fill.context().external);
    setQuietly(w.CmbCustm, [](QComboBox* c) { c->setCurrentIndex(0); });
    EXPECT_FALSE(fill.context().external);
    EXPECT_EQ(fillRow(fill, 2), RowOutcome::Done);
    EXPECT_EQ(h.valueOf("login_pass"), "ab 12");
    w.PageBrowser = nullptr;
    w.PageDocument = PageDocument();
}
