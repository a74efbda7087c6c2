// The option and input boxes beside the script grid: they keep one another consistent and
// accept only well-formed input.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "common/VbRegex.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "script_editor/ScriptEditor.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptOptions.h"
#include "script_editor/ValidateGate.h"

namespace ffill {

RangeCheck checkRecordRange(const QString& text, const QString& bound)
{
    const QList<VbMatch> match = VbRegex(QStringLiteral("^(\\d+)\\-(\\d+)$")).execute(text);
    if (match.isEmpty())
        return RangeCheck::IllFormed;
    const double first = leadingNumber(match[0].subMatches.value(0));
    const double last = leadingNumber(match[0].subMatches.value(1));
    if (last < first)
        return RangeCheck::EndBeforeStart;
    if (last > leadingNumber(bound))
        return RangeCheck::PastBound;
    return RangeCheck::Valid;
}

QString rangeMessage(RangeCheck check, const QString& bound)
{
    switch (check) {
    case RangeCheck::IllFormed:
        return QStringLiteral("非法起止序号！请检查修正！");
    case RangeCheck::EndBeforeStart:
        return QStringLiteral("非法起止序号，开始序号必须小于终末序号！请检查修正！");
    case RangeCheck::PastBound:
        return QStringLiteral("非法起止序号，终末序号<=") + bound + QStringLiteral("！请检查修正！");
    case RangeCheck::Valid:
        break;
    }
    return QString();
}

bool isDigitKeyText(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

namespace {

// A box that takes digits only: no input method, no pasting from a menu or by dropping.
void makeDigitBox(QLineEdit* box, QObject* filter)
{
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->installEventFilter(filter);
}

// TABs that reach the test value (pasted or dropped; a typed Tab moves the focus) become
// blanks at once, so the box shows what a script cell will hold.
void keepTabsOut(QPlainTextEdit* box)
{
    QTextDocument* document = box->document();
    auto busy = std::make_shared<bool>(false);
    QObject::connect(document, &QTextDocument::contentsChanged, box, [document, busy] {
        if (*busy)
            return;
        *busy = true;
        for (QTextCursor tab = document->find(QStringLiteral("\t")); !tab.isNull();
             tab = document->find(QStringLiteral("\t"), tab))
            tab.insertText(QStringLiteral(" "));
        *busy = false;
    });
}

} // namespace

void ScriptEditor::wireOptions()
{
    Dispatcher::connectClick(w.ChAll, [this](Origin origin) { ChAll_Click(origin); });
    Dispatcher::connectClick(w.ChCode, [this](Origin origin) { ChCode_Click(origin); });
    Dispatcher::connectClick(w.ChInsert, [this](Origin origin) { ChInsert_Click(origin); });
    Dispatcher::connectClick(w.ChMul, [this](Origin origin) { ChMul_Click(origin); });
    Dispatcher::connectClick(w.ChMulNo, [this](Origin origin) { ChMulNo_Click(origin); });
    Dispatcher::connectChange(w.TIndex, [this] { TIndex_Change(); });

    makeDigitBox(w.TRange, this);
    makeDigitBox(w.TNum, this);
    ValidateGate::attach(w.TRange, [this](bool& cancel) { TRange_Validate(cancel); });
    ValidateGate::attach(w.TNum, [this](bool& cancel) { TNum_Validate(cancel); });
    keepTabsOut(w.TTest);
}

void ScriptEditor::ChAll_Click(Origin)
{
    if (w.ChMul->isChecked()) {
        w.ChAll->setEnabled(false);
        Dispatcher::setChecked(w.ChAll, false);
    }
}

void ScriptEditor::ChCode_Click(Origin)
{
    if (w.CmbCustm->currentIndex() == 3 && w.ChCode->isChecked()) {
        Dispatcher::setChecked(w.ChCode, false);
        Messages::beep();
    }
    if (w.ChCode->isChecked()) {
        Messages::show(QStringLiteral("功能不开通，确实有必要，须申请定制！"), MsgIcon::Exclamation);
        Dispatcher::setChecked(w.ChCode, false);
        Messages::beep();
    }
}

void ScriptEditor::ChInsert_Click(Origin)
{
    w.UpDown3->setMax(w.MS->Rows() - 1);
}

void ScriptEditor::ChMul_Click(Origin)
{
    Dispatcher::setChecked(w.ChMulNo, false);
    w.ChMulNo->setEnabled(w.ChMul->isChecked());
}

void ScriptEditor::ChMulNo_Click(Origin)
{
    Dispatcher::setText(w.TAscN, QStringLiteral("1"));
    w.UpDAcN->setEnabled(w.ChMulNo->isChecked());
}

void ScriptEditor::TIndex_Change()
{
    ScriptGrid& grid = *w.MS;
    if (grid.Rows() <= 1)
        return;
    // The spinner's maximum can lag behind a script that was emptied elsewhere: a number that
    // names no row selects nothing.
    const int row = int(leadingNumber(w.TIndex->text()));
    if (row < 1 || row >= grid.Rows())
        return;
    grid.SetRow(row);
    grid.SetColSel(grid.Cols() - 1);
    if (row - 5 >= 1)
        grid.SetTopRow(row - 5);
}

void ScriptEditor::TRange_Validate(bool& cancel)
{
    const QString bound = tag(w.TRange);
    const RangeCheck check = checkRecordRange(w.TRange->text(), bound);
    if (check == RangeCheck::Valid)
        return;
    Messages::show(rangeMessage(check, bound), MsgIcon::Information);
    Dispatcher::setText(w.TRange, QStringLiteral("1-") + bound);
    cancel = true;
}

void ScriptEditor::TNum_Validate(bool&)
{
    if (leadingNumber(w.TNum->text()) < -1)
        Dispatcher::setText(w.TNum, QStringLiteral("-1"));
    if (leadingNumber(w.TNum->text()) > w.UpDown1->Max())
        Dispatcher::setText(w.TNum, QStringLiteral("-1"));
}

bool ScriptEditor::keyFilterEvent(QObject* box, QEvent* event)
{
    if (box != w.TRange && box != w.TNum)
        return false;
    // The middle button pastes the X selection into a line edit: no characters come in that way.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
         || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A paste by any of its keys (Shift+Insert has no character of its own) is refused too.
    if (key->matches(QKeySequence::Paste)) {
        Messages::beep();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Keys without a character (arrows, Home, End, ...) move the cursor as usual.
    if (key->text().isEmpty() || isDigitKeyText(key->text()))
        return false;
    Messages::beep();
    return true;
}

} // namespace ffill
