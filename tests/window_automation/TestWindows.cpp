#include "TestWindows.h"

#include <QElapsedTimer>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

namespace ffill::test {

TestWindows::TestWindows()
{
    display_ = XOpenDisplay(nullptr);
    if (display_) {
        XSelectInput(display_, root(), SubstructureNotifyMask);
        sync();
    }
}

TestWindows::~TestWindows()
{
    if (!display_)
        return;
    XCloseDisplay(display_); // the server destroys every window of this connection
}

Window TestWindows::make(const QString& name, const QString& className, const QRect& rect, Window parent,
                         bool mapped, unsigned borderWidth)
{
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
    const Window window = XCreateWindow(display_, parent == None ? root() : parent, rect.x(), rect.y(),
                                        unsigned(rect.width()), unsigned(rect.height()), borderWidth,
                                        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                                        &attributes);
    if (!name.isNull()) {
        bool latin1 = true;
        for (const QChar c : name)
            latin1 = latin1 && c.unicode() < 0x100;
        setRawName(window, latin1 ? name.toLatin1() : name.toUtf8(), latin1 ? "STRING" : "UTF8_STRING");
    }
    if (!className.isEmpty()) {
        QByteArray instance("probe");
        QByteArray klass = className.toUtf8();
        XClassHint hint;
        hint.res_name = instance.data();
        hint.res_class = klass.data();
        XSetClassHint(display_, window, &hint);
    }
    if (mapped)
        XMapWindow(display_, window);
    made_ << window;
    sync();
    return window;
}

void TestWindows::setRawName(Window window, const QByteArray& bytes, const char* type)
{
    XChangeProperty(display_, window, XA_WM_NAME, atom(type), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    sync();
}

void TestWindows::destroy(Window window)
{
    XDestroyWindow(display_, window);
    made_.removeAll(window);
    sync();
}

void TestWindows::sync()
{
    XSync(display_, False);
}

QString TestWindows::name(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window, XA_WM_NAME, 0, 65536, False, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    return type == atom("UTF8_STRING") ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QByteArray TestWindows::nameType(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window, XA_WM_NAME, 0, 0, False, AnyPropertyType, &type, &format, &count, &after,
                       &data);
    if (data)
        XFree(data);
    if (type == None)
        return QByteArray();
    char* text = XGetAtomName(display_, type);
    const QByteArray result(text);
    XFree(text);
    return result;
}

int TestWindows::mapState(Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    return attributes.map_state;
}

QList<Window> TestWindows::stackingOrder()
{
    Window rootReturn = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    QList<Window> order;
    if (XQueryTree(display_, root(), &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            order << children[i];
    }
    if (children)
        XFree(children);
    return order;
}

Window TestWindows::inputFocus()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

QPoint TestWindows::pointer()
{
    Window rootReturn = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display_, root(), &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return QPoint(rootX, rootY);
}

QList<TestWindows::Click> TestWindows::clicks(Window window, int expected, int timeoutMs)
{
    QList<Click> found;
    QElapsedTimer clock;
    clock.start();
    while (true) {
        sync();
        XEvent event;
        while (XCheckWindowEvent(display_, window, ButtonPressMask | ButtonReleaseMask, &event))
            found << Click{event.type, QPoint(event.xbutton.x, event.xbutton.y)};
        const qint64 left = timeoutMs - clock.elapsed();
        if (found.size() >= expected || left <= 0)
            return found;
        pollfd fd = {ConnectionNumber(display_), POLLIN, 0};
        ::poll(&fd, 1, int(qMin<qint64>(left, 50)));
    }
}

QList<TestWindows::RootMessage> TestWindows::rootMessages()
{
    sync();
    QList<RootMessage> messages;
    XEvent event;
    while (XCheckTypedEvent(display_, ClientMessage, &event)) {
        RootMessage message;
        message.window = event.xclient.window;
        char* type = XGetAtomName(display_, event.xclient.message_type);
        message.type = type;
        XFree(type);
        for (int i = 0; i < 5; ++i)
            message.data[i] = event.xclient.data.l[i];
        messages << message;
    }
    // Notifications about other windows are of no interest.
    while (XCheckMaskEvent(display_, SubstructureNotifyMask, &event)) {
    }
    return messages;
}

} // namespace ffill::test
