/*
 * Reads a process's memory, threads and descriptors from /proc, and finds its windows by matching
 * a property on the root window's direct children. A window manager that puts windows inside its
 * own frames would hide them from this search.
 */
#include "process_figures.h"

#include "bench/common/x11_window_title.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace longrun {

namespace {

using korvel::bench::windowTitle;

std::string procPath(pid_t pid, const char *leaf)
{
    return "/proc/" + std::to_string(pid) + "/" + leaf;
}

int countEntries(const std::string &folder)
{
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return -1;
    int n = 0;
    // Skips "." and "..", which readdir lists too; the descriptors themselves have numbers for
    // names.
    while (const dirent *e = readdir(dir))
        if (e->d_name[0] != '.')
            ++n;
    closedir(dir);
    return n;
}

// The 32-bit cardinal a window property holds, or -1.
long cardinalProperty(Display *dpy, Window w, Atom name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, name, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data) {
        // Xlib hands over 32-bit items as longs, which take 8 bytes on 64-bit Linux, hence the
        // cast to long.
        if (format == 32 && count == 1)
            value = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return value;
}


}  // namespace

ProcessFigures readProcessFigures(pid_t pid)
{
    ProcessFigures figures;
    std::ifstream status(procPath(pid, "status"));
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        // From "VmRSS: 5120 kB" the key takes "VmRSS:" and the next read takes 5120, leaving the
        // unit.
        fields >> key;
        if (key == "VmRSS:")
            fields >> figures.rssKib;
        else if (key == "Threads:")
            fields >> figures.threads;
    }
    figures.fds = countEntries(procPath(pid, "fd"));
    return figures;
}

std::vector<TopLevelWindow> viewableWindows(Display *dpy, pid_t pid)
{
    std::vector<TopLevelWindow> found;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count))
        return found;
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        // A window without the property gives -1 and matches no real process. One may also vanish
        // between these calls, so the caller must have installed an X error handler that returns:
        // Xlib's default one ends the program.
        if (cardinalProperty(dpy, children[i], pidAtom) != pid ||
            !XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        found.push_back({children[i], windowTitle(dpy, children[i]), attributes.width, attributes.height});
    }
    if (children)
        XFree(children);
    // Area decides, not the longer side: 300x300 (90000) goes before 800x100 (80000). Equal areas
    // come in no fixed order.
    std::sort(found.begin(), found.end(),
              [](const TopLevelWindow &a, const TopLevelWindow &b) { return a.width * a.height > b.width * b.height; });
    return found;
}

}  // namespace longrun
