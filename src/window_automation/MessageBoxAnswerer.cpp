#include "window_automation/MessageBoxAnswerer.h"

#include <X11/keysym.h>

#include "window_automation/X11Windows.h"

namespace ffill {
namespace {

// How long a pressed box is left alone: its program takes the key and closes it well within this.
constexpr qint64 kRepressMs = 500;

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(pid_t owner, const QString& title) : owner_(owner), title_(title) {}

QList<WindowHandle> MessageBoxAnswerer::openBoxes() const
{
    QList<WindowHandle> boxes;
    if (owner_ <= 0)
        return boxes;
    for (WindowHandle window : topLevelWindows()) {
        if (windowViewable(window) && windowIsDialog(window) && windowText(window) == title_
            && windowProcessId(window) == owner_)
            boxes << window;
    }
    return boxes;
}

int MessageBoxAnswerer::answerOpenBoxes()
{
    const QList<WindowHandle> boxes = openBoxes();
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        if (!boxes.contains(it.key()))
            it = pressed_.erase(it);
        else
            ++it;
    }
    int answered = 0;
    for (WindowHandle box : boxes) {
        const auto earlier = pressed_.constFind(box);
        if (earlier != pressed_.constEnd() && earlier->elapsed() < kRepressMs)
            continue;
        // A key sent to the box reaches the window of the owner that has the focus; one the box
        // blocks would drop it.
        const WindowHandle focus = focusWindow();
        if (focus != box && focus > 0 && windowProcessId(focus) == owner_) {
            setInputFocus(box);
            continue;
        }
        if (sendKeyToWindow(box, XK_Return)) {
            pressed_[box].start();
            ++answered;
        }
    }
    return answered;
}

} // namespace ffill
