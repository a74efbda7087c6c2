// Confirming a tested element into the script: the row of every kind in every option state,
// the bookkeeping that goes with it, and the refusals.
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class ConfirmTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Dispatcher::setText(w().TTest, QStringLiteral("文本"));
        w().CmbList->setEditText(QStringLiteral("选项"));
        w().CheckTestResult = QStringLiteral("是");
        Dispatcher::setText(w().TCol, QStringLiteral("3"));
        Dispatcher::setText(w().TRange, QStringLiteral("1-5"));
        setTag(w().TRange, QStringLiteral("5"));
        w().CmdConfirm->setEnabled(true);
    }

    // Text fields a, b, c on columns 1, 2, 3.
    void confirmThreeTextRows()
    {
        setEntries(ElementKind::Text, {"id=a", "id=b", "id=c"});
        Dispatcher::setText(w().TCol, QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            confirm(ElementKind::Text, i);
        ASSERT_EQ(rows(), 4);
    }
};

struct RowCase {
    const char* name;
    ElementKind kind;
    QString entry;
    bool allBox;         // ChAll ticked
    bool multiTicked;    // ChMul ticked
    bool multiEnabled;   // ChMul enabled
    QString scriptFlag;  // ChMul's tag before the confirm
    QString answer;      // to "应用于所有？"
    QStringList expected;
    QString usedColumns;
};

