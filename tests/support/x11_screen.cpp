/*
 * Reads pixels from the root window and walks the window tree to answer what is visible and where
 * the keyboard focus is. showsPicture uses the caller's connection, which suits repeated polling,
 * while grabScreen and hasKeyboardFocus open and close their own.
 */
#include "tests/support/x11_screen.h"

#include <QSet>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace korvel::test {

bool showsPicture(_XDisplay *dpy, const QRect &area)
{
    constexpr int Enough = 8;
    // Read from the root window, within the screen: a window partly off the screen cannot be read.
    const QRect screen(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    const QRect r = area & screen;
    if (r.isEmpty())
        return false;
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), r.x(), r.y(), unsigned(r.width()), unsigned(r.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    QSet<unsigned long> colours;
    // Samples every second pixel of every second row and stops at the eighth distinct colour, so a
    // richly painted area is decided early and a plain one is scanned to its end.
    for (int y = 0; y < r.height() && colours.size() < Enough; y += 2)
        for (int x = 0; x < r.width() && colours.size() < Enough; x += 2)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return colours.size() >= Enough;
}

QImage grabScreen(const QRect &area)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    QImage out;
    const QRect screen(0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    // Not clipped, unlike in showsPicture: an area reaching past the screen gives a null image, so
    // a returned image has the requested size.
    XImage *image = screen.contains(area) && !area.isEmpty()
        ? XGetImage(dpy, DefaultRootWindow(dpy), area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                    AllPlanes, ZPixmap)
        : nullptr;
    if (image) {
        out = QImage(area.size(), QImage::Format_RGB32);
        // Takes the low 24 bits as 0xRRGGBB, which fits a TrueColor screen with that channel
        // order.
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF));
        XDestroyImage(image);
    }
    XCloseDisplay(dpy);
    return out;
}

bool hasKeyboardFocus(unsigned long window)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    const Window root = DefaultRootWindow(dpy);
    // Up from the focused window to the root's child that holds it.
    bool inside = false;
    // None (0) and PointerRoot are no real windows and cannot be queried. With the focus on a
    // child of `window`, the first pass compares the child and the second its parent, which
    // matches.
    while (focus != 0 && focus != PointerRoot && focus != root && !inside) {
        inside = focus == window;
        Window rootRet = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, focus, &rootRet, &parent, &children, &n))
            break;
        if (children)
            XFree(children);
        focus = parent;
    }
    XCloseDisplay(dpy);
    return inside;
}

}  // namespace korvel::test
