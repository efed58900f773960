// Time from process start to the first picture a program draws into its top-level window with a
// given title (other windows of its own may come before it), and to that window's first map; the
// same for a bare frameless window program started the same way in the same run; also the
// program's memory at idle. The picture counts, not the map: with no compositor a mapped window
// shows nothing of its own until its first drawing reaches the server, and work a program does
// between the two (Qt's accessibility bridge connecting to the session bus, in the bare window)
// would otherwise fall outside one figure and inside the other.
// Usage (needs DISPLAY with the DAMAGE extension, no window manager):
//   startup_bench <orlena> <bare_window> [runs]
//       orlena's panel (titled "Korvel Velmo"), and the time from a click on the panel's tools
//       zone to the settings window's first map (the click is made by xdotool, whose own start
//       counts in).
//   startup_bench --window <title> <bare_window> <runs> <program> [arguments...]
//       any program, to its window titled <title>. Each start gets settings and runtime folders
//       of its own (XDG_CONFIG_HOME, XDG_RUNTIME_DIR): a program that runs once per user then
//       never meets the lock of the start killed before it, nor settings a start left behind.
#include "bench/common/x11_window_title.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using korvel::bench::windowTitle;

// A program to start: its command line, and the folder holding its own settings and runtime
// folders (none: it inherits ours).
struct Command {
    std::vector<std::string> argv;
    std::string home;
};

