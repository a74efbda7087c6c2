// The option and input boxes beside the grid: how they keep one another consistent, and the
// range and ordinal boxes that accept only well-formed input.
#include "EditorFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"
#include "script_editor/ScriptOptions.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class OptionsTest : public EditorFixture {};

TEST(RecordRange, Check)
{
    struct Case {
        QString text, bound;
        RangeCheck expected;
    };
    const QList<Case> cases = {
        {"3-3", "5", RangeCheck::Valid},
        {"1-5", "5", RangeCheck::Valid},
        {"4-2", "5", RangeCheck::EndBeforeStart},
        {"1-2", "1", RangeCheck::PastBound},
        {"1-", "5", RangeCheck::IllFormed},
        {"-3", "5", RangeCheck::IllFormed},
        {"1-2-3", "5", RangeCheck::IllFormed},
        {"1-2 ", "5", RangeCheck::IllFormed},
        {"12", "5", RangeCheck::IllFormed},
        {"", "5", RangeCheck::IllFormed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkRecordRange(c.text, c.bound), c.expected) << c.text.toStdString();
    EXPECT_EQ(rangeMessage(RangeCheck::PastBound, "7"), "非法起止序号，终末序号<=7！请检查修正！");
}

TEST_F(OptionsTest, RangeValidationResetsTheBoxAndKeepsTheFocus)
{
    struct Case {
        QString text, bound;
        QString message;  // empty: accepted
    };
    const QList<Case> cases = {
        {"3-3", "5", ""},
        {"4-2", "5", "非法起止序号，开始序号必须小于终末序号！请检查修正！"},
        {"1-2", "1", "非法起止序号，终末序号<=1！请检查修正！"},
        {"1-", "5", "非法起止序号！请检查修正！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SetUp();
        w().TRange->setText(c.text);
        setTag(w().TRange, c.bound);
        bool cancel = false;
        editor().TRange_Validate(cancel);
        EXPECT_EQ(cancel, !c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes().isEmpty());
            EXPECT_EQ(w().TRange->text(), c.text);
        } else {
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes()[0].value("text").toString(), c.message);
            EXPECT_EQ(boxes()[0].value("icon").toString(), "information");
            EXPECT_EQ(w().TRange->text(), "1-" + c.bound);
        }
    }
}

TEST_F(OptionsTest, LeavingAnInvalidRangeSwallowsTheClickThatWouldLeave)
{
    windowClick(w().TRange);
    ASSERT_TRUE(w().TRange->hasFocus());
    w().TRange->setText(QStringLiteral("4-2"));
    setTag(w().TRange, QStringLiteral("5"));
    w().CmdUpdateRec->setEnabled(true);

    windowClick(w().CmdUpdateRec);  // its question must not come: the click never reaches it
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].value("text").toString(), "非法起止序号，开始序号必须小于终末序号！请检查修正！");
    EXPECT_TRUE(w().TRange->hasFocus());
    EXPECT_EQ(w().TRange->text(), "1-5");

    QTest::keyClick(w().TRange, Qt::Key_Tab);  // now valid: Tab moves on
    EXPECT_FALSE(w().TRange->hasFocus());
    EXPECT_EQ(boxes().size(), 1);

    windowClick(w().TRange);
    w().TRange->setText(QStringLiteral("9-9"));
    QTest::keyClick(w().TRange, Qt::Key_Tab);  // past the bound: the focus stays
    EXPECT_TRUE(w().TRange->hasFocus());
    EXPECT_EQ(boxes().size(), 2);

    answer("cancel");
    windowClick(w().CmdUpdateRec);  // valid again: the click goes through
    EXPECT_EQ(boxes().size(), 3);
    EXPECT_FALSE(w().TRange->hasFocus());
}

TEST_F(OptionsTest, RangeAndOrdinalBoxesTakeDigitsOnly)
{
    ui().click("TRange");
    w().TRange->clear();
    QTest::keyClicks(w().TRange, QStringLiteral("1a-2"));
    EXPECT_EQ(w().TRange->text(), "12");
    EXPECT_EQ(beeps(), 2);
    QTest::keyClick(w().TRange, Qt::Key_Backspace);
    QTest::keyClick(w().TRange, Qt::Key_Left);
    EXPECT_EQ(w().TRange->text(), "1");
    EXPECT_EQ(beeps(), 2);
    // Pasting would bring other characters in: the key is refused like any other.
    QApplication::clipboard()->setText(QStringLiteral("x-y"));
    QTest::keyClick(w().TRange, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().TRange->text(), "1");
    EXPECT_EQ(beeps(), 3);
    // Shift+Insert pastes without a character of its own; the middle button pastes the selection.
    QTest::keyClick(w().TRange, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w().TRange->text(), "1");
    EXPECT_EQ(beeps(), 4);
    if (QApplication::clipboard()->supportsSelection()) {
        QApplication::clipboard()->setText(QStringLiteral("x-y"), QClipboard::Selection);
        QTest::mouseClick(w().TRange, Qt::MiddleButton);
        EXPECT_EQ(w().TRange->text(), "1");
    }

    w().TNum->setFocus();
    w().TNum->clear();
    QTest::keyClicks(w().TNum, QStringLiteral("-7"));
    EXPECT_EQ(w().TNum->text(), "7");
    EXPECT_EQ(beeps(), 5);
}

