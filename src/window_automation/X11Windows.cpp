#include "window_automation/X11Windows.h"

#include <QByteArray>
#include <QStringDecoder>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

#include <climits>

namespace ffill {
namespace {

Window toWindow(WindowHandle handle)
{
    return handle > 0 && handle <= WindowHandle(0xFFFFFFFF) ? Window(handle) : None;
}

struct Property {
    Atom type = None;
    int format = 0;
    QByteArray bytes;          // format 8
    QList<unsigned long> items; // format 32
};

Property readProperty(Window window, Atom name)
{
    Property result;
    Display* d = automationDisplay();
    if (!d || window == None)
        return result;
    X11ErrorTrap trap;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(d, window, name, 0, LONG_MAX / 4, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data);
    if (status == Success && !trap.failed() && type != None) {
        result.type = type;
        result.format = format;
        if (format == 8) {
            result.bytes = QByteArray(reinterpret_cast<const char*>(data), int(count));
        } else if (format == 32) {
            // Xlib hands 32-bit items over as longs.
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                result.items << values[i];
        }
    }
    if (data)
        XFree(data);
    return result;
}

bool hasProperty(Window window, Atom name)
{
    return readProperty(window, name).type != None;
}

// STRING is Latin-1 by the rules, but many programs put UTF-8 there.
QString decodeString(const QByteArray& bytes, bool declaredUtf8)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (declaredUtf8 || !utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString decodeCompoundText(const QByteArray& bytes)
{
    Display* d = automationDisplay();
    XTextProperty property;
    property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    property.encoding = x11Atom("COMPOUND_TEXT");
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(d, &property, &list, &count) < Success || !list)
        return QString::fromLatin1(bytes);
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::fromUtf8(list[i]);
    XFreeStringList(list);
    return parts.join(QChar(0));
}

QList<Window> childrenOf(Window window)
{
    QList<Window> children;
    Display* d = automationDisplay();
    if (!d || window == None)
        return children;
    X11ErrorTrap trap;
    Window root = None;
    Window parent = None;
    Window* list = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, window, &root, &parent, &list, &count) && !trap.failed()) {
        for (unsigned int i = 0; i < count; ++i)
            children << list[i];
    }
    if (list)
        XFree(list);
    return children;
}

Window parentOf(Window window)
{
    Display* d = automationDisplay();
    if (!d || window == None)
        return None;
    X11ErrorTrap trap;
    Window root = None;
    Window parent = None;
    Window* list = nullptr;
    unsigned int count = 0;
    const bool ok = XQueryTree(d, window, &root, &parent, &list, &count) && !trap.failed();
    if (list)
        XFree(list);
    return ok ? parent : None;
}

bool attributesOf(Window window, XWindowAttributes& attributes)
{
    Display* d = automationDisplay();
    if (!d || window == None)
        return false;
    X11ErrorTrap trap;
    return XGetWindowAttributes(d, window, &attributes) && !trap.failed();
}

bool hasWmState(Window window)
{
    return hasProperty(window, x11Atom("WM_STATE"));
}

// The client window a window manager's frame holds, or the window itself.
Window clientWindow(Window topLevel)
{
    if (hasWmState(topLevel))
        return topLevel;
    QList<Window> level = childrenOf(topLevel);
    for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
        QList<Window> next;
        for (Window w : level) {
            if (hasWmState(w))
                return w;
            next << childrenOf(w);
        }
        level = next;
    }
    return topLevel;
}

// A window the window manager deals with rather than its parent: a root child or a client.
bool isTopLevel(Window window)
{
    return parentOf(window) == rootWindow() || hasWmState(window);
}

void appendDescendants(Window window, QList<WindowHandle>& out)
{
    for (Window child : childrenOf(window)) {
        out << WindowHandle(child);
        appendDescendants(child, out);
    }
}