TEST_F(ConfirmTest, EachKindGivesItsRowInEveryOptionState)
{
    const QList<RowCase> cases = {
        {"text id", ElementKind::Text, "id=xm", false, false, false, "", "",
         {"文本域", "id", "xm", "", "3", "文本", "", "", "1"}, ";3;"},
        {"text ordinal, fixed value", ElementKind::Text, "textarea=2", true, false, false, "", "",
         {"文本域", "textarea", "", "2", "3", "文本", "是", "", "1"}, ";3;"},
        {"text multi-record", ElementKind::Text, "id=score1", false, true, false, "", "",
         {"文本域", "id", "score1", "", "3", "文本", "", "1-5", "1"}, ";3;"},
        {"text in a multi-record script", ElementKind::Text, "id=xm", false, false, false, "1", "",
         {"文本域", "id", "xm", "", "3", "文本", "", "", "1"}, ";3;"},
        {"radio", ElementKind::Radio, "name=sex", false, false, false, "", "",
         {"单选项", "name", "sex", "", "3", "选项", "", "", "1"}, ";3;;3;"},
        {"radio in a multi-record script", ElementKind::Radio, "name=sex", false, false, false, "1", "",
         {"单选项", "name", "sex", "", "3", "选项", "是", "", "1"}, ";3;;3;"},
        {"radio multi-record itself", ElementKind::Radio, "name=sex1", false, true, false, "1", "",
         {"单选项", "name", "sex1", "", "3", "选项", "", "1-5", "1"}, ";3;;3;"},
        {"check box", ElementKind::Check, "name=agree", false, false, false, "", "",
         {"复选项", "name", "agree", "", "3", "是", "", "", "1", "0"}, ";3;"},
        {"check box ordinal, fixed", ElementKind::Check, "input=4", true, false, false, "", "",
         {"复选项", "input", "", "4", "3", "是", "是", "", "1", "0"}, ";3;"},
        {"select for all: yes", ElementKind::Select, "id=city", true, false, false, "", "yes",
         {"列表项", "id", "city", "", "3", "选项", "是", "", "1"}, ";3;"},
        {"select for all: no", ElementKind::Select, "id=city", true, false, false, "", "no",
         {"列表项", "id", "city", "", "3", "选项", "", "", "1"}, ";3;"},
        {"select, multi-record box enabled but unticked", ElementKind::Select, "order=1", false, false, true, "", "",
         {"列表项", "order", "", "1", "3", "选项", "", "", "1"}, ";3;"},
        {"text, multi-record box enabled but unticked", ElementKind::Text, "id=pass1", false, false, true, "", "",
         {"文本域", "id", "pass1", "", "3", "文本", "", "", "1"}, ";3;"},
        {"file never fixed", ElementKind::File, "id=photo", true, false, false, "", "",
         {"文件域", "id", "photo", "", "3", "文本", "", "", "1"}, ";3;"},
        {"file in a multi-record script", ElementKind::File, "input=0", false, false, false, "1", "",
         {"文件域", "input", "", "0", "3", "文本", "", "", "1"}, ";3;"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setEntries(c.kind, {"id=zero", c.entry});
        setTag(w().ChMul, c.scriptFlag);
        Dispatcher::setChecked(w().ChAll, c.allBox);
        Dispatcher::setChecked(w().ChMul, c.multiTicked);
        w().ChMul->setEnabled(c.multiEnabled);
        if (!c.answer.isEmpty())
            answer(c.answer);
        const int boxesBefore = int(boxes().size());

        confirm(c.kind, 1);

        ASSERT_EQ(rows(), 2);
        EXPECT_EQ(row(1), cells(c.expected));
        EXPECT_EQ(w().UsedColumns, c.usedColumns);
        EXPECT_EQ(entriesOf(c.kind)[1], c.entry + "=@@");
        EXPECT_EQ(joinedOf(c.kind), "id=zero\t" + c.entry + "\t");  // the copy keeps no mark
        EXPECT_EQ(w().TCol->text(), "4");
        EXPECT_FALSE(w().CmdConfirm->isEnabled());
        EXPECT_TRUE(w().Cmdsave->isEnabled());
        EXPECT_EQ(w().TIndex->text(), "1");
        EXPECT_EQ(w().UpDown3->Max(), 1);
        EXPECT_TRUE(w().ChAll->isEnabled());
        // The question is asked for selects with the box ticked only.
        EXPECT_EQ(int(boxes().size()) - boxesBefore, c.answer.isEmpty() ? 0 : 1);
        if (c.multiTicked) {
            EXPECT_EQ(tag(w().ChMul), "1");
            EXPECT_FALSE(w().ChAuto->isEnabled());
            EXPECT_FALSE(w().ChAll->isChecked());  // its handler unticks it while ChMul is ticked
        } else {
            EXPECT_EQ(tag(w().ChMul), c.scriptFlag);
            EXPECT_EQ(w().ChAll->isChecked(), c.scriptFlag == "1");
        }
    }
}

struct SubmitCase {
    const char* name;
    QString entry;
    QStringList expected;
};

TEST_F(ConfirmTest, SubmitRowTakesNoColumnAndClosesTheSubmitList)
{
    const QList<SubmitCase> cases = {
        {"id", "id=login", {"提交/登录", "id", "login"}},
        {"ordinal", "button=2", {"提交/登录", "button", "", "2"}},
    };
    for (const SubmitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        w().UsedColumns = ";1;";
        setEntries(ElementKind::Submit, {c.entry});

        confirm(ElementKind::Submit, 0);

        ASSERT_EQ(rows(), 2);
        EXPECT_EQ(row(1), cells(c.expected));
        EXPECT_FALSE(w().List5->isEnabled());
        EXPECT_EQ(w().ActiveList, 0);
        EXPECT_EQ(w().UsedColumns, ";1;");
        EXPECT_EQ(w().TCol->text(), "3");
        EXPECT_EQ(w().SubmitEntries[0], c.entry);  // no mark

        // Until another element is selected a further confirm only runs the closing steps.
        w().CmdConfirm->setEnabled(true);
        Dispatcher::press(w().CmdConfirm);
        EXPECT_EQ(rows(), 2);
        EXPECT_FALSE(w().CmdConfirm->isEnabled());
        EXPECT_EQ(beeps(), 0);
    }
}

TEST_F(ConfirmTest, RefusalsLeaveTheScriptAlone)
{
    setEntries(ElementKind::Text, {"id=a", "id=b"});
    confirm(ElementKind::Text, 0);
    ASSERT_EQ(rows(), 2);

    // The same element again: a beep, nothing else; CmdConfirm stays as it was.
    w().CmdConfirm->setEnabled(true);
    confirm(ElementKind::Text, 0);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(w().TCol->text(), "4");
    EXPECT_EQ(w().UsedColumns, ";3;");
    EXPECT_TRUE(w().CmdConfirm->isEnabled());

    // A taken column: the message, no row, CmdConfirm still enabled.
    Dispatcher::setText(w().TCol, QStringLiteral("3"));
    confirm(ElementKind::Text, 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].value("text").toString(), "指定的源目标列已被占用！请检查更正！");
    EXPECT_EQ(boxes()[0].value("icon").toString(), "critical");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(w().TextEntries[1], "id=b");
    EXPECT_TRUE(w().CmdConfirm->isEnabled());

    // No selected item (a new scan keeps ActiveList): a beep, no row, no closing steps.
    Dispatcher::setText(w().TCol, QStringLiteral("7"));
    confirm(ElementKind::Text, -1);
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(w().CmdConfirm->isEnabled());
    setEntries(ElementKind::Radio, {});
    confirm(ElementKind::Radio, -1);
    EXPECT_EQ(beeps(), 3);

    // While a fill or a try-fill runs: a beep, nothing changes.
    for (bool* busy : {&w().FillRunning, &w().TryRunning}) {
        *busy = true;
        confirm(ElementKind::Text, 1);
        *busy = false;
    }
    EXPECT_EQ(beeps(), 5);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(w().TextEntries[1], "id=b");
}

