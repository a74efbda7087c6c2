#pragma once
// The fill-script grid MS: a table with a fixed header row and ten text columns.
//
// Rows are numbered as the rest of the program reads them: row 0 is the header row, script
// rows are 1 .. Rows() - 1, so Rows() is the table's row count plus one. Widths are in twips
// (15 twips per pixel); a width of 0 hides the column. No cell ever holds a TAB: AddItem splits
// its text at TAB, and SetTextMatrix replaces a TAB by a blank.
#include <QStringList>
#include <QTableWidget>

namespace ffill {

// The columns of a script row.
enum ScriptColumn {
    ColKind = 0,
    ColKeyType = 1,
    ColIdent = 2,
    ColOrdinal = 3,
    ColXls = 4,
    ColValue = 5,
    ColAll = 6,
    ColRange = 7,
    ColItemIndex = 8,
    ColGroupOrdinal = 9,
};

constexpr int kScriptColumns = 10;
constexpr int kTwipsPerPixel = 15;

class ScriptGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ScriptGrid(QWidget* parent = nullptr);

    // Header texts, start widths and the tool tip, as the window shows them after start-up.
    void SetupHeader();

    int Rows() const;
    // Sets the row count; 1 empties the script. Fails (false) below 1.
    bool SetRows(int rows);
    int Cols() const;

    // The current row (0 when the script is empty) and the current column.
    int Row() const;
    bool SetRow(int row);
    int Col() const;
    bool SetCol(int col);
    // The other end of the selection that starts at Row / Col.
    int RowSel() const;
    bool SetRowSel(int row);
    int ColSel() const;
    bool SetColSel(int col);

    // The first visible script row. Setting it below 1 (or past the last row) fails.
    int TopRow() const;
    bool SetTopRow(int row);

    QString TextMatrix(int row, int col) const;
    bool SetTextMatrix(int row, int col, const QString& text);

    // Adds one TAB-joined row as the last row, or at script row `index` (the rows from there
    // move down). Cells after the last one given stay empty; pieces past column 9 are dropped.
    bool AddItem(const QString& tabJoined, int index = -1);
    // Removes script row `row`. Like the old grid it refuses to remove the last script row
    // (returns false), so callers empty the script with SetRows(1).
    bool RemoveItem(int row);

    // Column width in twips (0 for a hidden column).
    int ColWidth(int col) const;
    bool SetColWidth(int col, int twips);

    // Every cell of a script row, ten texts.
    QStringList RowCells(int row) const;

private:
    void selectBlock(int row, int col, int rowSel, int colSel);
    void setCellText(int tableRow, int col, const QString& text);
    // The widths last set in twips, so that a width reads back as it was set while the user
    // has not dragged the column.
    QList<int> twips_;
};

// The header captions of the ten columns and their start widths in twips.
QStringList scriptHeaderTexts();
QList<int> scriptStartWidths();

// The widths that choosing a customised site gives columns 5 and 9: site 3 shows column 9,
// sites 1, 2, 4, 5 and 6 hide it; the generic entry (0) and site 7 change nothing.
void applySiteColumnWidths(ScriptGrid& grid, int site);

// UsedColumns: the worksheet columns taken by script rows, each as the piece ";c;".
QString usedColumnPiece(const QString& column);
bool isColumnUsed(const QString& usedColumns, const QString& column);
// The pieces a confirmed row adds: a radio-group row ("单选项") adds its piece twice, the
// submit row ("提交/登录") and a row without a column add none.
QString addRowColumns(const QString& usedColumns, const QString& kind, const QString& column);
// Removes every occurrence of the column's piece (a row with no column releases nothing).
QString releaseColumn(const QString& usedColumns, const QString& column);

} // namespace ffill
