// Whole-program figures of the media engine.
//   bench_engine_player play <file>
//       plays the file to its end with our VlcMediaPlayer painting a VideoSurface the size of the
//       video window's picture area (offscreen), then exits: the CPU measured by `cpu`.
//   bench_engine_player first-frame <file> <runs>
//       ms from setting the file name to the first picture painted, against libvlc alone (play
//       to its first decoded picture through bare video callbacks) in the same run.
//   bench_engine_player cpu <file> <runs> <baseline command...>
//       CPU seconds (user + system) of `play <file>` and of the baseline command, alternating,
//       medians and their ratio.
//   bench_engine_player program-cpu <file> <seconds> <runs> <command...> -- <baseline command...>
//       whole programs that go on after the file ends: CPU seconds (user + system) of each command
//       over <seconds> of wall time, starting KORVEL_BENCH_SETTLE seconds (default 2) after it
//       opened <file>, so that each is timed while it plays and not while it sets up; alternating,
//       medians and their ratio, and where each spent it, thread by thread (median run).
#include "framework/video/video_surface.h"
#include "platform/vlc/vlc_instance.h"
#include "platform/vlc/vlc_media_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <vlc/vlc.h>

namespace {

using korvel::VideoSurface;
using korvel::VlcMediaPlayer;

// The video window's picture area at its designed size (8655 x 6615 twips).
constexpr int kSurfaceWidth = 577;
constexpr int kSurfaceHeight = 441;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

// Notes the first paint that had a picture to show.
class TimedSurface : public VideoSurface {
public:
    std::function<void()> onPicturePainted;
    int picturesPainted = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        VideoSurface::paintEvent(event);
        if (player && !player->currentFrame().isNull()) {
            ++picturesPainted;
            if (onPicturePainted)
                onPicturePainted();
        }
    }

public:
    VlcMediaPlayer *player = nullptr;
};

