// Editing the script grid: deleting rows gives back what confirming them took (columns,
// marks, the submit list), clearing resets the script, record ranges are rewritten.
#include "EditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "common/Dispatcher.h"
#include "common/GridWheel.h"
#include "common/Waits.h"
#include "main_window/ControlTag.h"
#include "main_window/UpDown.h"

using namespace ffill;
using namespace ffill::test;

namespace {

class GridEditingTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Dispatcher::setText(w().TCol, QStringLiteral("1"));
    }

    // Rows: 1 text a (column 1), 2 text b (2), 3 radio r (3 twice), 4 text c (4), 5 submit,
    // 6 text k (11).
    void buildScript()
    {
        setEntries(ElementKind::Text, {"id=a", "id=b", "id=c", "id=k"});
        setEntries(ElementKind::Radio, {"name=r"});
        setEntries(ElementKind::Submit, {"id=go"});
        confirm(ElementKind::Text, 0);
        confirm(ElementKind::Text, 1);
        confirm(ElementKind::Radio, 0);
        confirm(ElementKind::Text, 2);
        confirm(ElementKind::Submit, 0);
        Dispatcher::setText(w().TCol, QStringLiteral("11"));
        confirm(ElementKind::Text, 3);
        ASSERT_EQ(rows(), 7);
        ASSERT_EQ(w().UsedColumns, ";1;;2;;3;;3;;4;;11;");
        ASSERT_FALSE(w().List5->isEnabled());
        for (QPushButton* b : {w().CmdTry, w().CmdFill, w().CmdSubmit, w().CmdNext})
            b->setEnabled(true);
    }

    void doubleClickRow(int r)
    {
        w().MS->SetRow(r);
        editor().MS_DblClick();
    }

    // Selects rows `from` .. `to` as a drag from `from` to `to` does.
    void selectRows(int from, int to)
    {
        w().MS->SetRow(from);
        w().MS->SetRowSel(to);
    }

    void expectEmptied()
    {
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(w().UsedColumns, "");
        for (QPushButton* b : {w().CmdTry, w().CmdFill, w().CmdSubmit, w().CmdNext, w().Cmdsave})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (int k = 1; k <= ElementKindCount; ++k) {
            for (const QString& entry : entriesOf(ElementKind(k)))
                EXPECT_FALSE(isConfirmed(entry)) << entry.toStdString();
        }
        EXPECT_EQ(w().UpDown3->Max(), 0);
    }
};

TEST_F(GridEditingTest, DoubleClickGivesBackColumnMarkAndSubmitList)
{
    buildScript();

    doubleClickRow(2);  // b
    EXPECT_EQ(w().UsedColumns, ";1;;3;;3;;4;;11;");
    EXPECT_EQ(w().TextEntries[1], "id=b");
    EXPECT_EQ(w().TextEntries[0], "id=a=@@");
    EXPECT_EQ(w().TextEntries[2], "id=c=@@");
    EXPECT_TRUE(w().Cmdsave->isEnabled());
    EXPECT_EQ(w().UpDown3->Max(), 5);

    // b can be confirmed again, a and c cannot.
    Dispatcher::setText(w().TCol, QStringLiteral("2"));
    confirm(ElementKind::Text, 1);
    EXPECT_EQ(rows(), 7);
    const int beepsBefore = beeps();
    confirm(ElementKind::Text, 0);
    confirm(ElementKind::Text, 2);
    EXPECT_EQ(beeps(), beepsBefore + 2);
    doubleClickRow(6);  // b again, now the last row

    doubleClickRow(2);  // the radio row: both of its pieces go
    EXPECT_EQ(w().UsedColumns, ";1;;4;;11;");
    EXPECT_EQ(w().RadioEntries[0], "name=r");

    doubleClickRow(1);  // column 1 goes, column 11 stays
    EXPECT_EQ(w().UsedColumns, ";4;;11;");

    doubleClickRow(2);  // the submit row: the list comes back, no column changes
    EXPECT_TRUE(w().List5->isEnabled());
    EXPECT_EQ(w().UsedColumns, ";4;;11;");

    doubleClickRow(1);
    ASSERT_EQ(rows(), 2);
    doubleClickRow(1);  // the last row empties the script but keeps TCol and the row pointer
    expectEmptied();
    EXPECT_EQ(w().TCol->text(), "3");
    EXPECT_EQ(w().NextRecordRow, 2);

    doubleClickRow(1);  // on the header alone: nothing to delete
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(w().Cmdsave->isEnabled());
}

