// Geometry, stacking and state, process facts, closing and pointer members of clsWindow.
#include "window_automation/clsWindow.h"

#include <QRect>

#include <signal.h>

#include "window_automation/ProcessFacts.h"
#include "window_automation/X11Windows.h"
#include "window_automation/clsWaitableTimer.h"

namespace ffill {
namespace {

QRect rectOf(WindowHandle window)
{
    return window < 1 ? QRect() : windowRect(window);
}

} // namespace

// --- geometry --------------------------------------------------------------------------------

int clsWindow::Move(std::optional<int> x, std::optional<int> y, std::optional<int> nWidth,
                    std::optional<int> nHeight)
{
    const QRect current = rectOf(MainHwnd);
    if (!current.isValid())
        return 0;
    const QRect wanted(x.value_or(current.x()), y.value_or(current.y()), nWidth.value_or(current.width()),
                       nHeight.value_or(current.height()));
    return setWindowRect(MainHwnd, wanted) ? 1 : 0;
}

int clsWindow::Left() const
{
    const QRect rect = rectOf(MainHwnd);
    return rect.isValid() ? rect.x() : -1;
}

int clsWindow::Top() const
{
    const QRect rect = rectOf(MainHwnd);
    return rect.isValid() ? rect.y() : -1;
}

int clsWindow::Width() const
{
    const QRect rect = rectOf(MainHwnd);
    return rect.isValid() ? rect.width() : -1;
}

int clsWindow::Height() const
{
    const QRect rect = rectOf(MainHwnd);
    return rect.isValid() ? rect.height() : -1;
}

void clsWindow::Left(int lngLeft)
{
    Move(lngLeft);
}

void clsWindow::Top(int lngTop)
{
    Move(std::nullopt, lngTop);
}

void clsWindow::Width(int lngWidth)
{
    Move(std::nullopt, std::nullopt, lngWidth);
}

void clsWindow::Height(int lngHeight)
{
    Move(std::nullopt, std::nullopt, std::nullopt, lngHeight);
}

// --- stacking and state ----------------------------------------------------------------------

int clsWindow::SetPosFront()
{
    if (MainHwnd < 1)
        return 0;
    const bool asked = requestWmState(MainHwnd, WmStateChange::Add, "_NET_WM_STATE_ABOVE");
    return asked && raiseWindow(MainHwnd) ? 1 : 0;
}

int clsWindow::SetPosBottom()
{
    if (MainHwnd < 1)
        return 0;
    const bool asked = requestWmState(MainHwnd, WmStateChange::Remove, "_NET_WM_STATE_ABOVE");
    return asked && lowerWindow(MainHwnd) ? 1 : 0;
}

int clsWindow::SetPosNormal()
{
    if (MainHwnd < 1)
        return 0;
    return requestWmState(MainHwnd, WmStateChange::Remove, "_NET_WM_STATE_ABOVE") ? 1 : 0;
}

int clsWindow::showState(void (*change)(WindowHandle))
{
    if (MainHwnd < 1)
        return 0;
    const int wasShown = windowMapped(MainHwnd) ? 1 : 0;
    change(MainHwnd);
    return wasShown;
}

int clsWindow::Minimized()
{
    return showState([](WindowHandle window) { requestIconic(window); });
}

int clsWindow::Maximized()
{
    return showState([](WindowHandle window) {
        mapWindow(window);
        requestWmState(window, WmStateChange::Add, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    });
}

int clsWindow::Hide()
{
    return showState([](WindowHandle window) { unmapWindow(window); });
}

int clsWindow::Show()
{
    return showState([](WindowHandle window) { mapWindow(window); });
}

int clsWindow::Normal()
{
    // Mapping an iconic window brings it back; the maximised state is dropped.
    return showState([](WindowHandle window) {
        mapWindow(window);
        requestWmState(window, WmStateChange::Remove, "_NET_WM_STATE_MAXIMIZED_VERT",
                       "_NET_WM_STATE_MAXIMIZED_HORZ");
    });
}

void clsWindow::Focus()
{
    if (MainHwnd < 1)
        return;
    Normal();
    raiseWindow(MainHwnd);
    requestActivation(MainHwnd);
    setInputFocus(MainHwnd);
}

// --- process facts ---------------------------------------------------------------------------

int clsWindow::ProcessID() const
{
    return MainHwnd < 1 ? 0 : int(windowProcessId(MainHwnd));
}

QString clsWindow::AppPath() const
{
    return MainHwnd < 1 ? QString() : executablePath(pid_t(ProcessID()));
}

QString clsWindow::AppName() const
{
    const QString path = AppPath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString clsWindow::AppCommandLine() const
{
    if (MainHwnd < 1)
        return QString();
    return commandLinesOf(AppName());
}

// --- closing ---------------------------------------------------------------------------------

int clsWindow::CloseWindow()
{
    if (MainHwnd > 0)
        closeWindow(MainHwnd);
    debugRecord(QStringLiteral(" 函数closeWindow执行完毕\r\n关闭窗口，句柄为：") + QString::number(MainHwnd));
    return 0;
}

int clsWindow::CloseApp()
{
    // An unknown process is never signalled: a pid of 0 would name our own process group.
    const pid_t pid = pid_t(ProcessID());
    if (pid <= 0)
        return 0;
    return ::kill(pid, SIGKILL) == 0 ? 1 : 0;
}

// --- waits and the pointer -------------------------------------------------------------------

void clsWindow::WAIT(int MilliSeconds)
{
    clsWaitableTimer timer;
    timer.WAIT(MilliSeconds);
}

void clsWindow::ClickPoint(int x1, int y1, int clickTimes)
{
    movePointer(QPoint(x1, y1));
    for (int i = 0; i < clickTimes; ++i)
        clickLeftButton();
}

int clsWindow::clickControl(WindowHandle control)
{
    if (control < 1 || !windowViewable(control))
        return 0;
    const QPoint centre = windowRect(control).center();
    if (!pointReachesWindow(centre, control))
        return 0;
    // The pointer goes back where it was, as after a click that was only posted.
    const QPoint before = pointerPosition();
    const bool sent = movePointer(centre) && clickLeftButton();
    movePointer(before);
    return sent ? 1 : 0;
}

} // namespace ffill