int play(const QString &file)
{
    VlcMediaPlayer player;
    TimedSurface surface;
    surface.player = &player;
    surface.follow(&player);
    surface.resize(kSurfaceWidth, kSurfaceHeight);
    surface.show();
    QObject::connect(&player, &VlcMediaPlayer::endOfMedia, qApp, &QApplication::quit);
    if (!player.setFileName(file)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    QApplication::exec();
    std::fprintf(stderr, "pictures painted: %d\n", surface.picturesPainted);
    return 0;
}

double oursToFirstFrame(const QString &file)
{
    VlcMediaPlayer player;
    TimedSurface surface;
    surface.player = &player;
    surface.follow(&player);
    surface.resize(kSurfaceWidth, kSurfaceHeight);
    surface.show();
    QApplication::processEvents();
    double ms = -1;
    QElapsedTimer clock;
    surface.onPicturePainted = [&] {
        if (ms < 0) {
            ms = clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    };
    clock.start();
    player.setFileName(file);
    QTimer::singleShot(10000, qApp, &QApplication::quit);
    QApplication::exec();
    return ms;
}

// libvlc alone: play to the first picture its video callbacks display.
double libvlcToFirstFrame(const QString &file)
{
    struct Sink {
        std::vector<unsigned char> pixels;
        std::atomic<bool> shown{false};
    } sink;
    libvlc_media_player_t *mp = libvlc_media_player_new(korvel::sharedVlcInstance());
    libvlc_video_set_format_callbacks(
        mp,
        [](void **opaque, char *chroma, unsigned *w, unsigned *h, unsigned *pitches, unsigned *lines) -> unsigned {
            auto *s = static_cast<Sink *>(*opaque);
            std::memcpy(chroma, "RV32", 4);
            pitches[0] = *w * 4;
            lines[0] = (*h + 15) / 16 * 16;
            s->pixels.resize(size_t{pitches[0]} * lines[0]);
            return 1;
        },
        nullptr);
    libvlc_video_set_callbacks(
        mp, [](void *opaque, void **planes) -> void * {
            planes[0] = static_cast<Sink *>(opaque)->pixels.data();
            return nullptr;
        },
        nullptr, [](void *opaque, void *) { static_cast<Sink *>(opaque)->shown = true; }, &sink);
    libvlc_media_t *media = libvlc_media_new_path(korvel::sharedVlcInstance(), QFile::encodeName(file).constData());
    libvlc_media_player_set_media(mp, media);
    libvlc_media_release(media);
    const auto start = std::chrono::steady_clock::now();
    libvlc_media_player_play(mp);
    while (!sink.shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    libvlc_media_player_stop(mp);
    libvlc_media_player_release(mp);
    return sink.shown ? ms : -1;
}

int firstFrame(const QString &file, int runs)
{
    // Warm the plugin cache and the file into memory before either is timed.
    libvlcToFirstFrame(file);
    std::vector<double> ours, bare;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(libvlcToFirstFrame(file));
        ours.push_back(oursToFirstFrame(file));
    }
    const double o = median(ours), b = median(bare);
    std::printf("first frame painted: %.1f ms (median of %d); libvlc alone to its first picture: %.1f ms; "
                "ratio %.2f\n",
                o, runs, b, b > 0 ? o / b : 0.0);
    return o > 0 ? 0 : 1;
}

pid_t spawn(const std::vector<std::string> &command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        for (const std::string &a : command)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// CPU seconds (user + system) of a command and everything it waited for.
double cpuSeconds(const std::vector<std::string> &command)
{
    const pid_t pid = spawn(command);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int cpu(const std::string &self, const std::string &file, int runs, const std::vector<std::string> &baseline)
{
    std::vector<double> ours, base;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(cpuSeconds({self, "play", file}));
        base.push_back(cpuSeconds(baseline));
    }
    const double o = median(ours), b = median(base);
    if (o < 0 || b <= 0) {
        std::printf("cpu: a run failed (ours %.2f s, baseline %.2f s)\n", o, b);
        return 1;
    }
    std::printf("cpu while playing %s: ours %.2f s, baseline %.2f s (medians of %d); ratio %.2f\n",
                file.c_str(), o, b, runs, o / b);
    return 0;
}

// --- whole programs, timed while they play the file ----------------------------------------------

using Clock = std::chrono::steady_clock;

bool running(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

// Asks the program to end (both end in order on SIGTERM), and makes sure it has.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (running(pid) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (kill(pid, SIGKILL) == 0)
        waitpid(pid, nullptr, 0);
}

bool hasOpen(pid_t pid, const std::string &path)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    char target[4096];
    while (dirent *e = readdir(dir)) {
        const ssize_t n = readlink((folder + "/" + e->d_name).c_str(), target, sizeof target);
        if (n > 0 && path.compare(0, std::string::npos, target, size_t(n)) == 0) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// All the process's CPU time, its ended threads included, in ns steps.
double processCpuSeconds(pid_t pid)
{
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return t.tv_sec + t.tv_nsec / 1e9;
}

struct ThreadTime {
    std::string name;
    double seconds = 0;
};

// Seconds on a CPU of each living thread, by thread id, with its name.
std::map<long, ThreadTime> threadTimes(pid_t pid)
{
    std::map<long, ThreadTime> out;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return out;
    while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string task = folder + "/" + e->d_name;
        std::ifstream stat(task + "/schedstat"), comm(task + "/comm");
        unsigned long long ns = 0;
        ThreadTime t;
        if (!(stat >> ns) || !std::getline(comm, t.name))
            continue;
        t.seconds = ns / 1e9;
        out[std::atol(e->d_name)] = t;
    }
    closedir(dir);
    return out;
}

struct TimedRun {
    double cpu = -1;
    std::string threads;  // where it went, busiest first
};

// The threads' share of a run. Threads are numbered in the order they were made; the program's
// first thread is its UI thread (Qt) or main thread; unnamed ones carry the program's own name
// (libvlc 3 names none of its threads).
std::string describeThreads(pid_t pid, const std::map<long, ThreadTime> &before,
                            const std::map<long, ThreadTime> &after, double total)
{
    struct Row {
        std::string label;
        double seconds;
    };
    std::vector<Row> rows;
    double listed = 0;
    int index = 0;
    for (const auto &[tid, t] : after) {
        const auto was = before.find(tid);
        const double used = t.seconds - (was == before.end() ? 0.0 : was->second.seconds);
        std::string label = t.name + "#" + std::to_string(index++);
        if (tid == pid)
            label = t.name + " main thread";
        rows.push_back({label, used});
        listed += used;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.seconds > b.seconds; });
    std::string out;
    char buf[160];
    for (size_t i = 0; i < rows.size() && i < 6 && rows[i].seconds > 0; ++i) {
        std::snprintf(buf, sizeof buf, "%s%s %.2f", out.empty() ? "" : ", ", rows[i].label.c_str(), rows[i].seconds);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%s%zu threads; ended threads %.2f", out.empty() ? "" : "; ",
                  after.size(), std::max(0.0, total - listed));
    return out + buf;
}

// Time a program takes after opening the file before it only plays: its set-up (and cvlc's
// short-lived start-up threads) would otherwise weigh on a short window.
double settleSeconds()
{
    const char *value = std::getenv("KORVEL_BENCH_SETTLE");
    return value ? std::max(0.0, std::atof(value)) : 2.0;
}

TimedRun timedCpu(const std::vector<std::string> &command, const std::string &file, double seconds)
{
    TimedRun run;
    const pid_t pid = spawn(command);
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (!hasOpen(pid, file)) {
        if (!running(pid) || Clock::now() > giveUp) {
            std::fprintf(stderr, "%s never opened %s\n", command.front().c_str(), file.c_str());
            stop(pid);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds()));
    const auto start = Clock::now();
    const double cpu0 = processCpuSeconds(pid);
    const auto before = threadTimes(pid);
    std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
    const double cpu1 = processCpuSeconds(pid);
    const auto after = threadTimes(pid);
    if (running(pid) && cpu0 >= 0 && cpu1 >= cpu0) {
        run.cpu = cpu1 - cpu0;
        run.threads = describeThreads(pid, before, after, run.cpu);
    } else {
        std::fprintf(stderr, "%s ended before %.0f s were up\n", command.front().c_str(), seconds);
    }
    stop(pid);
    return run;
}

const TimedRun &medianRun(std::vector<TimedRun> &runs)
{
    std::sort(runs.begin(), runs.end(), [](const TimedRun &a, const TimedRun &b) { return a.cpu < b.cpu; });
    return runs[(runs.size() - 1) / 2];
}

int programCpu(const std::string &file, double seconds, int runs, const std::vector<std::string> &ours,
              const std::vector<std::string> &baseline)
{
    char resolved[4096];
    const std::string path = realpath(file.c_str(), resolved) ? resolved : file;
    std::vector<TimedRun> o, b;
    for (int i = 0; i < runs; ++i) {
        o.push_back(timedCpu(ours, path, seconds));
        b.push_back(timedCpu(baseline, path, seconds));
    }
    const TimedRun &om = medianRun(o), &bm = medianRun(b);
    if (o.front().cpu < 0 || b.front().cpu <= 0) {
        std::printf("cpu: a run failed (ours %.2f s, baseline %.2f s)\n", om.cpu, bm.cpu);
        return 1;
    }
    std::printf("cpu over %.0f s of playing, from %.0f s after the file opened: ours %.2f s (%.2f..%.2f), "
                "baseline %.2f s (%.2f..%.2f), medians of %d; ratio %.2f\n",
                seconds, settleSeconds(), om.cpu, o.front().cpu, o.back().cpu, bm.cpu, b.front().cpu, b.back().cpu,
                runs, om.cpu / bm.cpu);
    std::printf("  ours by thread, s: %s\n", om.threads.c_str());
    std::printf("  baseline by thread, s: %s\n", bm.threads.c_str());
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "cpu") == 0 && argc >= 5) {
        std::vector<std::string> baseline(argv + 4, argv + argc);
        return cpu(argv[0], argv[2], std::atoi(argv[3]), baseline);
    }
    if (argc >= 8 && std::strcmp(argv[1], "program-cpu") == 0) {
        const auto split = std::find(argv + 5, argv + argc, std::string("--"));
        if (split != argv + 5 && split != argv + argc && split + 1 != argv + argc)
            return programCpu(argv[2], std::atof(argv[3]), std::atoi(argv[4]), {argv + 5, split},
                             {split + 1, argv + argc});
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "play") == 0)
        return play(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "first-frame") == 0)
        return firstFrame(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: %s play <file> | first-frame <file> <runs> | cpu <file> <runs> <command...> | "
                 "program-cpu <file> <seconds> <runs> <command...> -- <command...>\n",
                 argv[0]);
    return 2;
}
