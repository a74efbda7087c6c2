#include "data_source/SourceWorkbook.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/MessageService.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/RecordsSent.h"
#include "data_source/ResultJournal.h"
#include "data_source/SheetMeasures.h"
#include "data_source/WorkbookInUse.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"

namespace ffill {

namespace {

// The office keeps its private profile in the user's own folder; a window that has not been
// started yet (no such folder) uses a folder of its own in the temporary folder.
QString officeDataDir(const FFill& w)
{
    if (!w.UserDir.isEmpty())
        return w.UserDir;
    return QDir(QDir::tempPath()).filePath(QStringLiteral("ffill-office"));
}

bool hasTitleRow(const FFill& w)
{
    return !w.ChNoTitle->isChecked();
}

// The workbook each window opened and measured last (until it is closed by a switch or at the
// end): opened again, it keeps its record pointers.
QHash<const FFill*, QString>& measuredWorkbooks()
{
    static QHash<const FFill*, QString> paths;
    return paths;
}

void rememberMeasured(FFill& w, const QString& path)
{
    if (!measuredWorkbooks().contains(&w))
        QObject::connect(&w, &QObject::destroyed, [window = &w] { measuredWorkbooks().remove(window); });
    measuredWorkbooks().insert(&w, path);
}

// Workbooks whose written results could be put on the disk neither by their journal nor by
// saving them.
QSet<QString>& unkeptResults()
{
    static QSet<QString> paths;
    return paths;
}

QString canonical(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

// Results that the journal beside the workbook still holds go into it, and it is saved.
void applyResultJournal(FFill& w)
{
    const QList<JournalEntry> entries = readJournal(w.XlsBook->path());
    if (entries.isEmpty())
        return;
    for (const JournalEntry& entry : entries) {
        if (w.XlsBook->writeCellText(entry.row, entry.column, entry.text))
            w.BookDirty = true;
    }
    saveResultsOrSay(w);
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
    const QString path = canonical(w.XlsBook->path());
    const bool reopened = measuredWorkbooks().value(&w) == path;
    // Opened again, the workbook goes on where it was: the record pointers, and the status
    // column (results saved meanwhile widen the used range).
    const qint32 current = w.CurRecordRow;
    const qint32 next = w.NextRecordRow;
    const qint32 lastColumn = w.LastUsedColumn;
    if (measureOpenedWorkbook(w)) {
        rememberMeasured(w, path);
        if (reopened) {
            w.CurRecordRow = current;
            w.NextRecordRow = next;
            w.LastUsedColumn = lastColumn;
        } else {
            // Records sent from it by an earlier start are not sent again unless the user
            // says so.
            offerToGoOnFromRecordsSent(w);
        }
    }
    applyResultJournal(w);
    return true;
}

QString sourceOpenFailureMessage(FFill& w)
{
    if (isWorkbookInUse(w.LXls->text(), officeApp(w).profileUrl()))
        return QStringLiteral("该Excel数据源文件正被其他程序打开使用，无法打开！\r\n请先在其他程序中保存并关闭该文件之后再试。");
    return unreadableWorkbookMessage(w.LXls->text());
}

QString unreadableWorkbookMessage(const QString& path)
{
    return QStringLiteral("该Excel文档可能有密码保护或者已损坏，无法打开！\r\n%1")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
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
    removeJournal(w.XlsBook->path());
    unkeptResults().remove(canonical(w.XlsBook->path()));
    return true;
}

QString resultsNotSavedMessage(const QString& path)
{
    QString text = QStringLiteral("Excel数据源中写入的结果未能保存到文件：\r\n%1").arg(QDir::toNativeSeparators(path));
    if (QFileInfo::exists(resultJournalPath(path))) {
        text += QStringLiteral("\r\n这些结果已记录在同一文件夹的“%1”中，下次打开该数据源时将自动写入。")
                    .arg(QFileInfo(resultJournalPath(path)).fileName());
    } else {
        text += QStringLiteral("\r\n请检查该文件及其所在的文件夹是否可以写入。");
    }
    return text;
}

bool saveResultsOrSay(FFill& w)
{
    if (saveDirtyWorkbook(w))
        return true;
    Messages::show(resultsNotSavedMessage(w.XlsBook ? w.XlsBook->path() : w.LXls->text()), MsgIcon::Critical);
    return false;
}

bool writeResultCell(FFill& w, int row, int column, const QString& text)
{
    const QString path = w.XlsBook ? w.XlsBook->path() : w.LXls->text();
    // The journal first: a result it holds is kept even when the office fails the write.
    const bool journaled = w.XlsBook && appendJournalEntry(path, {row, column, text});
    const bool written = w.XlsBook && w.XlsBook->writeCellText(row, column, text);
    if (written)
        w.BookDirty = true;
    if (journaled)
        return true;
    // No journal beside the workbook: the workbook itself is saved at once.
    if (written && saveDirtyWorkbook(w))
        return true;
    unkeptResults().insert(canonical(path));
    Messages::show(resultsNotSavedMessage(path), MsgIcon::Critical);
    return false;
}

bool resultsKeptOnDisk(FFill& w)
{
    const QString path = w.XlsBook ? w.XlsBook->path() : w.LXls->text();
    return !unkeptResults().contains(canonical(path));
}

void closeSourceWorkbook(FFill& w)
{
    if (w.XlsBook)
        w.XlsBook->close();
    w.XlsBook.reset();
    measuredWorkbooks().remove(&w);
}

} // namespace ffill
