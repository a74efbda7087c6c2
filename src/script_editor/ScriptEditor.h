#pragma once
// Handlers of the fill-script editor: element tests, confirmation, options, grid editing.
// The handlers are grouped by file: ElementTestFrame.cpp (CmdTest and the six list tests),
// ConfirmElement.cpp (CmdConfirm), ScriptOptions.cpp (option and input boxes) and
// GridEditing.cpp (the grid's own handlers, CmdDelRows, CmdUpdateRec).
#include <QObject>

#include "common/Dispatcher.h"

class QEvent;

namespace ffill {

class FFill;

class ScriptEditor : public QObject {
    Q_OBJECT
public:
    explicit ScriptEditor(FFill& window);

    // ---- Element tests -------------------------------------------------------------------
    // Beeps while a fill runs (the user's click); otherwise runs the test of the active list
    // and enables CmdConfirm whatever the test did.
    void CmdTest_Click(Origin origin = Origin::Code);
    void List1_DblClick();
    void List2_DblClick();
    void List3_DblClick();
    void List4_DblClick();
    void List5_DblClick();
    void List6_DblClick();

    // ---- Confirmation --------------------------------------------------------------------
    // Turns the element under test into one script row.
    void CmdConfirm_Click(Origin origin = Origin::Code);

    // ---- Options and input boxes ---------------------------------------------------------
    void ChAll_Click(Origin origin = Origin::Code);
    void ChCode_Click(Origin origin = Origin::Code);
    void ChInsert_Click(Origin origin = Origin::Code);
    void ChMul_Click(Origin origin = Origin::Code);
    void ChMulNo_Click(Origin origin = Origin::Code);
    void TIndex_Change();
    // The focus is about to leave the box; `cancel` keeps it there.
    void TRange_Validate(bool& cancel);
    void TNum_Validate(bool& cancel);

    // ---- Grid editing --------------------------------------------------------------------
    void MS_Click();
    void MS_DblClick();
    void MS_GotFocus();
    void MS_LostFocus();
    // `button` as Qt names it; only the right button clears.
    void MS_MouseUp(Qt::MouseButton button);
    void CmdDelRows_Click(Origin origin = Origin::Code);
    void CmdUpdateRec_Click(Origin origin = Origin::Code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireElementTests();
    void wireConfirm();
    void wireOptions();
    void wireGrid();
    bool gridEvent(QEvent* event);
    bool keyFilterEvent(QObject* box, QEvent* event);

    // Removes script row `row` and gives back what confirming it took (column, mark, the
    // submit list); the last script row empties the script.
    void deleteScriptRow(int row);
    // The script without rows: entries unmarked, run commands off, no column taken.
    void emptyScript();
    // Appends the row, or inserts it at `insertAt` (then the insert box is unticked).
    void addRow(const QString& row, int insertAt);
    void closingSteps();

    FFill& w;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace ffill