pid_t spawn(const Command &command)
{
    std::vector<char *> argv;
    for (const std::string &a : command.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!command.home.empty()) {
            setenv("XDG_CONFIG_HOME", (command.home + "/config").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (command.home + "/run").c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// A new folder under `root` with empty config/ and run/ (private, as a runtime folder must be).
std::string freshHome(const std::string &root, int n)
{
    namespace fs = std::filesystem;
    const std::string home = root + "/" + std::to_string(n);
    std::error_code e;
    fs::create_directories(home + "/config", e);
    fs::create_directories(home + "/run", e);
    fs::permissions(home + "/run", fs::perms::owner_all, e);
    return home;
}


struct Maps {
    double first = -1;  // ms from fork to the first MapNotify of a new child of the root window
    double titled = -1;  // ... of one titled as asked (the first one when no title is asked for)
    double picture = -1;  // ms from fork to the first drawing into that titled window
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

int damageEventBase = -1;

// Waits for the first picture in the titled window (at most 20 s, or until the program ends).
// Every new top-level window is watched for drawing from its creation, before anything can draw
// into it; the server frees the watch with the window.
Maps timeToFirstPicture(Display *dpy, const Command &command, const char *title, pid_t *out)
{
    XSync(dpy, True);  // drop older events
    const auto start = Clock::now();
    const pid_t pid = spawn(command);
    *out = pid;
    Maps maps;
    Window titled = 0;
    std::map<Window, double> drawnAt;  // first drawing into each new window, ms
    while (maps.picture < 0 && Clock::now() - start < std::chrono::seconds(20)) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            if (poll(&fd, 1, 50) == 0 && waitpid(pid, nullptr, WNOHANG) != 0)
                break;
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ev.type == CreateNotify && !ev.xcreatewindow.override_redirect) {
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (ev.type == damageEventBase + XDamageNotify) {
            const Window drawn = reinterpret_cast<XDamageNotifyEvent &>(ev).drawable;
            drawnAt.emplace(drawn, ms);
            if (drawn == titled) {
                maps.picture = ms;
                maps.cpu = cpuMs(pid);
            }
        } else if (ev.type == MapNotify && !ev.xmap.override_redirect) {
            if (maps.first < 0)
                maps.first = ms;
            if (!titled && (!title || windowTitle(dpy, ev.xmap.window) == title)) {
                titled = ev.xmap.window;
                maps.titled = ms;
                // Nothing draws into an unmapped window, but the notice may have been read first.
                if (const auto it = drawnAt.find(titled); it != drawnAt.end()) {
                    maps.picture = it->second;
                    maps.cpu = cpuMs(pid);
                }
            }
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

// What one program's starts gave, run by run.
struct Starts {
    std::vector<double> ours, oursMap, oursFirst, oursCpu, bare, bareMap, bareCpu, settings;
    long idleRss = 0, idlePeak = 0;

    bool allShown() const
    {
        return *std::min_element(ours.begin(), ours.end()) >= 0 && *std::min_element(bare.begin(), bare.end()) >= 0;
    }
};

// Starts the bare window and the program by turns, `runs` times each. The program's memory is
// read 3 s after its first start; `afterStart`, when given, runs once the program is up. With
// `homes`, each start of the program gets fresh folders of its own under it.
Starts measure(Display *dpy, const Command &bareWindow, Command program, const char *title, int runs,
               const std::string &homes, double (*afterStart)(Display *))
{
    Starts s;
    for (int i = 0; i < runs; ++i) {
        pid_t pid = 0;
        const Maps bareMaps = timeToFirstPicture(dpy, bareWindow, nullptr, &pid);
        s.bare.push_back(bareMaps.picture);
        s.bareMap.push_back(bareMaps.titled);
        s.bareCpu.push_back(bareMaps.cpu);
        end(pid);
        if (!homes.empty())
            program.home = freshHome(homes, i);
        const Maps maps = timeToFirstPicture(dpy, program, title, &pid);
        s.ours.push_back(maps.picture);
        s.oursMap.push_back(maps.titled);
        s.oursFirst.push_back(maps.first);
        s.oursCpu.push_back(maps.cpu);
        if (i == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            s.idleRss = statusKiB(pid, "VmRSS");
            s.idlePeak = statusKiB(pid, "VmHWM");
        } else if (afterStart) {
            std::this_thread::sleep_for(std::chrono::seconds(1));  // past the start-up's own work
        }
        if (afterStart)
            s.settings.push_back(afterStart(dpy));
        end(pid);
    }
    return s;
}

std::string spread(const std::vector<double> &v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f..%.1f", *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return buf;
}

void printShown(const char *window, const char *name, const Starts &s, const char *target)
{
    const double o = median(s.ours), b = median(s.bare);
    std::printf("start to %s shown (its first picture drawn): %s %.1f ms, bare window %.1f ms, medians of %zu; "
                "ratio %.2fx (%s)\n",
                window, name, o, b, s.ours.size(), o / b, target);
    std::printf("  spread, ms: %s %s, bare window %s\n", name, spread(s.ours).c_str(), spread(s.bare).c_str());
    const double om = median(s.oursMap), bm = median(s.bareMap);
    std::printf("  to its first map: %s %.1f ms (first window of its own %.1f ms), bare window %.1f ms; ratio %.2fx\n",
                name, om, median(s.oursFirst), bm, om / bm);
    // Less swayed by other work on the machine than the wall times above.
    const double oc = median(s.oursCpu), bc = median(s.bareCpu);
    std::printf("cpu used by the first picture: %s %.1f ms, bare window %.1f ms, ratio %.2fx\n", name, oc, bc, oc / bc);
}

int orlenaFigures(Display *dpy, const char *orlena, const char *bareWindow, int runs)
{
    const Starts s = measure(dpy, {{bareWindow}, {}}, {{orlena}, {}}, "Korvel Velmo", runs, {}, settingsWindowOpens);
    if (!s.allShown()) {
        std::printf("start to panel shown: a run drew no panel in 20 s\n");
        return 1;
    }
    printShown("panel", "orlena", s, "target <= 1.5x, goal 1.2x");
    std::printf("memory at idle: RSS %.1f MiB, peak %.1f MiB (target <= 40 MiB)\n", s.idleRss / 1024.0,
                s.idlePeak / 1024.0);
    if (*std::min_element(s.settings.begin(), s.settings.end()) < 0)
        std::printf("settings window: a click on the tools zone showed no settings window in 10 s\n");
    else
        std::printf("settings window from the click on the tools zone to its first map: %.1f ms, median of %d "
                    "(target <= 100 ms)\n",
                    median(s.settings), runs);
    return 0;
}

int windowFigures(Display *dpy, const char *title, const char *bareWindow, int runs, const Command &program)
{
    char folder[] = "/tmp/korvel-startup.XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        return 2;
    }
    const Starts s = measure(dpy, {{bareWindow}, {}}, program, title, runs, folder, nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const std::string name = std::filesystem::path(program.argv.front()).filename();
    if (!s.allShown()) {
        std::printf("start to window shown: a run of %s drew no window titled \"%s\" in 20 s\n", name.c_str(), title);
        return 1;
    }
    printShown("window", name.c_str(), s, "target <= 1.5x");
    std::printf("memory at idle, 3 s after start: RSS %.1f MiB, peak %.1f MiB\n", s.idleRss / 1024.0,
                s.idlePeak / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool anyWindow = argc > 1 && std::string(argv[1]) == "--window";
    if (anyWindow ? argc < 6 : argc < 3) {
        std::fprintf(stderr, "usage: %s <orlena> <bare_window> [runs]\n"
                             "       %s --window <title> <bare_window> <runs> <program> [arguments...]\n",
                     argv[0], argv[0]);
        return 2;
    }
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEventBase, &damageError)) {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    // A window may be gone by the time its title is asked for.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });

    const int status = anyWindow ? windowFigures(dpy, argv[2], argv[3], std::max(1, std::atoi(argv[4])),
                                                 {{argv + 5, argv + argc}, {}})
                                 : orlenaFigures(dpy, argv[1], argv[2], argc > 3 ? std::atoi(argv[3]) : 9);
    XCloseDisplay(dpy);
    return status;
}
