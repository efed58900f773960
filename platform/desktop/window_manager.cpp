#include "platform/desktop/window_manager.h"

#include "platform/desktop/x11_display.h"
#include "platform/desktop/x11_error_trap.h"

#include <QGuiApplication>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace korvel {

namespace {

// The window named by the property, or 0.
Window windowProperty(Display *d, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    Window result = 0;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        result = *reinterpret_cast<Window *>(data);
    if (data)
        XFree(data);
    return result;
}

}  // namespace

bool windowManagerRunning()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    X11Display display;
    if (!display)
        return true;
    Display *d = display.get();
    X11ErrorTrap trap(d);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = windowProperty(d, DefaultRootWindow(d), check);
    // A window manager that died leaves the property behind; its check window then no longer
    // names itself.
    return child != 0 && windowProperty(d, child, check) == child;
}

}  // namespace korvel
