// Media search throughput: the drive walk on a generated tree of 100 000 files in 5 000 folders,
// against `find <root> -iname '*.mp3'` on the same tree in the same run (page cache warm for
// both). The search must reach at least 1.2 times find's rate.
//
// usage: bench_media_search [scratch-folder] [rounds]
#include "platform/desktop/folder_walk.h"
#include "platform/desktop/media_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace korvel;

namespace {

constexpr int TopFolders = 50;
constexpr int SubFolders = 99;  // 50 + 50 * 99 = 5 000 folders
constexpr int FilesPerFolder = 20;
constexpr double Target = 1.2;

// Every fourth file is an mp3 (some with an upper-case suffix), the rest other media.
long long makeTree(const std::string &root)
{
    static const char *const other[] = {".ogg", ".jpg", ".txt"};
    long long mp3 = 0;
    const auto fill = [&](const std::string &dir, int folder) {
        for (int f = 0; f < FilesPerFolder; ++f) {
            char name[64];
            const bool isMp3 = f % 4 == 0;
            std::snprintf(name, sizeof name, "/track%02d-%05d%s", f, folder,
                          isMp3 ? (f % 8 == 0 ? ".MP3" : ".mp3") : other[f % 3]);
            const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
            mp3 += isMp3;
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
    return mp3;
}

struct Run {
    double seconds;
    long long matches;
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
    return {timer.nsecsElapsed() / 1e9, lines};
}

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QTemporaryDir scratch(base + QStringLiteral("/korvel-walk-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder under %s\n", qPrintable(base));
        return 2;
    }
    const std::string root = scratch.path().toStdString();
    const long long expected = makeTree(root);
    const long long entries = TopFolders * (1 + SubFolders) * (FilesPerFolder + 1);

    // Warm the page cache and check that all three agree on what they find.
    const Run f0 = runFind(root), s0 = runSearch(scratch.path()), w0 = runWalk(root);
    if (f0.matches != expected || s0.matches != expected || w0.matches != expected) {
        std::fprintf(stderr, "match counts differ: expected %lld, find %lld, search %lld, walk %lld\n", expected,
                     f0.matches, s0.matches, w0.matches);
        return 2;
    }
    std::vector<double> find, search, walk;
    for (int r = 0; r < rounds; ++r) {
        find.push_back(runFind(root).seconds);
        search.push_back(runSearch(scratch.path()).seconds);
        walk.push_back(runWalk(root).seconds);
    }
    const double tf = median(find), ts = median(search), tw = median(walk);
    const auto rate = [&](double s) { return entries / s / 1e6; };
    std::printf("tree: %lld entries (%d folders, %d files), %lld matches of *.mp3; median of %d rounds\n", entries,
                TopFolders * (1 + SubFolders), TopFolders * (1 + SubFolders) * FilesPerFolder, expected, rounds);
    std::printf("find -iname '*.mp3'   %7.1f ms  %6.2f M entries/s\n", tf * 1e3, rate(tf));
    std::printf("media search          %7.1f ms  %6.2f M entries/s  %.2fx find\n", ts * 1e3, rate(ts), tf / ts);
    std::printf("folder walk alone     %7.1f ms  %6.2f M entries/s  %.2fx find\n", tw * 1e3, rate(tw), tf / tw);
    const bool ok = tf / ts >= Target;
    std::printf("target: media search >= %.1fx find: %s\n", Target, ok ? "met" : "NOT MET");
    return ok ? 0 : 1;
}
