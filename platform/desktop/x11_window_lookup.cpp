/*
 * Finds a window by walking the window tree of each screen from its root and comparing titles
 * exactly. The public function opens the connection, sets the error trap, interns the atoms once
 * and hands them down to the recursive search. That search tries a window's own title first and
 * goes below it only while it is not a client and the depth limit allows. A window that vanishes
 * midway simply reads as having no title, because the trap absorbs the X error.
 */
#include "platform/desktop/x11_window_lookup.h"

#include "platform/desktop/x11_display.h"
#include "platform/desktop/x11_error_trap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace korvel {

namespace {

// Root -> window-manager frame -> (sometimes an inner frame) -> client.
constexpr int kMaxDepth = 3;

struct Atoms {
    Atom netWmName;
    Atom utf8String;
    Atom wmState;
};

// A text property in the encodings window titles come in; null when absent or unreadable.
QString textProperty(Display *dpy, Window w, Atom property, const Atoms &atoms)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length is counted in 32-bit units, so at most 16384 bytes are read; a longer title comes
    // back cut and will not match.
    if (XGetWindowProperty(dpy, w, property, 0, 4096, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success) {
        return {};
    }
    QString text;
    if (data && format == 8) {
        const auto *bytes = reinterpret_cast<const char *>(data);
        if (type == atoms.utf8String) {
            text = QString::fromUtf8(bytes, qsizetype(count));
        } else if (type == XA_STRING) {
            text = QString::fromLatin1(bytes, qsizetype(count));
        } else {
            // COMPOUND_TEXT and the like: let Xlib convert.
            XTextProperty prop{data, type, format, count};
            char **list = nullptr;
            int n = 0;
            // A positive result counts characters that could not be converted and is still usable;
            // negative values are errors. Only the first string of the list is taken.
            if (Xutf8TextPropertyToTextList(dpy, &prop, &list, &n) >= Success && n > 0 && list)
                text = QString::fromUtf8(list[0]);
            if (list)
                XFreeStringList(list);
        }
    }
    if (data)
        XFree(data);
    return text;
}

// A missing property gives a null string, which Qt treats as equal to an empty one, so `title`
// must not be empty here.
bool hasTitle(Display *dpy, Window w, const QString &title, const Atoms &atoms)
{
    return textProperty(dpy, w, atoms.netWmName, atoms) == title
        || textProperty(dpy, w, XA_WM_NAME, atoms) == title;
}

bool isClientWindow(Display *dpy, Window w, const Atoms &atoms)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // Asking for zero length fetches no data: the type alone tells whether the property exists, as
    // it stays None when absent.
    const bool ok = XGetWindowProperty(dpy, w, atoms.wmState, 0, 0, False, AnyPropertyType, &type,
                                       &format, &count, &after, &data) == Success;
    if (data)
        XFree(data);
    return ok && type != None;
}

Window search(Display *dpy, Window parent, const QString &title, const Atoms &atoms, int depth)
{
    Window root = 0;
    Window parentOut = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    // XQueryTree lists bottom to top; the topmost match wins.
    for (unsigned int i = count; i-- > 0 && !found;) {
        const Window w = children[i];
        // The title is tested before WM_STATE, so a client can match itself, while its inner
        // widgets are not searched.
        if (hasTitle(dpy, w, title, atoms))
            found = w;
        else if (depth < kMaxDepth && !isClientWindow(dpy, w, atoms))
            found = search(dpy, w, title, atoms, depth + 1);
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace

X11Window findTopLevelWindowByTitle(const QString &title)
{
    X11Display display;
    if (!display || title.isEmpty())
        return 0;
    Display *dpy = display.get();
    // Declared after `display`, so it is destroyed first and its final XSync still has an open
    // connection.
    X11ErrorTrap trap(dpy);
    const Atoms atoms{XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False),
                      XInternAtom(dpy, "WM_STATE", False)};
    Window found = 0;
    // Depth 1 stands for the root's direct children; screens are tried in order and the first
    // match ends the loop.
    for (int screen = 0; screen < ScreenCount(dpy) && !found; ++screen)
        found = search(dpy, RootWindow(dpy, screen), title, atoms, 1);
    return found;
}

}  // namespace korvel
