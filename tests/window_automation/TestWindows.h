#pragma once
// Plain X11 windows made by the test on a connection of its own, with known names, classes
// and children, destroyed again when the fixture ends; and what the test reads back from the
// X server about them (properties, map state, stacking, events, requests sent to the root).
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ffill::test {

class TestWindows {
public:
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // A window with that name (WM_NAME) and class (WM_CLASS; none when empty), mapped unless
    // told otherwise. A parent of None makes a top-level window.
    Window make(const QString& name, const QString& className, const QRect& rect, Window parent = None,
                bool mapped = true, unsigned borderWidth = 0);
    // WM_NAME as raw bytes of the given type (STRING, UTF8_STRING).
    void setRawName(Window window, const QByteArray& bytes, const char* type = "STRING");
    void destroy(Window window);
    void sync();

    QString name(Window window);          // WM_NAME as UTF-8 or Latin-1
    QByteArray nameType(Window window);   // the type's atom name
    int mapState(Window window);
    QList<Window> stackingOrder();        // the root's children, bottom to top
    Window inputFocus();
    QPoint pointer();

    // Button presses and releases the window got since the last call (x, y in the window).
    struct Click {
        int type;
        QPoint at;
    };
    QList<Click> clicks(Window window, int expected, int timeoutMs = 2000);
    // Client messages sent to the root window since the last call.
    struct RootMessage {
        Window window;
        QByteArray type;
        long data[5];
    };
    QList<RootMessage> rootMessages();

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    Display* display_ = nullptr;
    QList<Window> made_;
};

} // namespace ffill::test
