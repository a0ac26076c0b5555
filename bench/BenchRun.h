#pragma once
// Runs the benchmarks the command line selects and fails loudly when one
// cannot measure: a benchmark that reports an error (SkipWithError) is named
// on stderr and the program exits with status 1, so a run that measured
// nothing never reads as a result.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

class TFailureCountingReporter : public benchmark::ConsoleReporter {
public:
    int Failures = 0;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred) {
                ++Failures;
                std::fprintf(stderr, "%s could not measure: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// 0 when every selected benchmark measured, 1 otherwise.
inline int RunBenchmarksOrFail()
{
    TFailureCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Failures == 0)
        return 0;
    std::fprintf(stderr, "%d benchmark(s) could not measure\n", reporter.Failures);
    return 1;
}
