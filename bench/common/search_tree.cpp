/*
 * Builds a two-level tree of empty files, times the system's find over it, and supplies the
 * argument and median helpers around those steps. The count makeTree returns and the count runFind
 * reads back follow the same case-blind .mp3 rule, so a caller can compare them.
 */
#include "bench/common/search_tree.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::bench {

long long makeTree(const std::string &root, int filesPerFolder, SuffixOf suffix)
{
    long long matches = 0;
    const auto fill = [&](const std::string &dir, int folder) {
        char name[64];
        for (int f = 0; f < filesPerFolder; ++f) {
            const char *const ext = suffix(f);
            std::snprintf(name, sizeof name, "/track%02d-%05d%s", f, folder, ext);
            const int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
            // Ignores case as -iname does, so .MP3 counts too.
            matches += ::strcasecmp(ext, ".mp3") == 0;
        }
    };
    // One running number across both levels keeps file names distinct: the first artist folder
    // gets 0, its albums 1 to 99, the next artist 100.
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

SearchRun runFind(const std::string &root)
{
    QElapsedTimer timer;
    timer.start();
    const std::string command = "find '" + root + "' -iname '*.mp3'";
    FILE *out = ::popen(command.c_str(), "r");
    long long lines = 0;
    char buf[1 << 16];
    // Paths may straddle two reads, so newlines are counted rather than paths; without a pipe the
    // count stays 0.
    for (std::size_t n; out && (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
        lines += std::count(buf, buf + n, '\n');
    if (out)
        ::pclose(out);
    // Read after pclose has waited for the command, so its whole life is timed, shell start
    // included.
    return {timer.nsecsElapsed() / 1e9, lines};
}

double median(std::vector<double> values)
{
    // The list must not be empty. An even count gives the upper middle value: 1, 2, 3, 4 gives 3.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int roundsArg(int argc, char **argv, int fallback)
{
    // Text that is not a number reads as 0 and so becomes one round.
    return argc > 2 ? std::max(1, std::atoi(argv[2])) : fallback;
}

std::unique_ptr<QTemporaryDir> scratchFolder(int argc, char **argv, const QString &pattern)
{
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    auto scratch = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + pattern);
    if (!scratch->isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder under %s\n", qPrintable(base));
        return nullptr;
    }
    return scratch;
}

}  // namespace korvel::bench
