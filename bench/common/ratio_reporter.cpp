/*
 * Collects a real time per benchmark name while the console table prints, then turns pairs of them
 * into ratio lines. ReportRuns fills the map and both print methods read it through times, so they
 * have figures only once the benchmarks have run, the order runWithRatios keeps.
 */
#include "bench/common/ratio_reporter.h"

#include <cstdio>
#include <unistd.h>

namespace korvel::bench {

// Colours only on a terminal: run_all.sh filters the lines by their names.
RatioReporter::RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    // Aggregate rows and failed runs are left out, and a name reported again keeps its last time.
    // Times come in each benchmark's own unit, so a figure and its baseline must share one.
    for (const Run &run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            realTime_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<std::pair<double, double>> RatioReporter::times(const std::string &figure,
                                                              const std::string &baseline) const
{
    const auto f = realTime_.find(figure);
    const auto b = realTime_.find(baseline);
    if (f == realTime_.end() || b == realTime_.end())
        return std::nullopt;
    return std::pair(f->second, b->second);
}

void RatioReporter::printTimesAsLong(const std::string &figure, const std::string &baseline) const
{
    const auto t = times(figure, baseline);
    // 30 against a baseline of 20 prints 1.50; a zero baseline prints nothing.
    if (t && t->second > 0)
        std::printf("%s takes %.2f times as long as %s\n", figure.c_str(), t->first / t->second, baseline.c_str());
}

void RatioReporter::printTimesFaster(const std::string &figure, const std::string &baseline) const
{
    const auto t = times(figure, baseline);
    // Divides the other way round: 4 against 200 prints 50.
    if (t && t->first > 0)
        std::printf("%s is %.0f times faster than %s\n", figure.c_str(), t->second / t->first, baseline.c_str());
}

int runWithRatios(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace korvel::bench
