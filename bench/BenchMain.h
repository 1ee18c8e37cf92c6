#pragma once

#include <functional>
#include <string>

namespace curvillon::bench {

// Runs the benchmarks: called once, from what sets them up.
using RunBenchmarks = std::function<void()>;

// What a benchmark program does around its benchmarks: sets up what they
// need (an application object made from `argc` and `argv`, windows, a
// warm-up), calls `run` once and returns why the program failed, or nothing
// when all went well.
using AroundBenchmarks = std::function<std::string(int& argc, char** argv, const RunBenchmarks& run)>;

// A benchmark program's main. Google Benchmark takes its options first; an
// option that nobody knows ends the program with 1, unless the program takes
// options of its own (`ownOptions`), which `around` must read and check. Qt
// is to use `qtPlatform`, where given, unless QT_QPA_PLATFORM says otherwise;
// `around` gets the arguments left and runs the benchmarks. A failure it
// reports is printed after the program's name and ends the program with 1.
int BenchMain(int argc, char** argv, const char* qtPlatform, const AroundBenchmarks& around, bool ownOptions = false);

} // namespace curvillon::bench
