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
#include <cstring>
#include <memory>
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

// CPU seconds (user + system) of a command and everything it waited for.
double cpuSeconds(const std::vector<std::string> &command)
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

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "cpu") == 0 && argc >= 5) {
        std::vector<std::string> baseline(argv + 4, argv + argc);
        return cpu(argv[0], argv[2], std::atoi(argv[3]), baseline);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "play") == 0)
        return play(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "first-frame") == 0)
        return firstFrame(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: %s play <file> | first-frame <file> <runs> | cpu <file> <runs> <command...>\n",
                 argv[0]);
    return 2;
}