TEST_F(ConfirmTest, OneRowPerMultiRecordFamily)
{
    struct Family {
        QString first, second;
        bool secondAdded;
    };
    for (const Family& f : {Family{"id=score1", "id=score2", false},
                            Family{"id=a1b2", "id=a1b3", true}}) {
        SCOPED_TRACE(f.second.toStdString());
        SetUp();
        setEntries(ElementKind::Text, {f.first, f.second});
        Dispatcher::setChecked(w().ChMul, true);
        confirm(ElementKind::Text, 0);
        Dispatcher::setChecked(w().ChMul, true);
        w().CmdConfirm->setEnabled(true);
        confirm(ElementKind::Text, 1);
        EXPECT_EQ(rows(), f.secondAdded ? 3 : 2);
        EXPECT_EQ(beeps(), f.secondAdded ? 0 : 1);
        // A refused family member is not marked, and the closing steps have run.
        EXPECT_EQ(isConfirmed(w().TextEntries[1]), f.secondAdded);
        EXPECT_FALSE(w().CmdConfirm->isEnabled());
    }
}

TEST_F(ConfirmTest, InsertsAtTheInsertPositionOrAppendsWhenItNamesNoRow)
{
    confirmThreeTextRows();
    setEntries(ElementKind::Radio, {"name=x", "name=y"});
    Dispatcher::setChecked(w().ChInsert, true);
    Dispatcher::setText(w().TIndex, QStringLiteral("2"));
    confirm(ElementKind::Radio, 0);
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(w().MS->TextMatrix(2, ColIdent), "x");
    EXPECT_EQ(w().MS->TextMatrix(3, ColIdent), "b");
    EXPECT_EQ(w().MS->TextMatrix(4, ColIdent), "c");
    EXPECT_FALSE(w().ChInsert->isChecked());
    EXPECT_EQ(w().TIndex->text(), "4");
    EXPECT_EQ(w().MS->Row(), 4);
    EXPECT_EQ(w().UpDown3->Max(), 4);

    // A position left over from a longer script names no row: a beep, nothing is added.
    Dispatcher::setChecked(w().ChInsert, true);
    w().TIndex->setText(QStringLiteral("9"));
    w().CmdConfirm->setEnabled(true);
    confirm(ElementKind::Radio, 1);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(w().RadioEntries[1], "name=y");
    EXPECT_EQ(w().UsedColumns, ";1;;2;;3;;4;;4;");
    EXPECT_TRUE(w().CmdConfirm->isEnabled());

    // One past the last row appends; so does position 1 in an empty script.
    w().TIndex->setText(QStringLiteral("5"));
    confirm(ElementKind::Radio, 1);
    ASSERT_EQ(rows(), 6);
    EXPECT_EQ(w().MS->TextMatrix(5, ColIdent), "y");
    EXPECT_FALSE(w().ChInsert->isChecked());

    w().MS->SetRows(1);
    setEntries(ElementKind::File, {"id=f"});
    Dispatcher::setChecked(w().ChInsert, true);
    w().TIndex->setText(QStringLiteral("1"));
    confirm(ElementKind::File, 0);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(w().MS->TextMatrix(1, ColIdent), "f");
}