TEST_F(GridEditingTest, RangeDeletionKeepsTheSameBooks)
{
    buildScript();
    selectRows(5, 3);  // radio, c, submit: selected upwards
    editor().CmdDelRows_Click();
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(w().MS->TextMatrix(3, ColIdent), "k");
    EXPECT_EQ(w().UsedColumns, ";1;;2;;11;");
    EXPECT_EQ(w().RadioEntries[0], "name=r");
    EXPECT_EQ(w().TextEntries[2], "id=c");
    EXPECT_EQ(w().TextEntries[1], "id=b=@@");
    EXPECT_TRUE(w().List5->isEnabled());
    EXPECT_EQ(w().UpDown3->Max(), 3);

    selectRows(1, 3);  // everything
    editor().CmdDelRows_Click();
    expectEmptied();

    const int beepsBefore = beeps();
    editor().CmdDelRows_Click();  // nothing left
    EXPECT_EQ(beeps(), beepsBefore + 1);
}

TEST_F(GridEditingTest, RightClickClearsAfterTheQuestion)
{
    buildScript();
    // Entries loaded marked from a configuration carry the mark in the joined copy too.
    w().CheckEntriesJoined = "id=x=@@\tid=y\t";
    w().CheckEntries = splitEntries(w().CheckEntriesJoined);
    w().NextRecordRow = 9;

    answer("no");
    editor().MS_MouseUp(Qt::RightButton);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].value("text").toString(), "确定清空自动脚本列表？");
    EXPECT_EQ(boxes()[0].value("buttons").toString(), "yesno");
    EXPECT_EQ(rows(), 7);
    EXPECT_EQ(w().TextEntries[0], "id=a=@@");

    editor().MS_MouseUp(Qt::LeftButton);  // other buttons ask nothing
    EXPECT_EQ(boxes().size(), 1);

    answer("yes");
    editor().MS_MouseUp(Qt::RightButton);
    expectEmptied();
    EXPECT_EQ(w().TCol->text(), "1");
    EXPECT_TRUE(w().List5->isEnabled());
    EXPECT_EQ(w().NextRecordRow, 2);
    EXPECT_EQ(w().CheckEntries[0], "id=x");

    editor().MS_MouseUp(Qt::RightButton);  // an empty script asks nothing
    EXPECT_EQ(boxes().size(), 2);
}

TEST_F(GridEditingTest, NothingIsDeletedWhileAFillRuns)
{
    buildScript();
    const QString used = w().UsedColumns;
    for (bool* busy : {&w().FillRunning, &w().TryRunning}) {
        *busy = true;
        doubleClickRow(1);
        selectRows(1, 2);
        editor().CmdDelRows_Click();
        editor().MS_MouseUp(Qt::RightButton);
        *busy = false;
    }
    EXPECT_EQ(beeps(), 6);
    EXPECT_EQ(boxes().size(), 0);
    EXPECT_EQ(rows(), 7);
    EXPECT_EQ(w().UsedColumns, used);
}

TEST_F(GridEditingTest, ProvincialSelectKeepsOneMarkWhileOneOfItsRowsRemains)
{
    setSite(3);
    setEntries(ElementKind::Select, {"id=a", "id=steam"});
    confirm(ElementKind::Select, 1);
    confirm(ElementKind::Select, 1);
    confirm(ElementKind::Select, 0);
    ASSERT_EQ(w().SelectEntries[1], "id=steam=@@@@=@@");
    doubleClickRow(1);
    EXPECT_EQ(w().SelectEntries[1], "id=steam=@@");
    doubleClickRow(1);
    EXPECT_EQ(w().SelectEntries[1], "id=steam");
    EXPECT_EQ(w().SelectEntries[0], "id=a=@@");
}

TEST_F(GridEditingTest, DeletingARowUnmarksTheJoinedCopyOfALoadedEntry)
{
    setEntries(ElementKind::Text, {"id=a", "id=b"});
    confirm(ElementKind::Text, 0);
    confirm(ElementKind::Text, 1);
    w().TextEntriesJoined = "id=a=@@\tid=b=@@\t";  // as a configuration loads it
    doubleClickRow(1);
    EXPECT_EQ(w().TextEntriesJoined, "id=a\tid=b=@@\t");
    EXPECT_EQ(w().TextEntries[0], "id=a");
}

