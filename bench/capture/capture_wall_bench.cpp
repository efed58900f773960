// CPU of the whole program while the sixteen-screen capture wall grabs at its fastest pace with
// the video playing, as a ratio to the same program showing the video in its video window alone.
//   bench_capture_wall <clip> <seconds> <runs>
//       runs itself once per mode, alternating, and prints the medians and their ratio.
//   bench_capture_wall measure <video|wall> <clip> <seconds>
//       one run: orlena (the application object on the real engines, on this display) plays the
//       clip; "wall" then opens the sixteen-screen wall and picks 快速. After a settling second,
//       prints the CPU seconds (user + system) spent over <seconds> of wall time.
// Target: wall / video <= 1.5.
#include "framework/settings/settings_store.h"
#include "player/app/capture_actions.h"
#include "player/app/orlena_app.h"
#include "player/capture/capture_wall.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for `ms`.
void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

int measure(int argc, char **argv)
{
    const bool wall = QByteArray(argv[2]) == "wall";
    const QString clip = QString::fromLocal8Bit(argv[3]);
    const int seconds = std::max(1, atoi(argv[4]));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir home;
    korvel::SettingsStore store(home.filePath(QStringLiteral("korvel/settings.ini")));
    korvel::OrlenaApp orlena(korvel::OrlenaServices::real(store), store);
    orlena.start({clip});
    // Until the clip plays in the video window.
    QElapsedTimer waited;
    waited.start();
    while (!(orlena.session().hasPlayer() && orlena.session().player().position() > 0.5) && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!orlena.session().hasPlayer() || orlena.session().player().position() <= 0.5) {
        std::fprintf(stderr, "the clip did not play\n");
        return 1;
    }
    int grabs = 0;
    if (wall) {
        orlena.captureActions().open(16);
        korvel::CaptureWall *w = orlena.captureActions().wallIfLoaded();
        if (!w) {
            std::fprintf(stderr, "the wall did not open\n");
            return 1;
        }
        w->menu()->item(korvel::CaptureMenu::Fast)->trigger();
        QObject::connect(&w->grabTimer(), &QTimer::timeout, [&grabs] { ++grabs; });
    }
    runFor(1000);
    const double before = cpuSeconds();
    runFor(seconds * 1000);
    const double spent = cpuSeconds() - before;
    // A wall that did not keep its pace measured something else.
    if (wall && grabs < seconds * 5) {
        std::fprintf(stderr, "the wall grabbed %d times in %d s\n", grabs, seconds);
        return 1;
    }
    std::printf("%.3f\n", spent);
    orlena.captureActions().unload();
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "measure")
        return measure(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <clip> <seconds> <runs>\n", argv[0]);
        return 2;
    }
    QCoreApplication core(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString clip = QString::fromLocal8Bit(argv[1]);
    const QString seconds = QString::fromLocal8Bit(argv[2]);
    const int runs = std::max(1, atoi(argv[3]));
    std::vector<double> video, wall;
    for (int run = 0; run < runs; ++run) {
        for (const char *mode : {"video", "wall"}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(self, {QStringLiteral("measure"), QString::fromLatin1(mode), clip, seconds});
            if (!p.waitForFinished(120000) || p.exitCode() != 0) {
                std::fprintf(stderr, "%s run failed\n", mode);
                return 1;
            }
            bool ok = false;
            const double cpu = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toDouble(&ok);
            if (!ok)
                return 1;
            (QByteArray(mode) == "wall" ? wall : video).push_back(cpu);
            std::printf("  run %d %-5s %.2f s CPU over %s s\n", run + 1, mode, cpu, argv[2]);
            std::fflush(stdout);
        }
    }
    const double v = median(video), w = median(wall);
    std::printf("video window alone: %.2f s CPU (median)\n", v);
    std::printf("sixteen-screen wall grabbing every 100 ms: %.2f s CPU (median)\n", w);
    std::printf("wall / video window: %.2f (target <= 1.5)\n", v > 0 ? w / v : 0.0);
    return 0;
}
