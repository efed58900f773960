// The play-list window's media search delivering 100 000 finds into its list: how long the UI
// thread is kept from its events at worst while the search runs (a 1 ms timer measures the gaps
// between its ticks), and the search's rate against `find <root> -iname '*.mp3'` on the same tree
// in the same run (page cache warm for both). Targets: longest stall <= 50 ms, rate >= 1.2x find.
//
// usage: bench_playlist_search [scratch-folder] [rounds]
// Needs a display (or QT_QPA_PLATFORM=offscreen): the window is shown and paints as it fills.
#include "bench/common/search_tree.h"
#include "player/playlist/playlist_search.h"
#include "player/playlist/playlist_window.h"
#include "player/session/orlena_session.h"
#include "framework/skin/command_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace korvel;

namespace {

constexpr int MatchesPerFolder = 20;
constexpr int OthersPerFolder = 4;
constexpr double RateTarget = 1.2;
constexpr double StallTargetMs = 50.0;
constexpr int Mp3Position = 5;  // "MPEG-1 Audio Layer-3 文件 (*.MP3)"

// 100 000 mp3 files (every other one with an upper-case suffix) among 20 000 other files: the
// first 20 of a folder's files are mp3.
const char *suffixOf(int file)
{
    static const char *const other[] = {".ogg", ".jpg", ".txt", ".mp4"};
    return file < MatchesPerFolder ? (file % 2 ? ".MP3" : ".mp3") : other[file % 4];
}

struct Run : bench::SearchRun {
    double longestStallMs = 0;
};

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
    return {{seconds, session.playlist().size()}, longest / 1e6};
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 5);
    const auto scratch = bench::scratchFolder(argc, argv, QStringLiteral("korvel-plsearch-XXXXXX"));
    if (!scratch)
        return 2;
    const std::string root = scratch->path().toStdString();
    const long long expected = bench::makeTree(root, MatchesPerFolder + OthersPerFolder, suffixOf);
    qputenv("KORVEL_SEARCH_ROOTS", scratch->path().toLocal8Bit());

    OrlenaServices services;
    OrlenaSession session(services);
    CommandRegistry commands;
    PlaylistWindow window(session, commands, scratch->path());
    window.show();
    QComboBox *types = window.search().typeBox();
    types->setCurrentIndex(Mp3Position - 1);
    Q_EMIT types->activated(Mp3Position - 1);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    // Warm the page cache and check that both find the same.
    const bench::SearchRun f0 = bench::runFind(root);
    const Run s0 = runSearch(window, session);
    if (f0.matches != expected || s0.matches != expected) {
        std::fprintf(stderr, "match counts differ: expected %lld, find %lld, search %lld\n", expected, f0.matches,
                     s0.matches);
        return 2;
    }
    std::vector<double> find, search, stalls;
    for (int r = 0; r < rounds; ++r) {
        find.push_back(bench::runFind(root).seconds);
        const Run s = runSearch(window, session);
        if (s.matches != expected) {
            std::fprintf(stderr, "round %d: search found %lld of %lld\n", r, s.matches, expected);
            return 2;
        }
        search.push_back(s.seconds);
        stalls.push_back(s.longestStallMs);
    }
    const double tf = bench::median(find), ts = bench::median(search);
    const double worstStall = *std::max_element(stalls.begin(), stalls.end());
    std::printf("tree: %d folders, %lld matches of *.mp3 among %lld files; median of %d rounds (%s)\n",
                bench::TreeFolders, expected,
                (long long)bench::TreeFolders * (MatchesPerFolder + OthersPerFolder), rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("find -iname '*.mp3'            %7.1f ms  %7.0f finds/s\n", tf * 1e3, expected / tf);
    std::printf("search into the play list      %7.1f ms  %7.0f finds/s  %.2fx find\n", ts * 1e3, expected / ts,
                tf / ts);
    std::printf("longest UI stall while searching: median %.1f ms, worst %.1f ms of %d rounds\n", bench::median(stalls),
                worstStall, rounds);
    const bool rateOk = tf / ts >= RateTarget;
    const bool stallOk = worstStall <= StallTargetMs;
    std::printf("target: search >= %.1fx find: %s; longest stall <= %.0f ms: %s\n", RateTarget,
                rateOk ? "met" : "NOT MET", StallTargetMs, stallOk ? "met" : "NOT MET");
    return rateOk && stallOk ? 0 : 1;
}
