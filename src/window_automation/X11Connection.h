#pragma once
// The window-automation library's own connection to the X server, named by DISPLAY.
//
// X11 windows stand for window handles: a handle is a window id, and anything below 1 is no
// window. The connection is opened on first use and kept for the life of the process; it is
// separate from the toolkit's own connection, so requests made here are flushed with sync()
// before other clients can rely on them.
#include <QtGlobal>

// Xlib's header defines macros that clash with Qt's names; sources include it after Qt's.
typedef struct _XDisplay Display;

namespace ffill {

using WindowHandle = qint64;

// The connection, or nullptr when no X server can be reached (every member then fails softly).
Display* automationDisplay();
unsigned long rootWindow();
// The atom of that name, interned once.
unsigned long x11Atom(const char* name);

// Catches the X errors of the automation connection while it lives, so that a handle that
// names no window (or one that vanished) makes a request fail instead of ending the process.
// Errors of other connections go to the handler that was installed before.
class X11ErrorTrap {
public:
    X11ErrorTrap();
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request so far; true when one of them failed
    // since the trap was set (or since the last call).
    bool failed();
};

} // namespace ffill
