#pragma once
// Google Benchmark's console table, followed by lines that set a figure against its baseline
// from the same run: the targets are ratios, and machines differ too much for absolute times.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();

    void ReportRuns(const std::vector<Run> &runs) override;

    // "<figure> takes N.NN times as long as <baseline>"; nothing when either did not run.
    void printTimesAsLong(const std::string &figure, const std::string &baseline) const;
    // "<figure> is N times faster than <baseline>"; nothing when either did not run.
    void printTimesFaster(const std::string &figure, const std::string &baseline) const;

private:
    // The real times of `figure` and `baseline`, when both ran.
    std::optional<std::pair<double, double>> times(const std::string &figure, const std::string &baseline) const;

    std::map<std::string, double> realTime_;
};

// The whole main of such a benchmark: runs the benchmarks the command line picks, then hands
// the reporter to `printRatios` for the lines after the table. Returns main's exit code.
int runWithRatios(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios);

}  // namespace korvel::bench
