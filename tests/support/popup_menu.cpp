/*
 * Polls the X server until a viewable override-redirect window that is no tooltip lies at the
 * pointer, then polls again until that window's area shows a painted picture. Both polls share one
 * display connection, closed at the end. Each poll gets the full timeout, so a call can last about
 * twice timeoutMs.
 */
#include "tests/support/popup_menu.h"

#include "tests/support/wait_until.h"
#include "tests/support/x11_screen.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace korvel::test {

namespace {

bool isToolTip(Display *dpy, Window w)
{
    const Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    const Atom tip = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    // The length counts 32-bit units, so at most 16 atoms are read. Xlib returns format 32 items
    // as longs, which is why the bytes can be read as Atom.
    if (XGetWindowProperty(dpy, w, type, 0, 16, False, XA_ATOM, &actual, &format, &count, &after, &data) == Success &&
        data) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == tip;
        XFree(data);
    }
    return found;
}

}  // namespace

QRect waitForPopupMenu(int timeoutMs)
{
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return {};
    const Window root = DefaultRootWindow(dpy);
    QRect found;
    pollUntil([&] {
        Window rootRet, parent, *children = nullptr;
        unsigned int n = 0;
        int px = 0, py = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(dpy, root, &rootRet, &parent, &px, &py, &wx, &wy, &mask);
        const QPoint pointer(px, py);
        XQueryTree(dpy, root, &rootRet, &parent, &children, &n);
        // Children come in stacking order from the bottom up, and the first match ends the loop.
        for (unsigned int i = 0; i < n && found.isEmpty(); ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable || !a.override_redirect)
                continue;
            const QRect r(a.x, a.y, a.width, a.height);
            // The margin accepts a menu opening beside the pointer: with its left edge at x = 101,
            // a pointer at x = 99 still counts.
            if (r.adjusted(-2, -2, 2, 2).contains(pointer) && !isToolTip(dpy, children[i]))
                found = r;
        }
        if (children)
            XFree(children);
        return !found.isEmpty();
    }, timeoutMs);
    // Mapped is not yet painted: wait for its items, which a person reads before choosing one.
    if (!found.isEmpty() && !pollUntil([&] { return showsPicture(dpy, found); }, timeoutMs))
        found = {};
    XCloseDisplay(dpy);
    return found;
}


}  // namespace korvel::test
