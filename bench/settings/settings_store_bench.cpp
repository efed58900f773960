// The settings file at sizes far beyond what the programs write: parsing must stay linear, and a
// read of an unchanged file must cost a stat and a lookup, not a parse.
#include "bench/common/ratio_reporter.h"
#include "framework/settings/ini_document.h"
#include "framework/settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

int main(int argc, char **argv)
{
    return korvel::bench::runWithRatios(argc, argv, [](const korvel::bench::RatioReporter &reporter) {
        reporter.printTimesFaster("cachedRead/10000", "coldRead/10000");
    });
}
