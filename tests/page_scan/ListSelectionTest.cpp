// Selecting items of the element lists, the option combo, the editing panel and the series
// detection, on a started main window and an initialised loopback page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"
#include "page_scan/ScanWindow.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// The form page, initialised by a click.
FFill& initialisedForm(ScanWindow& s)
{
    s.open(s.url(QStringLiteral("/scan_form.html")));
    s.ui->click(QStringLiteral("CmdInit"));
    return s.w();
}

} // namespace

TEST(ListSelection, TextFieldsShowTheirValueAndSeriesSetTheRange)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = initialisedForm(s);
    ASSERT_EQ(w.List1->count(), 7);
    w.ChAll->setChecked(true);

    // The page's only numbered fields are score1..score3: a numbered series, but no record
    // repeated (no other field shares the numbers), so the multi-record box is left unticked
    // and enabled for the user, with the series' range shown.
    struct Case {
        int row;
        const char* value;  // TTest afterwards
        bool series;
        const char* range;  // TRange afterwards
    };
    const Case cases[] = {
        {0, "abc", false, "1-2"},      // id entry
        {2, "plain", false, "1-2"},    // ordinal entry "input=3"
        {3, "hello", false, "1-2"},    // a textarea found by its id after the INPUT look-up
        {5, "", true, "1-3"},          // score2 of score1..score3
        {1, "a@b", false, "1-3"},      // no digits: the range stays
    };
    w.TRange->setText(QStringLiteral("1-2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        s.clickItem(QStringLiteral("List1"), c.row);
        EXPECT_EQ(w.ActiveList, 1);
        EXPECT_EQ(w.TTest->toPlainText(), QString::fromUtf8(c.value));
        EXPECT_TRUE(w.TTest->isEnabled());
        EXPECT_TRUE(w.ChAll->isEnabled());
        EXPECT_FALSE(w.ChAll->isChecked());
        EXPECT_FALSE(w.ChMul->isChecked());
        EXPECT_EQ(w.ChMul->isEnabled(), c.series);
        EXPECT_EQ(w.TRange->text(), QString::fromLatin1(c.range));
        if (c.series)
            EXPECT_EQ(tag(w.TRange), QStringLiteral("3"));
    }
}

TEST(ListSelection, OptionsLoadIntoTheComboWithTheRememberedIndex)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = initialisedForm(s);
    ASSERT_EQ(w.List2->count(), 2);
    w.CmbList->clear();

    // A radio group: its values, the first chosen; with the focus on the list no test runs.
    w.CmdConfirm->setEnabled(true);
    s.clickItem(QStringLiteral("List2"), 0);
    EXPECT_EQ(w.ActiveList, 2);
    EXPECT_EQ(itemTexts(w.CmbList), (QStringList{"m", "f"}));
    EXPECT_EQ(w.CmbList->currentText(), QStringLiteral("m"));
    EXPECT_TRUE(w.CmbList->isEnabled());
    EXPECT_FALSE(w.CmdConfirm->isEnabled());

    // A group of one button is no group: the combo stays empty and enabled.
    s.clickItem(QStringLiteral("List2"), 1);
    EXPECT_EQ(w.CmbList->count(), 0);
    EXPECT_TRUE(w.CmbList->currentText().isEmpty());
    EXPECT_TRUE(w.CmbList->isEnabled());

    // Select lists: the option index chosen for one select is chosen again for the next one
    // clicked; an index past the other's options falls back to the first option.
    s.clickItem(QStringLiteral("List4"), 0);
    EXPECT_EQ(itemTexts(w.CmbList), (QStringList{"北京", "上海", "广州"}));
    EXPECT_EQ(w.CmbList->currentIndex(), 0);
    EXPECT_TRUE(w.CmbList->isEnabled());
    EXPECT_FALSE(w.CmdConfirm->isEnabled());

    // The user's pick re-tests at once (the test enables CmdConfirm).
    s.ui->select(QStringLiteral("CmbList"), 2);
    EXPECT_EQ(w.CmbList->currentText(), QStringLiteral("广州"));
    EXPECT_TRUE(w.CmdConfirm->isEnabled());

    s.clickItem(QStringLiteral("List4"), 1);  // "order=1": the second select, by its ordinal
    EXPECT_EQ(itemTexts(w.CmbList), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(w.CmbList->currentIndex(), 2);
    EXPECT_EQ(w.SelectOptionMemo, 2);
    EXPECT_FALSE(w.CmdConfirm->isEnabled());

    s.ui->select(QStringLiteral("CmbList"), 3);
    s.clickItem(QStringLiteral("List4"), 0);
    EXPECT_EQ(w.SelectOptionMemo, 3);
    EXPECT_EQ(w.CmbList->currentIndex(), 0);

    // Arrow keys select without a mouse-down: the memo stays.
    w.SelectOptionMemo = 1;
    w.List4->setFocus();
    QTest::keyClick(w.List4, Qt::Key_Down);
    EXPECT_EQ(w.List4->currentRow(), 1);
    EXPECT_EQ(w.SelectOptionMemo, 1);
    EXPECT_EQ(w.CmbList->currentText(), QStringLiteral("b"));

    // Typing in the combo re-tests at every change of the text.
    w.CmdConfirm->setEnabled(false);
    s.ui->type(QStringLiteral("CmbList"), QStringLiteral("x"));
    EXPECT_TRUE(w.CmdConfirm->isEnabled());
}

