#pragma once
// One workbook open in the system's office (`XlsBook`). Records are read from and results
// written to sheet 1. Rows and columns are 1-based. Every failure (including an office that
// has gone away) is a `false`/empty result, never an exception.
#include "data_source/SheetMeasures.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ffill {

struct OfficeSession;

class OfficeWorkbook {
public:
    ~OfficeWorkbook(); // closes the workbook without saving when it is still open
    OfficeWorkbook(const OfficeWorkbook&) = delete;
    OfficeWorkbook& operator=(const OfficeWorkbook&) = delete;

    // Whether the workbook is still open in a live office.
    bool isOpen() const;
    QString path() const;

    // Used range of sheet 1.
    std::optional<UsedRange> usedRange();
    // The cell's value as text (see CellText.h); "" for an empty cell and on failure. `*ok` is
    // false when the cell cannot be read: an error value, a position outside the sheet, or an
    // office that has gone away.
    QString readCellText(int row, int column, bool* ok = nullptr);
    // Cells `firstColumn` to `lastColumn` of `row`; "" for each cell that cannot be read.
    QStringList readRowTexts(int row, int firstColumn, int lastColumn);
    // The cells of `row` at `columns`, in that order, each as readCellText reads it (its text
    // and whether it could be read). The row's texts and numbers come from the office in one
    // read; only a number's format and a cell that this read cannot tell are asked for on
    // their own.
    struct CellRead {
        QString text;
        bool ok = false;
    };
    QList<CellRead> readRowCells(int row, const QList<int>& columns);
    // Writes `text` as a text cell: a text starting with "=" stays text, never a formula.
    bool writeCellText(int row, int column, const QString& text);

    // Saves in the workbook's own format (with its password, when it has one).
    bool save();
    // Marks the workbook saved and closes it: changes since the last save are dropped.
    void close();
    // Shows or hides the workbook's window.
    bool setVisible(bool visible);

    QString lastError() const;
    // The calls made into the office for this workbook so far, for the benchmarks.
    int callCount() const;

private:
    friend class OfficeApp;
    struct Impl;
    explicit OfficeWorkbook(std::unique_ptr<Impl> impl);
    static std::unique_ptr<OfficeWorkbook> load(const std::shared_ptr<OfficeSession>& session,
                                                const QString& path, const QString& password,
                                                QString* error);
    std::unique_ptr<Impl> d;
};

} // namespace ffill
