// Time from process start to the first map of orlena's panel (the top-level window titled
// "Korvel Velmo"; other windows of its own may map before it), and to the first map of any
// top-level window of a bare frameless window program started the same way in the same run;
// also orlena's memory at idle, and the time from a click on the panel's tools zone to the
// settings window's first map (the click is made by xdotool, whose own start counts in).
// Usage: startup_bench <orlena> <bare_window> [runs]   (needs DISPLAY, no window manager)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

pid_t spawn(const char *program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

std::string windowTitle(Display *dpy, Window w)
{
    static const Atom names[] = {XInternAtom(dpy, "_NET_WM_NAME", False), XA_WM_NAME};
    for (Atom name : names) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(dpy, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &left, &data) ==
                Success &&
            data) {
            std::string title(reinterpret_cast<char *>(data), format == 8 ? count : 0);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

struct Maps {
    double first = -1;  // ms from fork to the first MapNotify of a new child of the root window
    double titled = -1;  // ... of one titled as asked (the first one when no title is asked for)
    double cpu = -1;  // ms of CPU (user + system, all threads) the program had used by then
};

double cpuMs(pid_t pid)
{
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits for the maps (at most 20 s, or until the program ends).
Maps timeToFirstMap(Display *dpy, const char *program, const char *title, pid_t *out)
{
    XSync(dpy, True);  // drop older events
    const auto start = Clock::now();
    const pid_t pid = spawn(program);
    *out = pid;
    Maps maps;
    while (maps.titled < 0 && Clock::now() - start < std::chrono::seconds(20)) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            if (poll(&fd, 1, 50) == 0 && waitpid(pid, nullptr, WNOHANG) != 0)
                break;
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != MapNotify || ev.xmap.override_redirect)
            continue;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (maps.first < 0)
            maps.first = ms;
        if (!title || windowTitle(dpy, ev.xmap.window) == title) {
            maps.titled = ms;
            maps.cpu = cpuMs(pid);
        }
    }
    return maps;
}

// Waits for the first map of a top-level window titled `title` (at most 10 s); ms, or -1.
double waitForMap(Display *dpy, const char *title, Clock::time_point start)
{
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && !ev.xmap.override_redirect && windowTitle(dpy, ev.xmap.window) == title)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1;
}

// Clicks the first skin's tools zone (twips 6105..6855 x 435..585 of the panel) and times the
// settings window's first map.
double settingsWindowOpens(Display *dpy)
{
    Window panel = 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n);
    for (unsigned int i = 0; i < n && !panel; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
            windowTitle(dpy, children[i]) == "Korvel Velmo")
            panel = children[i];
    }
    if (children)
        XFree(children);
    XWindowAttributes a;
    if (!panel || !XGetWindowAttributes(dpy, panel, &a))
        return -1;
    const int x = a.x + (6105 + 6855) / 2 / 15, y = a.y + (435 + 585) / 2 / 15;
    const std::string move = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    if (std::system(move.c_str()) != 0)
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XSync(dpy, True);
    // Not waited for: xdotool lingers after its click, while the window may already be up.
    const auto start = Clock::now();
    const pid_t click = fork();
    if (click == 0) {
        execlp("xdotool", "xdotool", "click", "1", static_cast<char *>(nullptr));
        _exit(127);
    }
    const double ms = waitForMap(dpy, "设置窗口", start);
    waitpid(click, nullptr, 0);
    return ms;
}

void end(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

long statusKiB(pid_t pid, const std::string &field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <orlena> <bare_window> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    // A window may be gone by the time its title is asked for.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });

    std::vector<double> ours, oursFirst, oursCpu, bare, bareCpu, settings;
    long idleRss = 0, idlePeak = 0;
    for (int i = 0; i < runs; ++i) {
        pid_t pid = 0;
        const Maps bareMaps = timeToFirstMap(dpy, argv[2], nullptr, &pid);
        bare.push_back(bareMaps.titled);
        bareCpu.push_back(bareMaps.cpu);
        end(pid);
        const Maps maps = timeToFirstMap(dpy, argv[1], "Korvel Velmo", &pid);
        ours.push_back(maps.titled);
        oursFirst.push_back(maps.first);
        oursCpu.push_back(maps.cpu);
        if (i == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            idleRss = statusKiB(pid, "VmRSS");
            idlePeak = statusKiB(pid, "VmHWM");
        } else {
            std::this_thread::sleep_for(std::chrono::seconds(1));  // past the start-up's own work
        }
        settings.push_back(settingsWindowOpens(dpy));
        end(pid);
    }
    if (*std::min_element(ours.begin(), ours.end()) < 0 || *std::min_element(bare.begin(), bare.end()) < 0) {
        std::printf("start to panel shown: a run showed no window in 20 s\n");
        return 1;
    }
    const double o = median(ours), b = median(bare);
    std::printf("start to panel shown: orlena %.1f ms (first window of its own %.1f ms), bare window %.1f ms, medians "
                "of %d; ratio %.2fx (target <= 1.5x, goal 1.2x)\n",
                o, median(oursFirst), b, runs, o / b);
    // Less swayed by other work on the machine than the wall time above.
    const double oc = median(oursCpu), bc = median(bareCpu);
    std::printf("cpu used by then: orlena %.1f ms, bare window %.1f ms, ratio %.2fx\n", oc, bc, oc / bc);
    std::printf("memory at idle: RSS %.1f MiB, peak %.1f MiB (target <= 40 MiB)\n", idleRss / 1024.0, idlePeak / 1024.0);
    if (*std::min_element(settings.begin(), settings.end()) < 0)
        std::printf("settings window: a click on the tools zone showed no settings window in 10 s\n");
    else
        std::printf("settings window from the click on the tools zone to its first map: %.1f ms, median of %d "
                    "(target <= 100 ms)\n",
                    median(settings), runs);
    XCloseDisplay(dpy);
    return 0;
}
