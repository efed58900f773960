// Media search throughput: the drive walk on a generated tree of 100 000 files in 5 000 folders,
// against `find <root> -iname '*.mp3'` on the same tree in the same run (page cache warm for
// both). The search must reach at least 1.2 times find's rate.
//
// usage: bench_media_search [scratch-folder] [rounds]
#include "bench/common/search_tree.h"
#include "platform/desktop/folder_walk.h"
#include "platform/desktop/media_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdio>
#include <string>
#include <vector>

using namespace korvel;

namespace {

constexpr int FilesPerFolder = 20;
constexpr double Target = 1.2;

// Every fourth file is an mp3 (some with an upper-case suffix), the rest other media.
const char *suffixOf(int file)
{
    static const char *const other[] = {".ogg", ".jpg", ".txt"};
    return file % 4 == 0 ? (file % 8 == 0 ? ".MP3" : ".mp3") : other[file % 3];
}

using Run = bench::SearchRun;

// The whole media search: worker walk, paths made and handed to this (UI) thread in batches.
Run runSearch(const QString &root)
{
    MediaSearch search;
    long long found = 0;
    QEventLoop loop;
    QObject::connect(&search, &MediaSearch::found, [&](const QStringList &paths) { found += paths.size(); });
    QObject::connect(&search, &MediaSearch::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    search.start({root}, {QStringLiteral("*.mp3")});
    loop.exec();
    return {timer.nsecsElapsed() / 1e9, found};
}

// The walk alone, counting matches.
Run runWalk(const std::string &root)
{
    class Counter : public FolderWalk::Sink {
    public:
        const std::vector<WildcardPattern> &patterns() override { return patterns_; }
        void enterFolder(const std::string &) override {}
        void matches(const std::string &, const std::vector<std::string_view> &names) override { count += static_cast<long long>(names.size()); }
        std::vector<WildcardPattern> patterns_{WildcardPattern(QStringLiteral("*.mp3"))};
        long long count = 0;
    } sink;
    std::atomic<bool> stop{false};
    QElapsedTimer timer;
    timer.start();
    FolderWalk(stop).run(root, sink);
    return {timer.nsecsElapsed() / 1e9, sink.count};
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = bench::roundsArg(argc, argv, 7);
    const auto scratch = bench::scratchFolder(argc, argv, QStringLiteral("korvel-walk-XXXXXX"));
    if (!scratch)
        return 2;
    const std::string root = scratch->path().toStdString();
    const long long expected = bench::makeTree(root, FilesPerFolder, suffixOf);
    const long long entries = bench::TreeFolders * (FilesPerFolder + 1);

    // Warm the page cache and check that all three agree on what they find.
    const Run f0 = bench::runFind(root), s0 = runSearch(scratch->path()), w0 = runWalk(root);
    if (f0.matches != expected || s0.matches != expected || w0.matches != expected) {
        std::fprintf(stderr, "match counts differ: expected %lld, find %lld, search %lld, walk %lld\n", expected,
                     f0.matches, s0.matches, w0.matches);
        return 2;
    }
    std::vector<double> find, search, walk;
    for (int r = 0; r < rounds; ++r) {
        find.push_back(bench::runFind(root).seconds);
        search.push_back(runSearch(scratch->path()).seconds);
        walk.push_back(runWalk(root).seconds);
    }
    const double tf = bench::median(find), ts = bench::median(search), tw = bench::median(walk);
    const auto rate = [&](double s) { return entries / s / 1e6; };
    std::printf("tree: %lld entries (%d folders, %d files), %lld matches of *.mp3; median of %d rounds\n", entries,
                bench::TreeFolders, bench::TreeFolders * FilesPerFolder, expected, rounds);
    std::printf("find -iname '*.mp3'   %7.1f ms  %6.2f M entries/s\n", tf * 1e3, rate(tf));
    std::printf("media search          %7.1f ms  %6.2f M entries/s  %.2fx find\n", ts * 1e3, rate(ts), tf / ts);
    std::printf("folder walk alone     %7.1f ms  %6.2f M entries/s  %.2fx find\n", tw * 1e3, rate(tw), tf / tw);
    const bool ok = tf / ts >= Target;
    std::printf("target: media search >= %.1fx find: %s\n", Target, ok ? "met" : "NOT MET");
    return ok ? 0 : 1;
}
