#pragma once
// Builds small workbooks for tests (and benchmarks) through the office itself.
#include <QList>
#include <QString>

namespace ffill {
class OfficeApp;
}

namespace ffill::test {

// One cell of sheet 1 (1-based). `format` is an office number format code ("0.00E+00",
// "YYYY-MM-DD", "BOOLEAN", ...); empty keeps the standard format.
struct CellInput {
    enum Kind { Text, Number, Formula };
    int row;
    int column;
    Kind kind;
    QString text; // text or formula
    double number = 0;
    QString format = {};
};

inline CellInput textCell(int row, int column, const QString& text) { return {row, column, CellInput::Text, text}; }
inline CellInput numberCell(int row, int column, double value, const QString& format = {})
{
    return {row, column, CellInput::Number, {}, value, format};
}
inline CellInput formulaCell(int row, int column, const QString& formula, const QString& format = {})
{
    return {row, column, CellInput::Formula, formula, 0, format};
}

struct WorkbookOptions {
    QString password;
    // Adds a second sheet with data of its own and leaves it active when saved.
    bool secondSheetActive = false;
};

// Writes a workbook at `path` in the format its suffix names (.xlsx, .xls, .ods).
bool makeWorkbook(OfficeApp& app, const QString& path, const QList<CellInput>& cells,
                  const WorkbookOptions& options = {}, QString* error = nullptr);

} // namespace ffill::test