TEST_F(GridEditingTest, UpdateRecordRangesRewritesOnlyRangedRows)
{
    setEntries(ElementKind::Text, {"id=score1", "id=name"});
    Dispatcher::setText(w().TRange, QStringLiteral("1-3"));
    Dispatcher::setChecked(w().ChMul, true);
    confirm(ElementKind::Text, 0);
    Dispatcher::setChecked(w().ChMul, false);
    confirm(ElementKind::Text, 1);
    ASSERT_EQ(w().MS->TextMatrix(1, ColRange), "1-3");
    ASSERT_EQ(w().MS->TextMatrix(2, ColRange), "");
    Dispatcher::setText(w().TRange, QStringLiteral("2-9"));
    w().CmdUpdateRec->setEnabled(true);

    answer("cancel");
    editor().CmdUpdateRec_Click();
    EXPECT_EQ(w().MS->TextMatrix(1, ColRange), "1-3");
    EXPECT_TRUE(w().CmdUpdateRec->isEnabled());

    answer("ok");
    editor().CmdUpdateRec_Click();
    EXPECT_EQ(w().MS->TextMatrix(1, ColRange), "2-9");
    EXPECT_EQ(w().MS->TextMatrix(2, ColRange), "");
    EXPECT_FALSE(w().CmdUpdateRec->isEnabled());
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(boxes()[1].value("buttons").toString(), "okcancel");
}

TEST_F(GridEditingTest, MouseOnTheGrid)
{
    setEntries(ElementKind::Text, {"id=a", "id=b", "id=c"});
    for (int i = 0; i < 3; ++i)
        confirm(ElementKind::Text, i);
    ui().click("MS");
    QWidget* viewport = w().MS->viewport();
    const auto cellCentre = [&](int r) {
        return w().MS->visualRect(w().MS->model()->index(r - 1, 0)).center();
    };

    // A click puts the row into the insert position, which selects the row to its last column.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(2));
    EXPECT_EQ(w().TIndex->text(), "2");
    EXPECT_EQ(w().MS->Row(), 2);
    EXPECT_EQ(w().MS->ColSel(), 9);
    EXPECT_TRUE(GridWheel::isInstalled(w().MS));  // the grid has the focus

    // A right click does not move the current row; it asks before clearing.
    answer("no");
    QTest::mouseClick(viewport, Qt::RightButton, {}, cellCentre(3));
    EXPECT_EQ(w().MS->Row(), 2);
    EXPECT_EQ(boxes().size(), 1);

    // A double click deletes the row under it, and only that one (its first press makes the
    // row current; the test's double click event comes alone).
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(3));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(3));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(w().MS->TextMatrix(2, ColIdent), "b");
    EXPECT_EQ(w().TextEntries[2], "id=c");

    w().TCol->setFocus();
    EXPECT_FALSE(GridWheel::isInstalled(w().MS));
}

TEST_F(GridEditingTest, WheelOverTheFocusedGridMovesTheRowAndScrolls)
{
    QStringList entries;
    for (int i = 0; i < 30; ++i)
        entries << QStringLiteral("id=t%1").arg(i);
    setEntries(ElementKind::Text, entries);
    for (int i = 0; i < entries.size(); ++i)
        confirm(ElementKind::Text, i);
    ui().click("MS");
    w().MS->scrollToTop();  // the confirmations left the last row in sight
    QWidget* viewport = w().MS->viewport();
    const QPoint fifth = w().MS->visualRect(w().MS->model()->index(4, 0)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, fifth);
    ASSERT_EQ(w().MS->Row(), 5);
    ASSERT_GT(w().MS->verticalScrollBar()->maximum(), 0);

    const int scroll = w().MS->verticalScrollBar()->value();
    QWheelEvent notch(fifth, viewport->mapToGlobal(fifth), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &notch);
    // The notch goes to the grid as a key, which is posted.
    EXPECT_TRUE(waitUntil([&] { return w().MS->Row() != 5; }, 5000));
    EXPECT_EQ(w().MS->Row(), 6);
    EXPECT_TRUE(waitUntil([&] { return w().MS->verticalScrollBar()->value() > scroll; }, 5000));
}

} // namespace