bool sendToRoot(Window window, const char* messageType, const long (&data)[5])
{
    Display* d = automationDisplay();
    if (!d || window == None)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x11Atom(messageType);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    X11ErrorTrap trap;
    const Status sent = XSendEvent(d, rootWindow(), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return sent && !trap.failed();
}

template <typename Request>
bool request(WindowHandle handle, Request&& call)
{
    Display* d = automationDisplay();
    const Window window = toWindow(handle);
    if (!d || window == None)
        return false;
    X11ErrorTrap trap;
    call(d, window);
    return !trap.failed();
}

bool xtestAvailable()
{
    static int available = -1;
    if (available < 0) {
        Display* d = automationDisplay();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        available = d && XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor) ? 1 : 0;
    }
    return available == 1;
}

bool xresAvailable()
{
    static int available = -1;
    if (available < 0) {
        Display* d = automationDisplay();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        available = 0;
        // Process ids came with version 1.2 of the extension.
        if (d && XResQueryExtension(d, &eventBase, &errorBase)
            && XResQueryVersion(d, &major, &minor) && (major > 1 || (major == 1 && minor >= 2)))
            available = 1;
    }
    return available == 1;
}

pid_t pidFromServer(Window window)
{
    Display* d = automationDisplay();
    if (!d || !xresAvailable())
        return 0;
    XResClientIdSpec spec;
    spec.client = window;
    spec.mask = XRES_CLIENT_ID_PID_MASK;
    long count = 0;
    XResClientIdValue* values = nullptr;
    pid_t pid = 0;
    X11ErrorTrap trap;
    if (XResQueryClientIds(d, 1, &spec, &count, &values) == Success && !trap.failed()) {
        for (long i = 0; i < count && pid <= 0; ++i)
            pid = XResGetClientPid(&values[i]);
    }
    if (values)
        XResClientIdsDestroy(count, values);
    return pid > 0 ? pid : 0;
}

} // namespace

// --- reading --------------------------------------------------------------------------------

bool windowExists(WindowHandle window)
{
    XWindowAttributes attributes;
    return attributesOf(toWindow(window), attributes);
}

QString windowText(WindowHandle handle)
{
    const Window window = toWindow(handle);
    const Atom utf8 = x11Atom("UTF8_STRING");
    const Property netName = readProperty(window, x11Atom("_NET_WM_NAME"));
    if (netName.type == utf8 && netName.format == 8)
        return QString::fromUtf8(netName.bytes);
    const Property name = readProperty(window, XA_WM_NAME);
    if (name.format != 8)
        return QString();
    if (name.type == x11Atom("COMPOUND_TEXT"))
        return decodeCompoundText(name.bytes);
    return decodeString(name.bytes, name.type == utf8);
}

QString windowClass(WindowHandle handle)
{
    // WM_CLASS holds the instance name and the class name, each ended by a NUL.
    const Property hint = readProperty(toWindow(handle), XA_WM_CLASS);
    if (hint.format != 8)
        return QString();
    const int start = hint.bytes.indexOf('\0');
    if (start < 0)
        return QString();
    QByteArray className = hint.bytes.mid(start + 1);
    const int end = className.indexOf('\0');
    if (end >= 0)
        className.truncate(end);
    return decodeString(className, false);
}

QList<WindowHandle> topLevelWindows()
{
    QList<WindowHandle> result;
    const QList<Window> children = childrenOf(rootWindow());
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const WindowHandle client = WindowHandle(clientWindow(*it));
        if (!result.contains(client))
            result << client;
    }
    return result;
}

QList<WindowHandle> descendantWindows(WindowHandle window)
{
    QList<WindowHandle> result;
    if (toWindow(window) != None)
        appendDescendants(toWindow(window), result);
    return result;
}

QRect windowRect(WindowHandle handle)
{
    const Window window = toWindow(handle);
    XWindowAttributes attributes;
    if (!attributesOf(window, attributes))
        return QRect();
    Display* d = automationDisplay();
    X11ErrorTrap trap;
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(d, window, rootWindow(), 0, 0, &x, &y, &child) || trap.failed())
        return QRect();
    const int border = attributes.border_width;
    return QRect(x - border, y - border, attributes.width + 2 * border, attributes.height + 2 * border);
}

