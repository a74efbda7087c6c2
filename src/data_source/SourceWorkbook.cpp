#include "data_source/SourceWorkbook.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SheetMeasures.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"

namespace ffill {

namespace {

// The office keeps its private profile in the data folder; a window that has not been
// started yet (no data folder) uses a folder of its own in the temporary folder.
QString officeDataDir(const FFill& w)
{
    if (!w.DataDir.isEmpty())
        return w.DataDir;
    return QDir(QDir::tempPath()).filePath(QStringLiteral("ffill-office"));
}

bool hasTitleRow(const FFill& w)
{
    return !w.ChNoTitle->isChecked();
}

} // namespace

OfficeApp& officeApp(FFill& w)
{
    if (!w.XlsApp)
        w.XlsApp = std::make_unique<OfficeApp>(officeDataDir(w));
    return *w.XlsApp;
}

bool startOffice(FFill& w)
{
    return officeApp(w).start();
}

bool sourceWorkbookOpen(FFill& w)
{
    if (!w.XlsBook)
        return false;
    if (w.XlsBook->isOpen())
        return true;
    w.XlsBook.reset();
    return false;
}

bool openSourceWorkbook(FFill& w, QString* error)
{
    if (!w.XlsApp) {
        if (error)
            *error = QStringLiteral("the office does not run");
        return false;
    }
    auto book = w.XlsApp->openWorkbook(w.LXls->text(), w.TPassword->text());
    if (!book) {
        if (error)
            *error = w.XlsApp->lastError();
        return false;
    }
    w.XlsBook = std::move(book);
    measureOpenedWorkbook(w);
    return true;
}

bool measureOpenedWorkbook(FFill& w)
{
    if (!w.XlsBook)
        return false;
    const auto range = w.XlsBook->usedRange();
    if (!range)
        return false;
    w.UsedRowCount = usedRowCountOf(*range);
    w.LastUsedRow = lastUsedRowOf(*range);
    w.LastUsedColumn = lastUsedColumnOf(*range);
    setTag(w.CmdNext, QString::number(w.UsedRowCount));
    w.FailHeader.clear();
    if (hasTitleRow(w)) {
        const QStringList titles =
            w.XlsBook->readRowTexts(range->firstRow, range->firstColumn, w.LastUsedColumn);
        for (const QString& title : titles)
            w.FailHeader += title + QLatin1Char('\t');
    }
    w.NextRecordRow = nextRecordRowOf(*range, hasTitleRow(w));
    w.CurRecordRow = w.NextRecordRow;
    return true;
}

bool measureRecordRows(FFill& w)
{
    if (!w.XlsBook)
        return false;
    const auto range = w.XlsBook->usedRange();
    if (!range)
        return false;
    w.NextRecordRow = nextRecordRowOf(*range, hasTitleRow(w));
    w.UsedRowCount = usedRowCountOf(*range);
    w.LastUsedRow = lastUsedRowOf(*range);
    return true;
}

bool saveDirtyWorkbook(FFill& w)
{
    if (!w.BookDirty)
        return true;
    if (!w.XlsBook || !w.XlsBook->save())
        return false;
    w.BookDirty = false;
    return true;
}

void closeSourceWorkbook(FFill& w)
{
    if (w.XlsBook)
        w.XlsBook->close();
    w.XlsBook.reset();
}

} // namespace ffill
