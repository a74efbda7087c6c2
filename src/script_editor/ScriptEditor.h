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

private:
    void wireElementTests();

    FFill& w;
};

} // namespace ffill
