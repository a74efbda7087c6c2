#include "fill_engine/TryFillRecordLoad.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "common/LegacyText.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

// Rows above the row worked on that stay in view.
constexpr int kRowsAboveInView = 7;

void showRow(ScriptGrid& grid, int row)
{
    grid.SetRow(row);
    grid.SetColSel(grid.Cols() - 1);
    if (!grid.SetTopRow(grid.Row() - kRowsAboveInView))
        grid.SetTopRow(1);
}

} // namespace

int scriptColumnNumber(const QString& colXls)
{
    bool ok = false;
    const double number = QLocale::c().toDouble(trimBlanks(colXls), &ok);
    if (!ok || !std::isfinite(number))
        return 0;
    const double rounded = std::nearbyint(number);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(rounded);
}

QList<int> recordColumns(const ScriptGrid& grid)
{
    QList<int> columns;
    for (int row = 1; row < grid.Rows(); ++row) {
        const int column = scriptColumnNumber(grid.TextMatrix(row, ColXls));
        if (grid.TextMatrix(row, ColAll).isEmpty() && column != 0)
            columns.append(column);
    }
    return columns;
}

bool loadSingleRecord(ScriptGrid& grid, const CellReader& readCell, int recordRow, RecordValueRules* rules)
{
    if (rules)
        rules->startRecord();
    const int rows = grid.Rows();
    for (int row = 1; row < rows; ++row) {
        showRow(grid, row);
        const int column = scriptColumnNumber(grid.TextMatrix(row, ColXls));
        if (!grid.TextMatrix(row, ColAll).isEmpty() || column == 0)
            continue;
        bool ok = false;
        QString value = readCell ? readCell(recordRow, column, &ok) : QString();
        if (!ok)
            value.clear();
        if (rules && !rules->applyToRow(grid, row, value))
            return false;
        grid.SetTextMatrix(row, ColValue, value);
    }
    if (rules)
        rules->finishRecord(grid);
    return true;
}

} // namespace ffill