TEST_F(ConfirmTest, CellsHoldNoTabAndLineBreaksAsCrLf)
{
    setEntries(ElementKind::Text, {"name=a=b"});
    w().TTest->setPlainText(QStringLiteral("x\ty\nz"));
    confirm(ElementKind::Text, 0);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(w().MS->TextMatrix(1, ColIdent), "a");  // the entry is cut at its second "="
    EXPECT_EQ(w().MS->TextMatrix(1, ColValue), "x y\r\nz");
    EXPECT_EQ(w().MS->TextMatrix(1, ColXls), "3");     // the TAB did not shift the cells

    setEntries(ElementKind::Select, {"id=s"});
    w().CmbList->setEditText(QStringLiteral("p\tq"));
    confirm(ElementKind::Select, 0);
    EXPECT_EQ(w().MS->TextMatrix(2, ColValue), "p q");
    EXPECT_EQ(w().MS->TextMatrix(2, ColItemIndex), "0");
}

TEST_F(ConfirmTest, ProvincialSiteSelectTakesTwoRowsAndRecordsTheUserNameColumn)
{
    setSite(3);
    setEntries(ElementKind::Select, {"id=steam"});
    confirm(ElementKind::Select, 0);
    w().CmdConfirm->setEnabled(true);
    confirm(ElementKind::Select, 0);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(w().SelectEntries[0], "id=steam=@@@@=@@");
    confirm(ElementKind::Select, 0);  // a third press adds nothing and does not beep
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(beeps(), 0);

    setEntries(ElementKind::Text, {"id=UserName"});
    Dispatcher::setText(w().TCol, QStringLiteral("3"));
    w().UsedColumns.clear();
    confirm(ElementKind::Text, 0);
    EXPECT_EQ(w().UserNameColumn, 3);
    EXPECT_EQ(w().TCol->text(), "4");
}

TEST_F(ConfirmTest, NationalSiteNumbersTheServiceBoxesAndDropsTheMultiRecordBoxes)
{
    setSite(7, 0);
    setEntries(ElementKind::Check, {"name=stag_vol", "name=stype_1", "name=stag_vol", "name=stag_vol"});
    Dispatcher::setText(w().TCol, QStringLiteral("1"));
    const QList<int> order = {0, 2, 3};
    w().ChMul->setEnabled(false);
    for (int n = 0; n < order.size(); ++n) {
        Dispatcher::setChecked(w().ChAll, true);
        Dispatcher::setChecked(w().ChMul, true);
        confirm(ElementKind::Check, order[n]);
        ASSERT_EQ(rows(), n + 2);
        EXPECT_EQ(row(n + 1),
                  cells({"复选项", "input", "stag_vol", QString::number(n), QString::number(n + 1),
                         "是", "", "", QString::number(order[n]), QString::number(n)}));
        EXPECT_EQ(w().StagVolOrdinal, n);
        EXPECT_FALSE(w().ChMul->isChecked());
        EXPECT_EQ(tag(w().ChMul), "");
    }
}

} // namespace