TEST_F(OptionsTest, OrdinalOutsideItsRangeResetsSilently)
{
    w().UpDown1->setMax(7);
    for (const auto& [text, expected] : QList<QPair<QString, QString>>{
             {"1500", "-1"}, {"-5", "-1"}, {"7", "7"}, {"0", "0"}, {"-1", "-1"}}) {
        w().TNum->setText(text);
        bool cancel = false;
        editor().TNum_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(w().TNum->text(), expected) << text.toStdString();
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OptionsTest, BoxesKeepOneAnotherConsistent)
{
    // The multi-record box: any change unticks the digit-group box, enabled only while ticked.
    Dispatcher::setChecked(w().ChMul, true);
    EXPECT_TRUE(w().ChMulNo->isEnabled());
    Dispatcher::setChecked(w().ChMulNo, true);
    EXPECT_EQ(w().TAscN->text(), "1");
    EXPECT_TRUE(w().UpDAcN->isEnabled());
    w().TAscN->setText(QStringLiteral("3"));
    Dispatcher::setChecked(w().ChMul, false);
    EXPECT_FALSE(w().ChMulNo->isChecked());
    EXPECT_FALSE(w().ChMulNo->isEnabled());
    EXPECT_EQ(w().TAscN->text(), "1");
    EXPECT_FALSE(w().UpDAcN->isEnabled());

    // The all-records box cannot be ticked while the multi-record box is.
    Dispatcher::setChecked(w().ChMul, true);
    Dispatcher::setChecked(w().ChAll, true);
    EXPECT_FALSE(w().ChAll->isChecked());
    EXPECT_FALSE(w().ChAll->isEnabled());
    EXPECT_TRUE(boxes().isEmpty());

    // The captcha box never stays ticked: one beep each time, the message except on site 3.
    Dispatcher::setChecked(w().ChCode, true);
    EXPECT_FALSE(w().ChCode->isChecked());
    EXPECT_EQ(beeps(), 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].value("text").toString(), "功能不开通，确实有必要，须申请定制！");
    EXPECT_EQ(boxes()[0].value("icon").toString(), "exclamation");
    setSite(3);
    Dispatcher::setChecked(w().ChCode, true);
    EXPECT_FALSE(w().ChCode->isChecked());
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(boxes().size(), 1);

    // The insert box bounds its spinner by the script.
    w().MS->AddItem(QStringLiteral("文本域"));
    w().MS->AddItem(QStringLiteral("文本域"));
    Dispatcher::setChecked(w().ChInsert, true);
    EXPECT_EQ(w().UpDown3->Max(), 2);
}

TEST_F(OptionsTest, InsertPositionSelectsAndScrollsToItsRow)
{
    ui().showActive();
    for (int i = 1; i <= 60; ++i)
        w().MS->AddItem(QStringLiteral("文本域\tid\tr%1").arg(i));
    // The grid lays its rows out after they were added: then it can scroll to them.
    ASSERT_TRUE(waitUntil([&] { return w().MS->verticalScrollBar()->maximum() > 0; }, 5000));

    Dispatcher::setText(w().TIndex, QStringLiteral("3"));
    EXPECT_EQ(w().MS->Row(), 3);
    EXPECT_EQ(w().MS->ColSel(), 9);
    EXPECT_EQ(w().MS->TopRow(), 1);  // no scrolling for rows near the top

    Dispatcher::setText(w().TIndex, QStringLiteral("50"));
    EXPECT_EQ(w().MS->Row(), 50);
    EXPECT_EQ(w().MS->ColSel(), 9);
    EXPECT_EQ(w().MS->TopRow(), 45);

    // A number that names no row (left over from a longer script) changes nothing.
    Dispatcher::setText(w().TIndex, QStringLiteral("61"));
    EXPECT_EQ(w().MS->Row(), 50);

    w().MS->SetRows(1);
    Dispatcher::setText(w().TIndex, QStringLiteral("1"));
    EXPECT_EQ(w().MS->Row(), 0);
}

TEST_F(OptionsTest, PastedTabsInTheTestValueBecomeBlanks)
{
    ui().click("TTest");
    w().TTest->clear();
    QApplication::clipboard()->setText(QStringLiteral("a\tb\nc"));
    w().TTest->paste();
    EXPECT_EQ(w().TTest->toPlainText(), "a b\nc");
    // A typed Tab moves the focus on.
    QTest::keyClick(w().TTest, Qt::Key_Tab);
    EXPECT_FALSE(w().TTest->hasFocus());
    EXPECT_EQ(w().TTest->toPlainText(), "a b\nc");
}

} // namespace
