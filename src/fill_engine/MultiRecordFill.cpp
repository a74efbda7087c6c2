// The frame of the multi-record fill: the row loop, the record loop, the cell read, the window
// search and the failure exit.
#include "fill_engine/MultiRecordFill.h"

#include <limits>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/ItemTexts.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "data_source/OfficeWorkbook.h"
#include "fill_engine/FillRunExternal.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillFileHandoff.h"
#include "fill_engine/TryFillStatus.h"
#include "main_window/FFill.h"
#include "page_host/ExternalMode.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

// Rows above the row worked on that stay in view.
constexpr int kRowsAboveInView = 7;
// The pause after the external browser is started again, before the message.
constexpr double kExternalStartSeconds = 3;

} // namespace

MultiRecordFill::MultiRecordFill(FFill& window) : w(window), pageFill_(window)
{
}

void MultiRecordFill::fillRows()
{
    const int rows = w.MS->Rows();
    for (int row = 1; row < rows; ++row) {
        if (shutdownRequested())
            return;
        showRow(row);
        const QString kind = w.MS->TextMatrix(row, ColKind);
        RowOutcome outcome = RowOutcome::Done;
        if (kind == QStringLiteral("文本域"))
            outcome = FillMultiTextRow(row);
        else if (kind == QStringLiteral("文件域"))
            outcome = FillMultiFileRow(row);
        else if (kind == QStringLiteral("单选项"))
            outcome = FillMultiRadioRow(row);
        else if (kind == QStringLiteral("复选项"))
            outcome = FillMultiCheckRow(row);
        else if (kind == QStringLiteral("列表项"))
            outcome = FillMultiSelectRow(row);
        if (outcome == RowOutcome::WindowLost) {
            failureExit();
            return;
        }
        pagefill::yieldOnce();
    }
}

void MultiRecordFill::showRow(int row)
{
    ScriptGrid& grid = *w.MS;
    grid.SetRow(row);
    grid.SetColSel(grid.Cols() - 1);
    // The first rows are in view already; the grid refuses a top row above the first.
    grid.SetTopRow(grid.Row() - kRowsAboveInView);
}

std::optional<RecordRange> MultiRecordFill::rangeOf(int row) const
{
    return parseRecordRange(w.MS->TextMatrix(row, ColRange));
}

RowOutcome MultiRecordFill::forEachRecordItem(int row, const RecordRange& range, QListWidget* list,
                                              bool yieldAfterEach, const RecordName& nameOf, const ItemWork& work)
{
    const int column = pagefill::indexOf(w.MS->TextMatrix(row, ColXls));
    const int scriptRows = w.MS->Rows() - 1;
    const QStringList items = itemTexts(list);
    for (qint64 record = range.first; record <= range.last; ++record) {
        if (shutdownRequested())
            return RowOutcome::Done;
        w.LS->setText(multiRecordStatusLine(row, scriptRows, int(record), range.lastText));
        // The record's row is used up whether or not an element is listed for it.
        const QString cell = readCell(range.sheetRowOf(record, w.NextRecordRow), column);
        const QString name = nameOf(record);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != name)
                continue;
            const ItemStep step = work(i, items.at(i), cell);
            if (step == ItemStep::WindowLost)
                return RowOutcome::WindowLost;
            if (step == ItemStep::Stop)
                break;
        }
        if (yieldAfterEach)
            pagefill::yieldOnce();
    }
    return RowOutcome::Done;
}

QString MultiRecordFill::readCell(qint64 sheetRow, int column) const
{
    if (!w.XlsBook || sheetRow < 1 || sheetRow > std::numeric_limits<int>::max() || column < 1)
        return QString();
    bool ok = false;
    QString text = w.XlsBook->readCellText(int(sheetRow), column, &ok);
    if (!ok)
        text = w.XlsBook->readCellText(int(sheetRow), column, &ok);
    // A cell that cannot be read writes nothing of another record.
    return ok ? text : QString();
}

bool MultiRecordFill::external() const
{
    return isExternalMode(w);
}

std::optional<PageDocument> MultiRecordFill::documentFor(const PageDocument& embedded)
{
    if (!external())
        return embedded;
    // Searched afresh for every element; the window found becomes PageBrowser.
    PageFillRun& r = run();
    PageBrowser* found = r.windowSearch ? r.windowSearch(pageFill_.context(), kMultiRecordWindowSearchSeconds) : nullptr;
    if (!found)
        return std::nullopt;
    w.PageBrowser = found;
    return w.PageDocument.inBrowser(found);
}

void MultiRecordFill::failureExit()
{
    Messages::beep();
    // The input helper of a file row is never left running with a path it could hand to some
    // later file dialog.
    FileHandoff::write(QString());
    FileHandoff::endInputHelper(w.UserDir);
    startExternalBrowser(w);
    run().pause(kExternalStartSeconds);
    Messages::show(kPageClosedMessage, MsgIcon::Critical);
    w.ChIE->setEnabled(true);
    w.showNormal();
    w.CmdTry->setEnabled(true);
}

} // namespace ffill
