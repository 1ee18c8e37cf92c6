/*
 * Parses the benchmark options, settles Qt's platform in the environment, then lets the caller's
 * setup run the benchmarks and turns the text it returns into the exit code.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace curvillon::bench {

int BenchMain(int argc, char** argv, const char* qtPlatform, const AroundBenchmarks& around, bool ownOptions)
{
    benchmark::Initialize(&argc, argv);
    if (!ownOptions && benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Must come before `around`, where the application object reads the variable; an empty value
    // counts as unset.
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (qtPlatform != nullptr && (chosen == nullptr || *chosen == '\0'))
        setenv("QT_QPA_PLATFORM", qtPlatform, 1);

    const std::string failure = around(argc, argv, [] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    if (failure.empty())
        return 0;
    // A path such as build/click_bench is printed as click_bench.
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "benchmark";
    std::fprintf(stderr, "%s: %s\n", program.c_str(), failure.c_str());
    return 1;
}

} // namespace curvillon::bench
