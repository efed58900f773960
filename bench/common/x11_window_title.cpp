/*
 * Reads a window's title by trying two properties in turn and returning the first that holds text.
 * A property that is absent or empty just passes the search on to the next.
 */
#include "bench/common/x11_window_title.h"

#include <X11/Xatom.h>

namespace korvel::bench {

std::string windowTitle(Display *dpy, Window w)
{
    const Atom names[] = {XInternAtom(dpy, "_NET_WM_NAME", False), XA_WM_NAME};
    for (Atom name : names) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &left, &data) ==
                Success &&
            data) {
            // Only format 8 counts in bytes; other formats yield an empty title.
            std::string title(reinterpret_cast<char *>(data), format == 8 ? count : 0);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

}  // namespace korvel::bench
