#pragma once
// What a running program holds, read from /proc and the X server without disturbing it.
#include <string>
#include <sys/types.h>
#include <vector>

// Xlib itself stays out of the header: its macros clash with Qt's.
typedef struct _XDisplay Display;

namespace longrun {

struct ProcessFigures {
    long rssKib = -1;  // VmRSS
    int threads = -1;  // Threads
    int fds = -1;      // entries of /proc/PID/fd
};

// -1 in a field that could not be read (the process went away).
ProcessFigures readProcessFigures(pid_t pid);

struct TopLevelWindow {
    unsigned long id = 0;  // the X window
    std::string title;
    int width = 0;
    int height = 0;
};

// The program's top-level windows that are mapped and viewable now (by _NET_WM_PID), largest first.
std::vector<TopLevelWindow> viewableWindows(Display *dpy, pid_t pid);

}  // namespace longrun
