// The single-record load on a script grid, with the cells of a record given by a table.
#include <gtest/gtest.h>

#include <QHash>
#include <QPair>

#include "fill_engine/TryFillRecordLoad.h"
#include "script_editor/ScriptGrid.h"
#include "support/QStringPrinting.h"

namespace ffill {
namespace {

// Cells of record row 7; a column in `failing` cannot be read.
CellReader recordSeven(const QHash<int, QString>& cells, const QList<int>& failing = {})
{
    return [cells, failing](int row, int column, bool* ok) {
        *ok = row == 7 && !failing.contains(column);
        return *ok ? cells.value(column) : QStringLiteral("garbage");
    };
}

QString scriptRow(const QString& xls, const QString& value, const QString& all = {})
{
    return QStringLiteral("文本域\tid\tf\t\t%1\t%2\t%3\t\t0\t").arg(xls, value, all);
}

TEST(TryFillRecordLoad, OnlyRowsWithAColumnAndNoFixedValueTakeTheRecordsCell)
{
    ScriptGrid grid;
    const struct {
        const char* what;
        const char* xls;
        const char* all;
        const char* before;
        const char* after;
    } rows[] = {
        {"a cell", "2", "", "tested", "张三"},
        {"a fixed value", "2", "是", "固定", "固定"},
        {"any text in ColAll", "2", "x", "kept", "kept"},
        {"column 0", "0", "", "kept", "kept"},
        {"no column", "", "", "kept", "kept"},
        {"a letter", "A", "", "kept", "kept"},
        {"an empty cell", "4", "", "old", ""},
        {"a cell that cannot be read", "5", "", "old", ""},
        {"a line break", "6", "", "", "北京市\n海淀区"},
        {"blanks around the column", " 6 ", "", "", "北京市\n海淀区"},
        {"a fraction", "2.6", "", "", "13800138000"},
        {"a half rounds to even", "2.5", "", "", "张三"},
        {"a number with a tail", "3abc", "", "kept", "kept"},
    };
    for (const auto& r : rows)
        grid.AddItem(scriptRow(r.xls, r.before, r.all));
    const QHash<int, QString> cells = {{2, "张三"}, {3, "13800138000"}, {4, ""}, {6, "北京市\n海淀区"}};

    EXPECT_TRUE(loadSingleRecord(grid, recordSeven(cells, {5}), 7));
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(grid.TextMatrix(i + 1, ColValue), QString::fromUtf8(rows[i].after)) << rows[i].what;
}

// Records what the rules see and ends the record at a given script row.
class RecordingRules : public RecordValueRules {
public:
    explicit RecordingRules(int endAt) : endAt_(endAt) {}
    void startRecord() override { ++started; }
    bool applyToRow(ScriptGrid& grid, int scriptRow, QString& value) override
    {
        views << qMakePair(grid.Row(), grid.TopRow());
        if (scriptRow == endAt_)
            return false;
        value = value.toUpper();
        return true;
    }
    void finishRecord(ScriptGrid&) override { ++finished; }

    int started = 0;
    int finished = 0;
    QList<QPair<int, int>> views; // (current row, top row) at each row

private:
    int endAt_;
};

TEST(TryFillRecordLoad, SiteRulesSeeEachRowInViewAndMayEndTheRecord)
{
    ScriptGrid grid;
    grid.resize(600, 120); // a few rows in view
    grid.show();
    for (int i = 0; i < 12; ++i)
        grid.AddItem(scriptRow("2", "before"));

    RecordingRules all(-1);
    EXPECT_TRUE(loadSingleRecord(grid, recordSeven({{2, "ab"}}), 7, &all));
    EXPECT_EQ(all.started, 1);
    EXPECT_EQ(all.finished, 1);
    ASSERT_EQ(all.views.size(), 12);
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(all.views[row - 1].first, row);
        // The row worked on is the eighth line in view, or the view stays at the top.
        EXPECT_EQ(all.views[row - 1].second, row <= 8 ? 1 : row - 7) << row;
    }
    EXPECT_EQ(grid.TextMatrix(12, ColValue), "AB");

    for (int row = 1; row <= 12; ++row)
        grid.SetTextMatrix(row, ColValue, "before");
    RecordingRules endAtFive(5);
    EXPECT_FALSE(loadSingleRecord(grid, recordSeven({{2, "cd"}}), 7, &endAtFive));
    EXPECT_EQ(endAtFive.finished, 0);
    EXPECT_EQ(grid.TextMatrix(4, ColValue), "CD");
    EXPECT_EQ(grid.TextMatrix(5, ColValue), "before");
    EXPECT_EQ(grid.TextMatrix(6, ColValue), "before");
}

} // namespace
} // namespace ffill
