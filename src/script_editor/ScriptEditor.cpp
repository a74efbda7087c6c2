#include "script_editor/ScriptEditor.h"

#include <QEvent>

#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

ScriptEditor::ScriptEditor(FFill& window) : QObject(&window), w(window)
{
    wireElementTests();
    wireConfirm();
    wireOptions();
    wireGrid();
}

bool ScriptEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events come to the grid, mouse events to its viewport.
    if (watched == w.MS) {
        const QEvent::Type type = event->type();
        return (type == QEvent::FocusIn || type == QEvent::FocusOut) && gridEvent(event);
    }
    if (watched == w.MS->viewport())
        return gridEvent(event);
    return keyFilterEvent(watched, event);
}

} // namespace ffill
