// The play-list window's media search delivering 100 000 finds into its list: how long the UI
// thread is kept from its events at worst while the search runs (a 1 ms timer measures the gaps
// between its ticks), and the search's rate against `find <root> -iname '*.mp3'` on the same tree
// in the same run (page cache warm for both). Targets: longest stall <= 50 ms, rate >= 1.2x find.
//
// usage: bench_playlist_search [scratch-folder] [rounds]
// Needs a display (or QT_QPA_PLATFORM=offscreen): the window is shown and paints as it fills.
#include "player/playlist/playlist_search.h"
#include "player/playlist/playlist_window.h"
#include "player/session/orlena_session.h"
#include "framework/skin/command_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace korvel;

namespace {

constexpr int TopFolders = 50;
constexpr int SubFolders = 99;  // 50 + 50 * 99 = 5 000 folders
constexpr int MatchesPerFolder = 20;
constexpr int OthersPerFolder = 4;
constexpr double RateTarget = 1.2;
constexpr double StallTargetMs = 50.0;
constexpr int Mp3Position = 5;  // "MPEG-1 Audio Layer-3 文件 (*.MP3)"

// 100 000 mp3 files (every other one with an upper-case suffix) among 20 000 other files.
long long makeTree(const std::string &root)
{
    static const char *const other[] = {".ogg", ".jpg", ".txt", ".mp4"};
    long long matches = 0;
    const auto fill = [&](const std::string &dir, int folder) {
        char name[64];
        for (int f = 0; f < MatchesPerFolder + OthersPerFolder; ++f) {
            const bool mp3 = f < MatchesPerFolder;
            std::snprintf(name, sizeof name, "/track%02d-%05d%s", f, folder,
                          mp3 ? (f % 2 ? ".MP3" : ".mp3") : other[f % 4]);
            const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
            matches += mp3;
        }
    };
    int folder = 0;
    for (int t = 0; t < TopFolders; ++t) {
        const std::string top = root + "/artist" + std::to_string(t);
        ::mkdir(top.c_str(), 0755);
        fill(top, folder++);
        for (int s = 0; s < SubFolders; ++s) {
            const std::string sub = top + "/album" + std::to_string(s);
            ::mkdir(sub.c_str(), 0755);
            fill(sub, folder++);
        }
    }
    return matches;
}

struct Run {
    double seconds = 0;
    long long matches = 0;
    double longestStallMs = 0;
};

Run runFind(const std::string &root)
{
    QElapsedTimer timer;
    timer.start();
    const std::string command = "find '" + root + "' -iname '*.mp3'";
    FILE *out = ::popen(command.c_str(), "r");
    long long lines = 0;
    char buf[1 << 16];
    for (std::size_t n; out && (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
        lines += std::count(buf, buf + n, '\n');
    if (out)
        ::pclose(out);
    return {timer.nsecsElapsed() / 1e9, lines, 0};
}

// One search from the button's start to its end, with the event loop's longest gap meanwhile.
Run runSearch(PlaylistWindow &window, OrlenaSession &session)
{
    QEventLoop loop;
    QObject::connect(&window.search(), &PlaylistSearch::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    qint64 lastTick = 0, longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    clock.start();
    probe.start();
    window.search().startOrStop();
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // The gap up to the end counts too.
    longest = std::max(longest, clock.nsecsElapsed() - lastTick);
    probe.stop();
    return {seconds, session.playlist().size(), longest / 1e6};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir scratch(base + QStringLiteral("/korvel-plsearch-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder under %s\n", qPrintable(base));
        return 2;
    }
    const std::string root = scratch.path().toStdString();
    const long long expected = makeTree(root);
    qputenv("KORVEL_SEARCH_ROOTS", scratch.path().toLocal8Bit());

    OrlenaServices services;
    OrlenaSession session(services);
    CommandRegistry commands;
    PlaylistWindow window(session, commands, scratch.path());
    window.show();
    QComboBox *types = window.search().typeBox();
    types->setCurrentIndex(Mp3Position - 1);
    Q_EMIT types->activated(Mp3Position - 1);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // Warm the page cache and check that both find the same.
    const Run f0 = runFind(root), s0 = runSearch(window, session);
    if (f0.matches != expected || s0.matches != expected) {
        std::fprintf(stderr, "match counts differ: expected %lld, find %lld, search %lld\n", expected, f0.matches,
                     s0.matches);
        return 2;
    }
    std::vector<double> find, search, stalls;
    for (int r = 0; r < rounds; ++r) {
        find.push_back(runFind(root).seconds);
        const Run s = runSearch(window, session);
        if (s.matches != expected) {
            std::fprintf(stderr, "round %d: search found %lld of %lld\n", r, s.matches, expected);
            return 2;
        }
        search.push_back(s.seconds);
        stalls.push_back(s.longestStallMs);
    }
    const double tf = median(find), ts = median(search);
    const double worstStall = *std::max_element(stalls.begin(), stalls.end());
    std::printf("tree: %d folders, %lld matches of *.mp3 among %lld files; median of %d rounds (%s)\n",
                TopFolders * (1 + SubFolders), expected,
                (long long)TopFolders * (1 + SubFolders) * (MatchesPerFolder + OthersPerFolder), rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("find -iname '*.mp3'            %7.1f ms  %7.0f finds/s\n", tf * 1e3, expected / tf);
    std::printf("search into the play list      %7.1f ms  %7.0f finds/s  %.2fx find\n", ts * 1e3, expected / ts,
                tf / ts);
    std::printf("longest UI stall while searching: median %.1f ms, worst %.1f ms of %d rounds\n", median(stalls),
                worstStall, rounds);
    const bool rateOk = tf / ts >= RateTarget;
    const bool stallOk = worstStall <= StallTargetMs;
    std::printf("target: search >= %.1fx find: %s; longest stall <= %.0f ms: %s\n", RateTarget,
                rateOk ? "met" : "NOT MET", StallTargetMs, stallOk ? "met" : "NOT MET");
    return rateOk && stallOk ? 0 : 1;
}
