// BuildSkinRegion on every mask the programs shape a window with.
#include "framework/skin/skin_picture.h"
#include "framework/skin/skin_region.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void buildRegion(benchmark::State &state, const char *maskName)
{
    // Loaded once ahead of the timed loop, so the figure covers building the region and not
    // fetching the mask.
    const QImage mask = korvel::skinMask(QString::fromLatin1(maskName));
    if (mask.isNull()) {
        state.SkipWithError("mask missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::BuildSkinRegion(mask));
    // The mask's area, to set the time against its size: a 100 x 50 mask gives 5000.
    state.counters["pixels"] = mask.width() * mask.height();
}

}  // namespace

// The second argument only names the case, here buildRegion/first_panel; the string after it
// arrives as maskName.
BENCHMARK_CAPTURE(buildRegion, first_panel, "panel1/mask.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildRegion, second_panel, "panel2/mask.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildRegion, dvd_panel, "dvd/mask.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildRegion, play_tile, "tiles/play_mask.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(buildRegion, next_tile, "tiles/next_mask.bmp")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
