#pragma once
// Answers the message boxes of one process by their default button, from outside that process.
//
// A message box is a viewable top-level dialog window (_NET_WM_WINDOW_TYPE_DIALOG) of the owner
// process with the given title. Each look presses Enter, the key of the default button, in every
// such box: the key is sent to the box itself, never to whatever window has the keyboard focus,
// and windows of other processes are never touched. When the focus rests on another window of the
// owner (which the box blocks), the box is given the focus first and pressed at a later look.
// A box that was pressed is pressed again only after a pause, so that one look cannot answer the
// box that follows it, or the window it returns to, by mistake.
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <sys/types.h>

#include "window_automation/X11Connection.h"

namespace ffill {

class MessageBoxAnswerer {
public:
    MessageBoxAnswerer(pid_t owner, const QString& title);

    // The owner's message boxes that are open now, top of the stacking order first.
    QList<WindowHandle> openBoxes() const;
    // One look: answers the boxes that are open now; the number of boxes pressed.
    int answerOpenBoxes();

private:
    pid_t owner_;
    QString title_;
    QHash<WindowHandle, QElapsedTimer> pressed_;
};

} // namespace ffill
