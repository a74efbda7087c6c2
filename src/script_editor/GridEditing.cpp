// Editing the script grid: a click sets the insert position, a double click deletes the
// current row, a right click clears the script, CmdDelRows deletes the selected rows and
// CmdUpdateRec rewrites the record ranges. Every deletion gives back what confirming the row
// took: its worksheet column, the confirm mark of its entry and, for the submit row, the
// submit list.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include "common/GridWheel.h"
#include "common/MessageService.h"
#include "common/Waits.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_scan/KindParts.h"
#include "script_editor/ScriptEditor.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

// The entry with as many marks as rows remain for it: one mark while a row remains (a select
// of customised site 3 can have two rows), none otherwise.
QString remarked(const QString& entry, bool rowRemains)
{
    const QString bare = withoutConfirmMark(entry);
    return rowRemains ? withConfirmMark(bare) : bare;
}

bool isDecimal(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

const QString kClearQuestion = QStringLiteral("确定清空自动脚本列表？");
const QString kUpdateRangesQuestion = QStringLiteral(
    "确定更新多记录的起止行号？请先打开目标网页，然后初始化表单，获得本页面的实际记录的起止行号之后，再行更新！");

} // namespace

void ScriptEditor::wireGrid()
{
    Dispatcher::connectClick(w.CmdDelRows, [this](Origin origin) { CmdDelRows_Click(origin); });
    Dispatcher::connectClick(w.CmdUpdateRec, [this](Origin origin) { CmdUpdateRec_Click(origin); });
    connect(w.MS, &QAbstractItemView::clicked, this, [this] { MS_Click(); });
    w.MS->installEventFilter(this);
    w.MS->viewport()->installEventFilter(this);
}

bool ScriptEditor::gridEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        MS_GotFocus();
        return false;
    case QEvent::FocusOut:
        MS_LostFocus();
        return false;
    case QEvent::MouseButtonPress:
        releaseEndsDoubleClick_ = false;
        // Only the left button moves the current cell, as in the old grid.
        return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        MS_DblClick();
        // The release that ends a double click is no further click.
        releaseEndsDoubleClick_ = true;
        return true;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        MS_MouseUp(button);
        const bool swallow = button != Qt::LeftButton || releaseEndsDoubleClick_;
        releaseEndsDoubleClick_ = false;
        return swallow;
    }
    default:
        return false;
    }
}

void ScriptEditor::MS_Click()
{
    if (w.MS->Rows() > 1)
        Dispatcher::setText(w.TIndex, QString::number(w.MS->Row()));
}

void ScriptEditor::MS_DblClick()
{
    if (w.FillRunning || w.TryRunning) {
        Messages::beep();
        return;
    }
    if (w.MS->Rows() < 2) {
        w.Cmdsave->setEnabled(false);
    } else {
        w.Cmdsave->setEnabled(true);
        deleteScriptRow(w.MS->Row());
    }
    w.UpDown3->setMax(w.MS->Rows() - 1);
}

void ScriptEditor::deleteScriptRow(int row)
{
    ScriptGrid& grid = *w.MS;
    const QString word = grid.TextMatrix(row, ColKind);
    const QString column = grid.TextMatrix(row, ColXls);
    const QString itemIndex = grid.TextMatrix(row, ColItemIndex);

    w.UsedColumns = releaseColumn(w.UsedColumns, column);
    if (word == KindSubmit)
        w.List5->setEnabled(true);

    // The grid keeps its last script row: removing that one empties the script.
    if (!grid.RemoveItem(row)) {
        emptyScript();
        return;
    }

    ElementKind kind;
    if (!kindOfWord(word, &kind) || kind == ElementKind::Submit || !isDecimal(itemIndex))
        return;
    bool rowRemains = false;
    for (int r = 1; r < grid.Rows() && !rowRemains; ++r)
        rowRemains = grid.TextMatrix(r, ColKind) == word && grid.TextMatrix(r, ColItemIndex) == itemIndex;

    const int index = itemIndex.toInt();
    QStringList& entries = *kindParts(w, kind).entries;
    if (index < entries.size())
        entries[index] = remarked(entries[index], rowRemains);
    // Entries loaded marked from a configuration carry the mark in the joined copy as well.
    QString& joined = *kindParts(w, kind).joined;
    QStringList pieces = splitEntries(joined);
    if (index < pieces.size() && isConfirmed(pieces[index])) {
        pieces[index] = remarked(pieces[index], rowRemains);
        joined = pieces.join(QLatin1Char('\t'));
    }
}

void ScriptEditor::emptyScript()
{
    w.MS->SetRows(1);
    for (int k = 1; k <= ElementKindCount; ++k) {
        QStringList entries = splitEntries(*kindParts(w, ElementKind(k)).joined);
        for (QString& entry : entries)
            entry = withoutConfirmMark(entry);
        *kindParts(w, ElementKind(k)).entries = entries;
    }
    for (QPushButton* command : {w.CmdTry, w.CmdFill, w.CmdSubmit, w.CmdNext, w.Cmdsave})
        command->setEnabled(false);
    w.UsedColumns.clear();
}

void ScriptEditor::MS_GotFocus()
{
    GridWheel::install(w.MS);
}

void ScriptEditor::MS_LostFocus()
{
    GridWheel::remove(w.MS);
}

void ScriptEditor::MS_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton && w.MS->Rows() > 1) {
        if (w.FillRunning || w.TryRunning) {
            Messages::beep();
        } else if (Messages::show(kClearQuestion, MsgIcon::Information, MsgButtons::YesNo,
                                  Messages::kTitle, int(MsgAnswer::No))
                   == MsgAnswer::Yes) {
            emptyScript();
            Dispatcher::setText(w.TCol, QStringLiteral("1"));
            w.List5->setEnabled(true);
            w.NextRecordRow = 2;
        }
    }
    w.UpDown3->setMax(w.MS->Rows() - 1);
}

void ScriptEditor::CmdDelRows_Click(Origin)
{
    ScriptGrid& grid = *w.MS;
    if (grid.Rows() < 2 || w.FillRunning || w.TryRunning) {
        Messages::beep();
    } else {
        const int start = qMin(grid.Row(), grid.RowSel());
        const int end = qMax(grid.Row(), grid.RowSel());
        w.Cmdsave->setEnabled(true);
        for (int n = start; n <= end && grid.Rows() > 1 && start < grid.Rows(); ++n)
            deleteScriptRow(start);
    }
    w.UpDown3->setMax(grid.Rows() - 1);
}

void ScriptEditor::CmdUpdateRec_Click(Origin)
{
    if (Messages::show(kUpdateRangesQuestion, MsgIcon::Information, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    w.CmdUpdateRec->setEnabled(false);
    ScriptGrid& grid = *w.MS;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!grid.TextMatrix(r, ColRange).isEmpty())
            grid.SetTextMatrix(r, ColRange, w.TRange->text());
    }
    w.CmdUpdateRec->setEnabled(true);
    Messages::beep();
    WaitSeconds(0.5);
    w.CmdUpdateRec->setEnabled(false);
}

} // namespace ffill
