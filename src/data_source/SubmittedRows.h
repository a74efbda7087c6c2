#pragma once
// How far the records of each data-source workbook have been sent, kept in the file
// "SubmittedRows.txt" of the user's own folder (FFill::UserDir), so that a new start after the
// program was killed or ended in the middle of the records goes on after the last record sent
// instead of sending the records again. Kept there rather than beside the workbook: the
// workbook's folder may be read-only, and the user's folders do not fill with files; and not
// in the program's folder, which other accounts using the same program share.
//
// One line per workbook, the one written last first: the worksheet row of the last record sent,
// TAB, the sheet's last used column when the workbook was opened for those records (its status
// column is the one after it), TAB, the workbook's absolute path. The file is replaced whole,
// and synced to the disk, at every change.
#include <optional>

#include <QString>

namespace ffill {

struct SubmittedRow {
    int row = 0;
    int lastUsedColumn = 0;
};

inline const QString kSubmittedRowsFile = QStringLiteral("SubmittedRows.txt");

// "SubmittedRows.txt" in `dataDir`.
QString submittedRowsPath(const QString& dataDir);

// The row kept for the workbook at `workbookPath`; nothing when none is kept.
std::optional<SubmittedRow> readSubmittedRow(const QString& dataDir, const QString& workbookPath);

// Keeps `kept` for the workbook in place of its earlier row. False when the file cannot be
// written (the earlier file then stays as it was).
bool keepSubmittedRow(const QString& dataDir, const QString& workbookPath, const SubmittedRow& kept);

// Drops the workbook's row. True when none is left.
bool forgetSubmittedRow(const QString& dataDir, const QString& workbookPath);

// The row a workbook whose last record sent is `keptRow` goes on from: the next row, when a
// record is left there (it lies between the first record row and the last used row); nothing
// when the kept row is above the records or no record is left after it.
std::optional<int> rowToGoOnFrom(int keptRow, int firstRecordRow, int lastUsedRow);

// The rows an older version kept in `oldDir` (the program's data folder) are taken into
// `dataDir` once: copied when `dataDir` holds no such file yet and the old file is this
// account's own, so that an update never starts a workbook half sent from its first record.
void takeOverSubmittedRows(const QString& oldDir, const QString& dataDir);

} // namespace ffill