TEST(ListSelection, EditingPanelFollowsTheListThatTakesTheFocus)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = initialisedForm(s);
    // 13 INPUT elements, 1 TEXTAREA, 2 SELECT on the page.
    struct Case {
        QListWidget* list;
        int spinnerMax;
        bool testValue, options, all, multi, code;
    };
    const Case cases[] = {
        {w.List4, 1, false, true, true, false, false},
        {w.List1, 13, true, false, false, true, true},
        {w.List2, 12, false, false, true, false, false},
        {w.List5, 12, false, false, false, false, false},
        {w.List6, 12, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        w.TNum->setText(QStringLiteral("5"));
        w.ChAll->setChecked(true);
        w.ChCode->setChecked(true);
        w.CmdConfirm->setEnabled(true);
        w.CmdFile->setEnabled(false);
        w.CmbUrls->setFocus();
        c.list->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.TNum->text(), QStringLiteral("-1"));
        EXPECT_EQ(w.UpDown1->Max(), c.spinnerMax);
        EXPECT_EQ(w.TTest->isEnabled(), c.testValue);
        EXPECT_EQ(w.CmbList->isEnabled(), c.options);
        EXPECT_EQ(w.CmdConfirm->isEnabled(), c.list == w.List4) << "List4 leaves it as it was";
        EXPECT_FALSE(w.ChAll->isChecked());
        EXPECT_EQ(w.ChAll->isEnabled(), c.all);
        EXPECT_FALSE(w.ChMul->isChecked());
        EXPECT_EQ(w.ChMul->isEnabled(), c.multi);
        EXPECT_FALSE(w.ChCode->isChecked());
        EXPECT_EQ(w.ChCode->isEnabled(), c.code);
    }
    EXPECT_TRUE(w.CmdFile->isEnabled());
    EXPECT_EQ(w.TTest->toPlainText(), w.AppPath + QStringLiteral("/Index.html"));
    w.List1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.TTest->toPlainText(), QStringLiteral("测试值"));

    // A script with multi-record rows keeps ChAll's tick, and on List2 its enabled state.
    setTag(w.ChMul, QStringLiteral("1"));
    w.ChAll->setChecked(true);
    w.ChAll->setEnabled(false);
    w.List2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w.ChAll->isChecked());
    EXPECT_FALSE(w.ChAll->isEnabled());
    setTag(w.ChMul, QString());
}

TEST(ListSelection, MiddleButtonConfirmsWithoutMovingTheSelection)
{
    ScanWindow& s = ScanWindow::get();
    FFill& w = initialisedForm(s);
    int confirms = 0;
    Dispatcher::connectClick(w.CmdConfirm, [&](Origin) { ++confirms; });

    s.clickItem(QStringLiteral("List1"), 0);
    const QRect other = w.List1->visualItemRect(w.List1->item(1));
    QTest::mouseClick(w.List1->viewport(), Qt::RightButton, Qt::NoModifier, other.center());
    EXPECT_EQ(confirms, 0);
    QTest::mouseClick(w.List1->viewport(), Qt::MiddleButton, Qt::NoModifier, other.center());
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(w.List1->currentRow(), 0) << "only the left button selects";
    EXPECT_EQ(w.TTest->toPlainText(), QStringLiteral("abc"));

    // A middle click on a list without the focus confirms what the panel shows: the list does
    // not take the focus, so its panel is not set up again.
    w.CmbUrls->setFocus();
    QTest::mouseClick(w.List1->viewport(), Qt::MiddleButton, Qt::NoModifier, other.center());
    EXPECT_EQ(confirms, 2);
    EXPECT_FALSE(w.List1->hasFocus());
    EXPECT_EQ(w.TTest->toPlainText(), QStringLiteral("abc"));
    Dispatcher::connectClick(w.CmdConfirm, [](Origin) {});
}