bool windowMapped(WindowHandle window)
{
    XWindowAttributes attributes;
    return attributesOf(toWindow(window), attributes) && attributes.map_state != IsUnmapped;
}

bool windowViewable(WindowHandle window)
{
    XWindowAttributes attributes;
    return attributesOf(toWindow(window), attributes) && attributes.map_state == IsViewable;
}

pid_t windowProcessId(WindowHandle handle)
{
    Window window = toWindow(handle);
    if (window == None || !windowExists(handle))
        return 0;
    if (const pid_t pid = pidFromServer(window))
        return pid;
    const Atom netPid = x11Atom("_NET_WM_PID");
    while (window != None && window != rootWindow()) {
        const Property pid = readProperty(window, netPid);
        if (pid.format == 32 && !pid.items.isEmpty())
            return pid_t(pid.items.first());
        window = parentOf(window);
    }
    return 0;
}

bool windowIsDialog(WindowHandle handle)
{
    const Property types = readProperty(toWindow(handle), x11Atom("_NET_WM_WINDOW_TYPE"));
    return types.format == 32 && types.items.contains(x11Atom("_NET_WM_WINDOW_TYPE_DIALOG"));
}

WindowHandle focusWindow()
{
    Display* d = automationDisplay();
    if (!d)
        return 0;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(d, &focus, &revertTo);
    return focus == None || focus == PointerRoot ? 0 : WindowHandle(focus);
}

// --- requests --------------------------------------------------------------------------------

