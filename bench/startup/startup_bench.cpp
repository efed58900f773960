// Time from process start to the first map of its first top-level window, for orlena and for a
// bare frameless window started the same way in the same run; also orlena's memory at idle.
// Usage: startup_bench <orlena> <bare_window> [runs]   (needs DISPLAY, no window manager)
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Milliseconds from fork to the first MapNotify of a new child of the root window.
double timeToFirstMap(Display *dpy, const char *program, pid_t *out)
{
    XSync(dpy, True);  // drop older events
    const auto start = Clock::now();
    const pid_t pid = spawn(program);
    *out = pid;
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && !ev.xmap.override_redirect)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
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

    std::vector<double> ours, bare;
    long idleRss = 0, idlePeak = 0;
    for (int i = 0; i < runs; ++i) {
        pid_t pid = 0;
        bare.push_back(timeToFirstMap(dpy, argv[2], &pid));
        end(pid);
        ours.push_back(timeToFirstMap(dpy, argv[1], &pid));
        if (i == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            idleRss = statusKiB(pid, "VmRSS");
            idlePeak = statusKiB(pid, "VmHWM");
        }
        end(pid);
    }
    const double o = median(ours), b = median(bare);
    std::printf("start to panel shown: orlena %.1f ms, bare window %.1f ms, ratio %.2fx (target <= 1.2x)\n", o, b, o / b);
    std::printf("memory at idle: RSS %.1f MiB, peak %.1f MiB (target <= 40 MiB)\n", idleRss / 1024.0, idlePeak / 1024.0);
    XCloseDisplay(dpy);
    return 0;
}
