#pragma once
// Measures of the data sheet, taken from sheet 1's used range. Rows and columns are 1-based
// (1 = row 1, column A), as the measures are stored and shown.

namespace ffill {

// The used range of a sheet: first used row and column and the number of used rows and columns.
struct UsedRange {
    int firstRow = 0;
    int rowCount = 0;
    int firstColumn = 0;
    int columnCount = 0;
};

// Row of the first record: the row after the title row, or the first used row without one.
int nextRecordRowOf(const UsedRange& range, bool hasTitleRow);
// Number of used rows.
int usedRowCountOf(const UsedRange& range);
// Last used row: first row + row count - 1.
int lastUsedRowOf(const UsedRange& range);
// Last used column: first column + column count - 1.
int lastUsedColumnOf(const UsedRange& range);
// Column after the last used one, where results are written.
int statusColumnOf(int lastUsedColumn);
// Number of data rows from the next record row to the last used row.
int recordCountOf(int nextRecordRow, int lastUsedRow);
// A source with fewer than two data rows counts as empty: two used rows or fewer with a title
// row, one or fewer without.
bool isEmptySource(int usedRowCount, bool hasTitleRow);

} // namespace ffill
