#pragma once
// Drives a window of another program from outside: finds a top-level window by its title,
// moves, sizes, stacks, shows and hides it, reports its process, finds its child windows by
// class or text, reads and sets their text, clicks them, closes the window or ends its
// process, and clicks the mouse at a screen point.
//
// Windows are X11 windows (see X11Windows.h): a window's text is its name, its class the class
// part of WM_CLASS. Controls that a toolkit draws inside its window without windows of their
// own cannot be found.
//
// With DebugMe set, members append call records to "DEBUG.txt" in the current folder, and each
// control look-up writes its window list to "controls.txt" there.
#include <QString>
#include <QVariant>

#include <optional>

#include "window_automation/X11Connection.h"

namespace ffill {

class clsWindow {
public:
    // The window every member works on; below 1 means none.
    WindowHandle MainHwnd = 0;
    bool DebugMe = false;

    // --- geometry, in screen pixels (the border included) ---------------------------------
    // A missing argument keeps the current value. 1 when the window was moved, else 0.
    int Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
             std::optional<int> nWidth = std::nullopt, std::optional<int> nHeight = std::nullopt);
    // -1 without a window (or one that cannot be read).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Left(int lngLeft);
    void Top(int lngTop);
    void Width(int lngWidth);
    void Height(int lngHeight);

    // --- stacking and state: 0 without a window -------------------------------------------
    // 1 when the requests were accepted.
    int SetPosFront();  // keep above the others, and raised
    int SetPosBottom(); // no longer kept above, and lowered
    int SetPosNormal(); // no longer kept above
    // 1 when the window was shown (mapped) before the call, else 0.
    int Minimized();
    int Maximized();
    int Hide();
    int Show();
    int Normal();
    // Shows the window, raises it, asks for its activation and gives it the keyboard focus.
    void Focus();

    // --- the process that owns the window ----------------------------------------------------
    int ProcessID() const;            // 0 when unknown
    QString AppPath() const;          // full path of its executable; "" when unknown
    QString AppName() const;          // AppPath after its last "/"
    QString AppCommandLine() const;   // every process with that executable name, one a line

    // --- finding the window by its title ------------------------------------------------------
    // Exact title; intWaitSeconds 0 gives one attempt, n gives 2n attempts half a second apart.
    WindowHandle GetWindowHwndByTitle(const QString& strTitle, int intWaitSeconds = 60);
    // A title that holds strTitle (exact case); intWaitSeconds + 1 passes, each followed by a
    // half-second wait. With checkPid (a number, or a text holding one) only a window of that
    // process counts.
    WindowHandle GetWindowHwndByTitleEx(const QString& strTitle, int intWaitSeconds = 60,
                                        const QVariant& checkPid = QVariant());
    // The same with strTitle as a pattern, case ignored.
    WindowHandle GetWindowHwndByTitleRegExp(const QString& strTitle, int intWaitSeconds = 60,
                                            const QVariant& checkPid = QVariant());

    // --- controls: the intIndex-th window (from 1) of MainHwnd's list whose class or text
    // is the given one (case ignored; by text also one ending in a blank or TAB and it), or,
    // with UseRegExp, matches it as a pattern. The window itself comes first in the list.
    bool SetElementTextByClassName(const QString& strClassName, const QString& strNewText, int intIndex = 1,
                                   bool UseRegExp = false);
    QString GetElementTextByClassName(const QString& strClassName, int intIndex = 1, bool UseRegExp = false);
    QString GetElementTextByText(const QString& strText, int intIndex = 1, bool UseRegExp = false);
    WindowHandle GetElementHwndByClassName(const QString& strClassName, int intIndex = 1, bool UseRegExp = false);
    WindowHandle GetElementHwndByText(const QString& strText, int intIndex = 1, bool UseRegExp = false);
    bool SetElementTextByText(const QString& strText, const QString& strNewText, int intIndex = 1,
                              bool UseRegExp = false);

    void Caption(const QString& strNewText);
    QString Caption() const;

    // A left click in the middle of the control: 1 when it was sent, 0 when no control was
    // found or the point would reach another window (the control hidden or covered).
    int ClickElementByClassName(const QString& strClassName, int intIndex = 1, bool UseRegExp = false);
    int ClickElementByText(const QString& strText, int intIndex = 1, bool UseRegExp = false);

    // Asks the window to close (WM_DELETE_WINDOW), or destroys it when it does not take part
    // in that protocol. Returns 0.
    int CloseWindow();
    // Ends the window's process at once: 1 when it was ended, else 0.
    int CloseApp();

    void WAIT(int MilliSeconds);
    // Moves the pointer to the screen point and clicks the left button clickTimes times.
    void ClickPoint(int x1, int y1, int clickTimes);

private:
    WindowHandle findWindowByTitle(const QString& strTitle, int intWaitSeconds, const QVariant& checkPid,
                                   bool byPattern);
    WindowHandle findControl(const QString& text, int intIndex, bool UseRegExp, bool byClassName);
    WindowHandle loggedLookUp(const char* member, const char* parameter, const QString& text, int intIndex,
                              bool UseRegExp, bool byClassName);
    int clickControl(WindowHandle control);
    WindowHandle getMatchHwndFromWindow(const QString& Pattern, int intIndex, bool ByField, bool ByClassName);
    int showState(void (*change)(WindowHandle));
    void debugRecord(const QString& record) const;
};

} // namespace ffill
