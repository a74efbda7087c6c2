#include "window_automation/X11Connection.h"

#include <QByteArray>
#include <QHash>

#include <X11/Xlib.h>

namespace ffill {
namespace {

Display* display = nullptr;
int trapDepth = 0;
bool trappedError = false;
XErrorHandler outerHandler = nullptr;

int trapHandler(Display* source, XErrorEvent* event)
{
    if (source == display) {
        trappedError = true;
        return 0;
    }
    return outerHandler ? outerHandler(source, event) : 0;
}

} // namespace

Display* automationDisplay()
{
    if (!display)
        display = XOpenDisplay(nullptr);
    return display;
}

unsigned long rootWindow()
{
    Display* d = automationDisplay();
    return d ? DefaultRootWindow(d) : None;
}

unsigned long x11Atom(const char* name)
{
    static QHash<QByteArray, Atom> atoms;
    Display* d = automationDisplay();
    if (!d)
        return None;
    const QByteArray key(name);
    auto found = atoms.constFind(key);
    if (found != atoms.constEnd())
        return found.value();
    const Atom atom = XInternAtom(d, name, False);
    atoms.insert(key, atom);
    return atom;
}

X11ErrorTrap::X11ErrorTrap()
{
    if (Display* d = automationDisplay())
        XSync(d, False); // errors of earlier requests are not this trap's
    if (trapDepth++ == 0) {
        trappedError = false;
        outerHandler = XSetErrorHandler(trapHandler);
    }
}

X11ErrorTrap::~X11ErrorTrap()
{
    if (Display* d = automationDisplay())
        XSync(d, False);
    if (--trapDepth == 0) {
        XSetErrorHandler(outerHandler);
        outerHandler = nullptr;
    }
}

bool X11ErrorTrap::failed()
{
    if (Display* d = automationDisplay())
        XSync(d, False);
    const bool result = trappedError;
    trappedError = false;
    return result;
}

} // namespace ffill
