#pragma once
// What the window-automation library reads from and asks of X11 windows.
//
//  - A window's text is its _NET_WM_NAME (UTF-8) when it has one, else its WM_NAME; its class
//    is the class part of WM_CLASS. X11 has no control ids.
//  - The top-level windows are the root's children, top of the stacking order first; where a
//    window manager put a frame around a client, the client (the window carrying WM_STATE)
//    stands for it.
//  - A window's descendants come depth first, each window's children bottom to top, which is
//    the order they were made in unless they were restacked.
//  - Effects that only a window manager brings about (keep above, minimise, maximise, activate)
//    are asked for with the standard messages to the root window; without a window manager
//    they stay requests.
// Every function takes any handle: one that names no window reads as empty and fails.
#include <QList>
#include <QRect>
#include <QString>

#include <sys/types.h>

#include "window_automation/X11Connection.h"

namespace ffill {

// --- reading --------------------------------------------------------------------------------

bool windowExists(WindowHandle window);
QString windowText(WindowHandle window);
QString windowClass(WindowHandle window);
QList<WindowHandle> topLevelWindows();
// Every descendant of the window, depth first.
QList<WindowHandle> descendantWindows(WindowHandle window);
// The window's rectangle on the screen, its border included; empty when it cannot be read.
QRect windowRect(WindowHandle window);
// Whether the window itself is mapped (its ancestors may still hide it).
bool windowMapped(WindowHandle window);
// Whether the window can be seen: it and all its ancestors are mapped.
bool windowViewable(WindowHandle window);
// The id of the process that made the window: asked of the server, else the _NET_WM_PID of
// the window or of its nearest ancestor that has one; 0 when unknown.
pid_t windowProcessId(WindowHandle window);
// Whether the window declares itself a dialog (_NET_WM_WINDOW_TYPE_DIALOG).
bool windowIsDialog(WindowHandle window);
// The window that has the keyboard focus; 0 when none does (or the focus follows the pointer).
WindowHandle focusWindow();

// --- requests (true when the server accepted them) ------------------------------------------

bool setWindowText(WindowHandle window, const QString& text);
// Moves and sizes the window so that windowRect() reads the given rectangle.
bool setWindowRect(WindowHandle window, const QRect& rect);
bool raiseWindow(WindowHandle window);
bool lowerWindow(WindowHandle window);
bool mapWindow(WindowHandle window);
bool unmapWindow(WindowHandle window);

enum class WmStateChange { Remove = 0, Add = 1 };
// _NET_WM_STATE request for one or two state names ("_NET_WM_STATE_ABOVE", ...).
bool requestWmState(WindowHandle window, WmStateChange change, const char* state,
                    const char* secondState = nullptr);
bool requestIconic(WindowHandle window);
bool requestActivation(WindowHandle window);
bool setInputFocus(WindowHandle window);
// A key press and release (an X keysym, no modifiers) sent to the window itself, whatever
// window has the keyboard focus.
bool sendKeyToWindow(WindowHandle window, unsigned long keysym);
// WM_DELETE_WINDOW when the window takes part in that protocol, else the window is destroyed.
bool closeWindow(WindowHandle window);

// --- pointer ---------------------------------------------------------------------------------

QPoint pointerPosition();
bool movePointer(const QPoint& screenPoint);
bool clickLeftButton();
// Whether a click at the screen point reaches the window (it or one of its descendants is the
// topmost window there).
bool pointReachesWindow(const QPoint& screenPoint, WindowHandle window);

} // namespace ffill