bool setWindowText(WindowHandle handle, const QString& text)
{
    return request(handle, [&](Display* d, Window window) {
        // Old programs read WM_NAME as Latin-1 text; it holds UTF-8 only when it must.
        bool latin1 = true;
        for (const QChar c : text)
            latin1 = latin1 && c.unicode() < 0x100;
        const QByteArray utf8 = text.toUtf8();
        const QByteArray name = latin1 ? text.toLatin1() : utf8;
        XChangeProperty(d, window, XA_WM_NAME, latin1 ? XA_STRING : x11Atom("UTF8_STRING"), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(name.constData()),
                        name.size());
        XChangeProperty(d, window, x11Atom("_NET_WM_NAME"), x11Atom("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size());
    });
}

bool setWindowRect(WindowHandle handle, const QRect& rect)
{
    const Window window = toWindow(handle);
    XWindowAttributes attributes;
    if (!attributesOf(window, attributes))
        return false;
    // A top-level window is placed in screen coordinates (a window manager takes the request
    // so); a child window relative to its parent.
    int x = rect.x();
    int y = rect.y();
    const Window parent = parentOf(window);
    if (parent != None && parent != rootWindow() && !hasWmState(window)) {
        Window child = None;
        X11ErrorTrap trap;
        if (!XTranslateCoordinates(automationDisplay(), rootWindow(), parent, rect.x(), rect.y(), &x, &y,
                                   &child)
            || trap.failed())
            return false;
    }
    const int border = attributes.border_width;
    const unsigned width = unsigned(qMax(1, rect.width() - 2 * border));
    const unsigned height = unsigned(qMax(1, rect.height() - 2 * border));
    return request(handle, [&](Display* d, Window w) { XMoveResizeWindow(d, w, x, y, width, height); });
}

bool raiseWindow(WindowHandle handle)
{
    return request(handle, [](Display* d, Window w) { XRaiseWindow(d, w); });
}

bool lowerWindow(WindowHandle handle)
{
    return request(handle, [](Display* d, Window w) { XLowerWindow(d, w); });
}

bool mapWindow(WindowHandle handle)
{
    return request(handle, [](Display* d, Window w) { XMapWindow(d, w); });
}

bool unmapWindow(WindowHandle handle)
{
    // A top-level window is withdrawn, so that a window manager lets go of it too.
    const bool topLevel = isTopLevel(toWindow(handle));
    return request(handle, [topLevel](Display* d, Window w) {
        if (topLevel)
            XWithdrawWindow(d, w, DefaultScreen(d));
        else
            XUnmapWindow(d, w);
    });
}

bool requestWmState(WindowHandle handle, WmStateChange change, const char* state, const char* secondState)
{
    const long data[5] = {long(change), long(x11Atom(state)), secondState ? long(x11Atom(secondState)) : 0L,
                          1L /* a normal application asks */, 0L};
    return sendToRoot(toWindow(handle), "_NET_WM_STATE", data);
}

bool requestIconic(WindowHandle handle)
{
    bool sent = false;
    const bool accepted = request(handle, [&](Display* d, Window w) {
        sent = XIconifyWindow(d, w, DefaultScreen(d)) != 0;
    });
    return accepted && sent;
}

bool requestActivation(WindowHandle handle)
{
    const long data[5] = {2L /* asked for by a tool on the user's behalf */, long(CurrentTime), 0L, 0L, 0L};
    return sendToRoot(toWindow(handle), "_NET_ACTIVE_WINDOW", data);
}

bool setInputFocus(WindowHandle handle)
{
    if (!windowViewable(handle))
        return false;
    return request(handle, [](Display* d, Window w) { XSetInputFocus(d, w, RevertToParent, CurrentTime); });
}

bool sendKeyToWindow(WindowHandle handle, unsigned long keysym)
{
    Display* d = automationDisplay();
    const KeyCode code = d ? XKeysymToKeycode(d, KeySym(keysym)) : 0;
    if (code == 0)
        return false;
    return request(handle, [&](Display* display, Window w) {
        XKeyEvent key = {};
        key.display = display;
        key.window = w;
        key.root = rootWindow();
        key.subwindow = None;
        key.time = CurrentTime;
        key.x = key.y = key.x_root = key.y_root = 1;
        key.state = 0;
        key.keycode = code;
        key.same_screen = True;
        XEvent event = {};
        key.type = KeyPress;
        event.xkey = key;
        XSendEvent(display, w, False, KeyPressMask, &event);
        key.type = KeyRelease;
        event.xkey = key;
        XSendEvent(display, w, False, KeyReleaseMask, &event);
    });
}

bool closeWindow(WindowHandle handle)
{
    const Window window = toWindow(handle);
    const Atom deleteWindow = x11Atom("WM_DELETE_WINDOW");
    const Property protocols = readProperty(window, x11Atom("WM_PROTOCOLS"));
    if (!protocols.items.contains(deleteWindow))
        return request(handle, [](Display* d, Window w) { XDestroyWindow(d, w); });
    return request(handle, [&](Display* d, Window w) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = x11Atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = long(CurrentTime);
        XSendEvent(d, w, False, NoEventMask, &event);
    });
}

// --- pointer ---------------------------------------------------------------------------------

QPoint pointerPosition()
{
    Display* d = automationDisplay();
    if (!d)
        return QPoint();
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(d, rootWindow(), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return QPoint(rootX, rootY);
}

bool movePointer(const QPoint& screenPoint)
{
    Display* d = automationDisplay();
    if (!d || !xtestAvailable())
        return false;
    const bool sent = XTestFakeMotionEvent(d, -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    XSync(d, False);
    return sent;
}

bool clickLeftButton()
{
    Display* d = automationDisplay();
    if (!d || !xtestAvailable())
        return false;
    const bool sent = XTestFakeButtonEvent(d, 1, True, CurrentTime) && XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return sent;
}

bool pointReachesWindow(const QPoint& screenPoint, WindowHandle handle)
{
    Display* d = automationDisplay();
    const Window target = toWindow(handle);
    if (!d || target == None)
        return false;
    X11ErrorTrap trap;
    Window current = rootWindow();
    while (current != None) {
        if (current == target)
            return true;
        int x = 0, y = 0;
        Window child = None;
        if (!XTranslateCoordinates(d, rootWindow(), current, screenPoint.x(), screenPoint.y(), &x, &y, &child))
            return false;
        current = child;
    }
    return false;
}

} // namespace ffill
