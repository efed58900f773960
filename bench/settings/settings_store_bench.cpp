// The settings file at sizes far beyond what the programs write: parsing must stay linear, and a
// read of an unchanged file must cost a stat and a lookup, not a parse.
#include "framework/settings/ini_document.h"
#include "framework/settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

namespace {

using korvel::IniDocument;
using korvel::SettingsStore;

// One application per section, each holding a bookmark's five keys, as QSettings lays them out.
QByteArray settingsText(int sections)
{
    QByteArray out;
    for (int s = 0; s < sections; ++s) {
        if (s > 0)
            out += '\n';
        const QByteArray n = QByteArray::number(s);
        out += "[app" + n + "]\n";
        out += "tim\\qz1=01:15\n";
        out += "file\\qz1=holiday " + n + ".mp4\n";
        out += "pfm\\qz1=/home/anna/Videos/holiday " + n + ".mp4\n";
        out += "didian\\qz1=75.4\n";
        out += "shuqian\\qz=1\n";
    }
    return out;
}

// A settings file of `sections` sections in a folder of its own.
struct SettingsFile {
    explicit SettingsFile(int sections)
    {
        QFile f(dir.filePath(QStringLiteral("settings.ini")));
        ok = dir.isValid() && f.open(QIODevice::WriteOnly) && f.write(settingsText(sections)) > 0;
    }
    QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
    QTemporaryDir dir;
    bool ok = false;
};

const QString kAppName = QStringLiteral("app%1");

void parse(benchmark::State &state)
{
    const QByteArray text = settingsText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(IniDocument::parse(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void serialize(benchmark::State &state)
{
    const IniDocument doc = IniDocument::parse(settingsText(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.serialize());
    state.SetComplexityN(state.range(0));
}

// A fresh store each time: stat, read and parse, then the lookup. The baseline of cachedRead.
void coldRead(benchmark::State &state)
{
    const int sections = int(state.range(0));
    const SettingsFile file(sections);
    if (!file.ok) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    const QString app = kAppName.arg(sections - 1);
    for (auto _ : state) {
        const SettingsStore store(file.path());
        benchmark::DoNotOptimize(store.read(app, QStringLiteral("tim"), QStringLiteral("qz1"), {}));
    }
}

void cachedRead(benchmark::State &state)
{
    const int sections = int(state.range(0));
    const SettingsFile file(sections);
    const SettingsStore store(file.path());
    const QString app = kAppName.arg(sections - 1);
    if (!file.ok || store.read(app, QStringLiteral("tim"), QStringLiteral("qz1"), {}) != QStringLiteral("01:15")) {
        state.SkipWithError("the settings file does not read back");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read(app, QStringLiteral("tim"), QStringLiteral("qz1"), {}));
}

}  // namespace

// 100 to 10 000 sections: the fitted complexity shows whether the work stays linear.
BENCHMARK(parse)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(serialize)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(coldRead)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(cachedRead)->Arg(10000)->Unit(benchmark::kMicrosecond);

namespace {

// Keeps each run's time, so the cached read can be set against the cold one after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: run_all.sh filters the lines by their names.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                realTime_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const std::string &figure, const std::string &baseline) const
    {
        const auto f = realTime_.find(figure);
        const auto b = realTime_.find(baseline);
        if (f == realTime_.end() || b == realTime_.end() || f->second <= 0)
            return;
        std::printf("%s is %.0f times faster than %s\n", figure.c_str(), b->second / f->second,
                    baseline.c_str());
    }

private:
    std::map<std::string, double> realTime_;
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("cachedRead/10000", "coldRead/10000");
    benchmark::Shutdown();
    return 0;
}
