#include "script_editor/ScriptEditor.h"

#include "main_window/FFill.h"

namespace ffill {

ScriptEditor::ScriptEditor(FFill& window) : QObject(&window), w(window)
{
    wireElementTests();
}

} // namespace ffill
