// Opening and saving a list as long as the play list holds (30 000 entries, the result of a search
// of all drives), each against moving the same bytes with a plain QFile (target: at most twice as
// long). Opening is also set against the least any reader that builds a QStringList does, since
// 30 000 strings cost far more than copying the file.
#include "bench/common/ratio_reporter.h"
#include "framework/playlist/playlist_codec.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int kEntries = 30000;

// Paths of about 60 characters, a few of them Chinese, as a drive search finds them.
QStringList searchResult()
{
    QStringList list;
    list.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QString folder = (i % 5 == 0) ? QStringLiteral("音乐/华语流行") : QStringLiteral("Music/Various Artists");
        list.append(QStringLiteral("/media/anna/DATA/%1/Album %2/%3 - Track.mp3")
                        .arg(folder)
                        .arg(i / 12, 4, 10, QLatin1Char('0'))
                        .arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
    }
    return list;
}

struct ListFile {
    ListFile() : entries(searchResult()), bytes(korvel::encodePlaylist(entries)), path(dir.filePath(QStringLiteral("list.plf")))
    {
        QFile f(path);
        ok = dir.isValid() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QTemporaryDir dir;
    QStringList entries;
    QByteArray bytes;
    QString path;
    bool ok = false;
};

const ListFile &listFile()
{
    static const ListFile file;
    return file;
}

// Reads the list with a plain QFile on every iteration and turns its bytes into what `make` makes
// of them: the baselines the codec is held against.
template <typename Make>
void readPlain(benchmark::State &state, Make make)
{
    const ListFile &file = listFile();
    for (auto _ : state) {
        QFile f(file.path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the list");
            return;
        }
        benchmark::DoNotOptimize(make(f.readAll()));
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void plainRead(benchmark::State &state)
{
    readPlain(state, [](QByteArray bytes) { return bytes; });
}

void loadList(benchmark::State &state)
{
    const ListFile &file = listFile();
    if (!file.ok || korvel::loadPlaylistFile(file.path) != file.entries) {
        state.SkipWithError("the list does not read back");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::loadPlaylistFile(file.path));
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

// The least any reader that hands out a QStringList does: decode the text and cut it at LF.
void plainReadSplit(benchmark::State &state)
{
    readPlain(state, [](const QByteArray &bytes) { return QString::fromUtf8(bytes).split(QLatin1Char('\n')); });
}

void plainWrite(benchmark::State &state)
{
    const ListFile &file = listFile();
    for (auto _ : state) {
        QFile f(file.path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file.bytes) != file.bytes.size()) {
            state.SkipWithError("cannot write the list");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void saveList(benchmark::State &state)
{
    const ListFile &file = listFile();
    for (auto _ : state) {
        if (!korvel::savePlaylistFile(file.path, file.entries)) {
            state.SkipWithError("cannot save the list");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

}  // namespace

BENCHMARK(plainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainReadSplit)->Unit(benchmark::kMicrosecond);
BENCHMARK(loadList)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveList)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Freed memory stays with the process. Otherwise glibc hands the 30 000 strings back after each
    // iteration and the next one pays for page faults, how many depending on which benchmark ran
    // before: the figures would measure the order of the runs, not the code.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    return korvel::bench::runWithRatios(argc, argv, [](const korvel::bench::RatioReporter &reporter) {
        reporter.printTimesAsLong("loadList", "plainRead");
        reporter.printTimesAsLong("loadList", "plainReadSplit");
        reporter.printTimesAsLong("saveList", "plainWrite");
    });
}
