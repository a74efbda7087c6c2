#include "script_editor/ScriptGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QtMath>

namespace ffill {

namespace {
const QString kRadioKind = QStringLiteral("单选项");
const QString kSubmitKind = QStringLiteral("提交/登录");

// The narrowest a shown column gets, also by the user's drag.
constexpr int kMinimumColumnPixels = 8;

int twipsToPixels(int twips)
{
    return qRound(twips / double(kTwipsPerPixel));
}

QString withoutTabs(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}
} // namespace

QStringList scriptHeaderTexts()
{
    return {QStringLiteral("控件名称"), QStringLiteral("控件类型"), QStringLiteral("控件标识"),
            QStringLiteral("控件序号"), QStringLiteral("Xls列号"), QStringLiteral("表单值"),
            QStringLiteral("所有"), QStringLiteral("多记录"), QStringLiteral("序号"),
            QStringLiteral("序号")};
}

QList<int> scriptStartWidths()
{
    return {1200, 800, 800, 800, 700, 2200, 500, 1000, 0, 0};
}

ScriptGrid::ScriptGrid(QWidget* parent) : QTableWidget(0, kScriptColumns, parent)
{
    twips_.fill(-1, kScriptColumns);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    // The columns take the widths the program sets, whatever the font: the header's own minimum
    // follows the widest glyph of the system's font, which would widen narrow columns.
    horizontalHeader()->setMinimumSectionSize(kMinimumColumnPixels);
    for (int c = 0; c < kScriptColumns; ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
}

void ScriptGrid::SetupHeader()
{
    const QStringList texts = scriptHeaderTexts();
    const QList<int> widths = scriptStartWidths();
    for (int c = 0; c < kScriptColumns; ++c) {
        SetTextMatrix(0, c, texts[c]);
        SetColWidth(c, widths[c]);
    }
    setToolTip(QStringLiteral("右键清空列表；双击删除当前行"));
}

int ScriptGrid::Rows() const
{
    return rowCount() + 1;
}

bool ScriptGrid::SetRows(int rows)
{
    if (rows < 1)
        return false;
    const int old = rowCount();
    setRowCount(rows - 1);
    for (int r = old; r < rows - 1; ++r)
        for (int c = 0; c < kScriptColumns; ++c)
            setCellText(r, c, QString());
    return true;
}

int ScriptGrid::Cols() const
{
    return columnCount();
}

int ScriptGrid::Row() const
{
    if (rowCount() == 0)
        return 0;
    return qMax(currentRow(), 0) + 1;
}

int ScriptGrid::Col() const
{
    return qMax(currentColumn(), 0);
}

bool ScriptGrid::SetRow(int row)
{
    if (row < 1 || row >= Rows())
        return false;
    setCurrentCell(row - 1, Col(), QItemSelectionModel::ClearAndSelect);
    return true;
}

bool ScriptGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols() || rowCount() == 0)
        return false;
    setCurrentCell(Row() - 1, col, QItemSelectionModel::ClearAndSelect);
    return true;
}

int ScriptGrid::RowSel() const
{
    const int cur = Row() - 1;
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        if (cur < range.topRow() || cur > range.bottomRow())
            continue;
        return (range.topRow() == cur ? range.bottomRow() : range.topRow()) + 1;
    }
    return Row();
}

int ScriptGrid::ColSel() const
{
    const int cur = Col();
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        if (cur < range.leftColumn() || cur > range.rightColumn())
            continue;
        return range.leftColumn() == cur ? range.rightColumn() : range.leftColumn();
    }
    return Col();
}

void ScriptGrid::selectBlock(int row, int col, int rowSel, int colSel)
{
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(qMin(row, rowSel) - 1, qMin(col, colSel),
                                                qMax(row, rowSel) - 1, qMax(col, colSel)),
                     true);
}

bool ScriptGrid::SetRowSel(int row)
{
    if (row < 1 || row >= Rows())
        return false;
    selectBlock(Row(), Col(), row, ColSel());
    return true;
}

bool ScriptGrid::SetColSel(int col)
{
    if (col < 0 || col >= Cols() || rowCount() == 0)
        return false;
    selectBlock(Row(), Col(), RowSel(), col);
    return true;
}

int ScriptGrid::TopRow() const
{
    return verticalScrollBar()->value() + 1;
}

bool ScriptGrid::SetTopRow(int row)
{
    if (row < 1 || row >= Rows())
        return false;
    verticalScrollBar()->setValue(row - 1);
    return true;
}

QString ScriptGrid::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return QString();
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(col);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void ScriptGrid::setCellText(int tableRow, int col, const QString& text)
{
    QTableWidgetItem* cell = item(tableRow, col);
    if (!cell) {
        cell = new QTableWidgetItem();
        setItem(tableRow, col, cell);
    }
    cell->setText(withoutTabs(text));
}

bool ScriptGrid::SetTextMatrix(int row, int col, const QString& text)
{
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return false;
    if (row == 0)
        horizontalHeaderItem(col)->setText(withoutTabs(text));
    else
        setCellText(row - 1, col, text);
    return true;
}

bool ScriptGrid::AddItem(const QString& tabJoined, int index)
{
    int tableRow = rowCount();
    if (index >= 0) {
        if (index < 1 || index > Rows())
            return false;
        tableRow = index - 1;
    }
    const QStringList pieces = tabJoined.split(QLatin1Char('\t'));
    insertRow(tableRow);
    for (int c = 0; c < kScriptColumns; ++c)
        setCellText(tableRow, c, c < pieces.size() ? pieces[c] : QString());
    return true;
}

bool ScriptGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows() || rowCount() <= 1)
        return false;
    removeRow(row - 1);
    return true;
}

int ScriptGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    if (isColumnHidden(col))
        return 0;
    const int px = columnWidth(col);
    if (twips_[col] >= 0 && twipsToPixels(twips_[col]) == px)
        return twips_[col];
    return px * kTwipsPerPixel;
}

bool ScriptGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols() || twips < 0)
        return false;
    twips_[col] = twips;
    const int px = twipsToPixels(twips);
    if (px == 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, px);
    }
    return true;
}

QStringList ScriptGrid::RowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < kScriptColumns; ++c)
        cells << TextMatrix(row, c);
    return cells;
}

void applySiteColumnWidths(ScriptGrid& grid, int site)
{
    switch (site) {
    case 3:
        grid.SetColWidth(ColValue, 1800);
        grid.SetColWidth(ColGroupOrdinal, 800);
        break;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
        grid.SetColWidth(ColValue, 2600);
        grid.SetColWidth(ColGroupOrdinal, 0);
        break;
    default:
        break;
    }
}

QString usedColumnPiece(const QString& column)
{
    return QLatin1Char(';') + column + QLatin1Char(';');
}

bool isColumnUsed(const QString& usedColumns, const QString& column)
{
    return usedColumns.contains(usedColumnPiece(column));
}

QString addRowColumns(const QString& usedColumns, const QString& kind, const QString& column)
{
    if (kind == kSubmitKind || column.isEmpty())
        return usedColumns;
    const QString piece = usedColumnPiece(column);
    return usedColumns + piece + (kind == kRadioKind ? piece : QString());
}

QString releaseColumn(const QString& usedColumns, const QString& column)
{
    if (column.isEmpty())
        return usedColumns;
    QString result = usedColumns;
    return result.remove(usedColumnPiece(column));
}

} // namespace ffill
