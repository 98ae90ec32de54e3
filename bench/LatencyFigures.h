#pragma once
// A latency benchmark whose every repetition is one timed event, reported
// as the median and the worst of `events` (and the mean and spread).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline void RegisterLatency(const char* name, void (*function)(benchmark::State&), int events) {
    benchmark::RegisterBenchmark(name, function)
        ->Iterations(1)
        ->Repetitions(events)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("worst",
                            [](const std::vector<double>& times) {
                                return *std::max_element(times.begin(), times.end());
                            })
        ->ReportAggregatesOnly(true);
}

} // namespace bench
