#pragma once
// The single-record load of the try-fill: the current record's cells are copied from sheet 1
// into the fill script's value column, one value per script row.
//
// A row takes a cell when its ColAll is empty and its ColXls names a column (a whole number
// other than 0); every other row (a fixed value for all records, the submit row, a row without
// a column) keeps its value. The cell's value is taken as text, unchanged: an empty cell gives
// "" and replaces the earlier value, and a cell that cannot be read gives "" as well.
#include <functional>

#include <QList>
#include <QString>

namespace ffill {

class ScriptGrid;

// Reads cell (row, column) of sheet 1 as text; `*ok` false when it cannot be read.
using CellReader = std::function<QString(int row, int column, bool* ok)>;

// Rules that a customised site applies to every value on its way into the script.
class RecordValueRules {
public:
    virtual ~RecordValueRules() = default;
    // Before the first row of a record.
    virtual void startRecord() {}
    // For each row that takes a cell: may change `value`. False ends the load at this row,
    // which (like every later row) keeps its earlier value.
    virtual bool applyToRow(ScriptGrid& grid, int scriptRow, QString& value) = 0;
    // After the last row, when no row ended the load.
    virtual void finishRecord(ScriptGrid& grid) { (void)grid; }
};

// The worksheet column a script row's ColXls names: the text as a whole number (a fraction is
// rounded half to even); 0 when the text is empty or no number.
int scriptColumnNumber(const QString& colXls);

// The worksheet columns that the load reads: those of the rows that take a cell, in row order.
QList<int> recordColumns(const ScriptGrid& grid);

// Loads record row `recordRow` into the script. Every script row is selected and scrolled to
// (the eighth line in view, or the top) while it is worked on. Answers false when `rules`
// ended the load early.
bool loadSingleRecord(ScriptGrid& grid, const CellReader& readCell, int recordRow,
                      RecordValueRules* rules = nullptr);

} // namespace ffill
