// The script grid's numbering, row operations, widths and the UsedColumns pieces.
#include <gtest/gtest.h>

#include <QFont>

#include "script_editor/ScriptGrid.h"

using namespace ffill;

namespace {

QString joined(const QStringList& cells)
{
    return cells.join(QLatin1Char('\t'));
}

class ScriptGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(700, 200);
        grid.SetupHeader();
    }
    ScriptGrid grid;
};

TEST_F(ScriptGridTest, HeaderRowAndStartWidths)
{
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 10);
    EXPECT_EQ(grid.Row(), 0);
    const QStringList headers = {"控件名称", "控件类型", "控件标识", "控件序号", "Xls列号",
                                 "表单值", "所有", "多记录", "序号", "序号"};
    const QList<int> widths = {1200, 800, 800, 800, 700, 2200, 500, 1000, 0, 0};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(grid.TextMatrix(0, c), headers[c]) << c;
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << c;
    }
    // 15 twips per pixel; width 0 hides the column.
    EXPECT_EQ(grid.columnWidth(0), 80);
    EXPECT_TRUE(grid.isColumnHidden(8));
    EXPECT_TRUE(grid.isColumnHidden(9));
    EXPECT_FALSE(grid.isColumnHidden(7));
    EXPECT_EQ(grid.toolTip(), QStringLiteral("右键清空列表；双击删除当前行"));

    // The widths hold whatever the font: a large one with wide glyphs widens no column.
    ScriptGrid large;
    QFont font = large.font();
    font.setPixelSize(40);
    large.setFont(font);
    large.SetupHeader();
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(large.ColWidth(c), widths[c]) << "large font, column " << c;
}

TEST_F(ScriptGridTest, RowsAreNumberedBelowTheHeaderAndShortRowsKeepTenCells)
{
    grid.AddItem(joined({"文本域", "id", "xm", "", "1", "张三", "", "", "0"}));
    grid.AddItem(joined({"提交/登录", "id", "tj"}));
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, ColIdent), "xm");
    EXPECT_EQ(grid.TextMatrix(2, ColKind), "提交/登录");
    // The submit row was given three cells; every other cell exists and reads empty.
    for (int c = 3; c < 10; ++c) {
        ASSERT_NE(grid.item(1, c), nullptr) << c;
        EXPECT_EQ(grid.TextMatrix(2, c), QString()) << c;
    }
    EXPECT_EQ(grid.RowCells(2).size(), 10);
    // Out of range reads are empty, not a crash.
    EXPECT_EQ(grid.TextMatrix(3, 0), QString());
    EXPECT_EQ(grid.TextMatrix(1, 10), QString());
}

TEST_F(ScriptGridTest, InsertRemoveAndEmpty)
{
    grid.AddItem("a");
    grid.AddItem("c");
    ASSERT_TRUE(grid.AddItem("b", 2));  // the new row becomes row 2, "c" moves down
    EXPECT_EQ(grid.TextMatrix(1, 0), "a");
    EXPECT_EQ(grid.TextMatrix(2, 0), "b");
    EXPECT_EQ(grid.TextMatrix(3, 0), "c");
    EXPECT_FALSE(grid.AddItem("x", 0));  // the header row is fixed

    EXPECT_TRUE(grid.RemoveItem(1));
    EXPECT_EQ(grid.TextMatrix(1, 0), "b");
    EXPECT_FALSE(grid.RemoveItem(0));
    EXPECT_FALSE(grid.RemoveItem(3));
    EXPECT_TRUE(grid.RemoveItem(2));
    // The last script row cannot be removed; the script is emptied by setting Rows to 1.
    EXPECT_FALSE(grid.RemoveItem(1));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(grid.SetRows(1));
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_FALSE(grid.SetRows(0));
    EXPECT_EQ(grid.TextMatrix(0, 0), "控件名称");  // the header stays
}

TEST_F(ScriptGridTest, NoCellHoldsATabButLineBreaksStay)
{
    // A TAB in the text splits cells; the value keeps its CR LF.
    grid.AddItem(joined({"文本域", "id", "bz", "", "7", "第一行\r\n第二行"}));
    EXPECT_EQ(grid.TextMatrix(1, ColValue), QStringLiteral("第一行\r\n第二行"));
    // Pieces past column 9 are dropped.
    grid.AddItem(joined({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(grid.TextMatrix(2, 9), "9");
    // A TAB written into a cell becomes a blank, so the row keeps its ten cells.
    grid.SetTextMatrix(1, ColValue, "a\tb");
    EXPECT_EQ(grid.TextMatrix(1, ColValue), "a b");
    EXPECT_EQ(grid.TextMatrix(1, ColAll), QString());
}

TEST_F(ScriptGridTest, CurrentRowSelectionAndTopRow)
{
    grid.show();
    for (int i = 1; i <= 30; ++i)
        grid.AddItem(QString::number(i));
    EXPECT_TRUE(grid.SetRow(5));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_TRUE(grid.SetColSel(grid.Cols() - 1));
    EXPECT_EQ(grid.ColSel(), 9);
    EXPECT_EQ(grid.RowSel(), 5);
    EXPECT_TRUE(grid.SetRowSel(2));
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_FALSE(grid.SetRow(0));
    EXPECT_FALSE(grid.SetRow(31));

    // Setting the top row below 1 fails and leaves the view where it was.
    EXPECT_TRUE(grid.SetTopRow(10));
    EXPECT_EQ(grid.TopRow(), 10);
    EXPECT_FALSE(grid.SetTopRow(5 - 7));
    EXPECT_FALSE(grid.SetTopRow(0));
    EXPECT_EQ(grid.TopRow(), 10);
    EXPECT_TRUE(grid.SetTopRow(1));
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(ScriptGridTest, SiteWidths)
{
    struct Case {
        int site;
        int col5;
        int col9;
    };
    const Case cases[] = {{3, 1800, 800}, {1, 2600, 0}, {7, 2600, 0}, {0, 2600, 0},
                          {3, 1800, 800}, {7, 1800, 800}, {0, 1800, 800}, {2, 2600, 0},
                          {4, 2600, 0},   {5, 2600, 0},   {6, 2600, 0}};
    for (const Case& c : cases) {
        applySiteColumnWidths(grid, c.site);
        EXPECT_EQ(grid.ColWidth(ColValue), c.col5) << "site " << c.site;
        EXPECT_EQ(grid.ColWidth(ColGroupOrdinal), c.col9) << "site " << c.site;
        EXPECT_EQ(grid.isColumnHidden(ColGroupOrdinal), c.col9 == 0) << "site " << c.site;
    }
}

TEST(UsedColumns, PiecesPerRowKind)
{
    QString used;
    used = addRowColumns(used, "文本域", "1");
    used = addRowColumns(used, "单选项", "2");
    used = addRowColumns(used, "复选项", "3");
    used = addRowColumns(used, "提交/登录", "");
    EXPECT_EQ(used, ";1;;2;;2;;3;");
    EXPECT_EQ(addRowColumns(used, "提交/登录", "4"), used);
    EXPECT_TRUE(isColumnUsed(used, "2"));
    EXPECT_FALSE(isColumnUsed(used, "4"));

    // Releasing a column removes every piece of it, and only of it.
    EXPECT_EQ(releaseColumn(used, "2"), ";1;;3;");
    EXPECT_EQ(releaseColumn(";1;;11;;21;", "1"), ";11;;21;");
    EXPECT_EQ(releaseColumn(";11;;1;", "1"), ";11;");
    EXPECT_EQ(releaseColumn(used, ""), used);
    EXPECT_FALSE(isColumnUsed(";11;", "1"));
}

} // namespace
