// The confirmation: the element under test becomes one script row.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ItemTexts.h"
#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_scan/KindParts.h"
#include "script_editor/ScriptEditor.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

const QString kColumnTaken = QStringLiteral("指定的源目标列已被占用！请检查更正！");
const QString kApplyToAll = QStringLiteral("应用于所有？");

// The list's selected item, when it names an entry of the array.
int selectedEntryIndex(const KindParts& parts)
{
    const int i = parts.list->currentRow();
    if (i < 0 || i >= parts.list->count() || i >= parts.entries->size())
        return -1;
    return i;
}

} // namespace

void ScriptEditor::wireConfirm()
{
    Dispatcher::connectClick(w.CmdConfirm, [this](Origin origin) { CmdConfirm_Click(origin); });
}

void ScriptEditor::CmdConfirm_Click(Origin)
{
    // A row added under a running fill would shift the rows the fill is working through.
    if (w.FillRunning || w.TryRunning) {
        Messages::beep();
        return;
    }
    const int site = w.CmbCustm->currentIndex();
    const int siteParam = w.CmbParams->currentIndex();

    // Opening steps: the all-records mark and the range text.
    if (site == 7 && siteParam == 0) {
        Dispatcher::setChecked(w.ChMul, false);
        Dispatcher::setChecked(w.ChAll, false);
    }
    QString allMark = (!tag(w.ChMul).isEmpty() && w.ActiveList != 1) || w.ChAll->isChecked()
                          ? AllMarkYes
                          : QString();
    // Only a ticked multi-record box makes a multi-record row: the box stays enabled for the
    // user to untick, and an unticked box confirms the element as an ordinary one.
    const bool multiRecordBox = w.ChMul->isChecked();
    const QString range = multiRecordBox ? w.TRange->text() : QString();
    if (multiRecordBox)
        allMark.clear();
    if (w.ActiveList == 4 && w.ChAll->isChecked()) {
        const MsgAnswer answer = Messages::show(kApplyToAll, MsgIcon::Information, MsgButtons::YesNo);
        if (answer == MsgAnswer::No) {
            Dispatcher::setChecked(w.ChAll, false);
            allMark.clear();
        }
    }

    if (w.ActiveList < 1 || w.ActiveList > 6) {
        closingSteps();
        return;
    }
    const ElementKind kind = ElementKind(w.ActiveList);
    const KindParts parts = kindParts(w, kind);
    const int i = selectedEntryIndex(parts);
    // No selected item (a new scan keeps ActiveList but empties the lists): nothing to add.
    if (i < 0) {
        Messages::beep();
        return;
    }
    // The insert position: a row of the script, or one past the last (the row is appended).
    // A position left over from a longer script names no row: nothing to add.
    int insertAt = -1;
    if (w.ChInsert->isChecked()) {
        insertAt = int(leadingNumber(w.TIndex->text()));
        if (insertAt < 1 || insertAt > w.MS->Rows()) {
            Messages::beep();
            return;
        }
    }
    QStringList& entries = *parts.entries;
    const QString column = w.TCol->text();

    if (kind == ElementKind::Submit) {
        const QString entry = entries[i];
        w.ActiveList = 0;
        w.List5->setEnabled(false);
        const QStringList cells = submitRowCells(site, siteParam, entryKey(entry),
                                                 entrySecondPiece(entry), w.SubmitLinkOrdinal);
        addRow(joinScriptCells(cells), insertAt);
        closingSteps();
        return;
    }

    // Already confirmed. A select of customised site 3 may take a second row.
    bool skipColumnTest = false;
    if (isConfirmed(entries[i])) {
        if (site == 3 && kind == ElementKind::Select) {
            if (isConfirmedTwice(entries[i])) {
                closingSteps();
                return;
            }
            entries[i] += QStringLiteral("@@");
            skipColumnTest = true;
        } else {
            Messages::beep();
            return;
        }
    }
    if (!skipColumnTest && isColumnUsed(w.UsedColumns, column)) {
        Messages::show(kColumnTaken, MsgIcon::Critical);
        return;
    }

    const QString entry = entries[i];
    const QString key = entryKey(entry);
    const QString value = entrySecondPiece(entry);

    // One row per multi-record family; without the multi-record box the column is tested
    // again (it matters on the path that skipped the first test).
    bool refused = false;
    if (multiRecordBox) {
        const QString family = familyKey(value);
        for (int r = 1; r < w.MS->Rows() && !refused; ++r)
            refused = familyKey(w.MS->TextMatrix(r, ColIdent)) == family;
    } else {
        refused = isColumnUsed(w.UsedColumns, column);
    }
    if (refused) {
        Messages::beep();
        closingSteps();
        return;
    }

    const QString piece = usedColumnPiece(column);
    if (kind != ElementKind::Text)
        w.UsedColumns += piece;

    QString valueCell;
    switch (kind) {
    case ElementKind::Text:
    case ElementKind::File: valueCell = w.TTest->toPlainText(); break;
    case ElementKind::Radio:
    case ElementKind::Select: valueCell = w.CmbList->currentText(); break;
    case ElementKind::Check: valueCell = w.CheckTestResult.toString(); break;
    case ElementKind::Submit: break;
    }

    QStringList cells;
    const bool stagVol = kind == ElementKind::Check && site == 7 && siteParam == 0
        && (key == QLatin1String("id") || key == QLatin1String("name"))
        && value.compare(QLatin1String("stag_vol"), Qt::CaseInsensitive) == 0;
    if (stagVol) {
        const int n = stagVolPosition(itemTexts(w.List3), i);
        w.StagVolOrdinal = qint16(n);
        cells = {KindCheck, QStringLiteral("input"), value, QString::number(n), column,
                 valueCell, allMark, range, QString::number(i), QString::number(n)};
    } else {
        cells = elementRowCells(kind, key, value, column, valueCell, allMark, range, i,
                                QString::number(w.StagVolOrdinal));
    }

    addRow(joinScriptCells(cells), insertAt);

    entries[i] = withConfirmMark(entries[i]);
    if (kind == ElementKind::Text || kind == ElementKind::Radio)
        w.UsedColumns += piece;

    const int columnNumber = int(leadingNumber(column));
    if (site == 3 && kind == ElementKind::Text && w.List1->currentItem()
        && w.List1->currentItem()->text().compare(QLatin1String("username"), Qt::CaseInsensitive) == 0)
        w.UserNameColumn = qint16(columnNumber);
    Dispatcher::setText(w.TCol, QString::number(columnNumber + 1));

    if (w.ChMul->isChecked()) {
        setTag(w.ChMul, QStringLiteral("1"));
        w.ChAuto->setEnabled(false);
        Dispatcher::setChecked(w.ChAuto, false);
        w.ChAll->setEnabled(false);
    }
    closingSteps();
}

void ScriptEditor::addRow(const QString& row, int insertAt)
{
    if (insertAt < 1) {
        w.MS->AddItem(row);
        return;
    }
    w.MS->AddItem(row, insertAt);
    Dispatcher::setChecked(w.ChInsert, false);
}

void ScriptEditor::closingSteps()
{
    ScriptGrid& grid = *w.MS;
    const int last = grid.Rows() - 1;
    grid.SetRow(last);
    grid.SetColSel(grid.Cols() - 1);
    if (grid.Row() - 5 >= 1)
        grid.SetTopRow(grid.Row() - 5);

    w.Cmdsave->setEnabled(true);
    w.CmdConfirm->setEnabled(false);
    if (QFileInfo(w.LXls->text()).isFile())
        w.CmdTry->setEnabled(true);
    Dispatcher::setChecked(w.ChAll, tag(w.ChMul) == QLatin1String("1"));
    w.ChAll->setEnabled(true);
    w.UpDown3->setMax(grid.Rows() - 1);
    Dispatcher::setText(w.TIndex, QString::number(grid.Rows() - 1));
}

} // namespace ffill
