// The drawing model with the x87's Extended beside the software one, in one
// program so that both are measured in the same run. model_bench.cpp holds
// the benchmarks and is compiled once against each build of the model; this
// part belongs to neither and checks that both draw the same pixels.
#include "BenchMain.h"
#include "ModelPictures.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace curvillon_bench {

namespace {

struct Entry {
    std::string extended;
    Picture (*draw)();
};

// Filled while the benchmark sources are initialised, in whatever order.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

std::string Compare()
{
    const std::vector<Entry>& entries = Entries();
    if (entries.size() < 2)
        return "only one Extended was built into the benchmark; the software one needs Boost's headers "
               "(CURVILLON_BOOST_INCLUDE_DIR)";
    const Picture first = entries.front().draw();
    if (first.empty())
        return "the " + entries.front().extended + " Extended drew nothing";
    for (std::size_t k = 1; k < entries.size(); ++k) {
        const Picture other = entries[k].draw();
        if (other.size() != first.size())
            return "the " + entries[k].extended + " Extended's picture has " + std::to_string(other.size()) +
                   " bytes, the " + entries.front().extended + " one's " + std::to_string(first.size());
        std::size_t differing = 0;
        std::size_t firstDiffering = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
            if (first[i] != other[i] && differing++ == 0)
                firstDiffering = i;
        if (differing != 0)
            return "the " + entries[k].extended + " and the " + entries.front().extended + " Extended differ in " +
                   std::to_string(differing) + " of " + std::to_string(first.size()) +
                   " picture bytes, the first at byte " + std::to_string(firstDiffering);
    }
    return {};
}

} // namespace

void AddPicture(const char* extended, Picture (*draw)())
{
    Entries().push_back({extended, draw});
}

const std::string& PicturesDisagree()
{
    static const std::string verdict = Compare();
    return verdict;
}

} // namespace curvillon_bench

int main(int argc, char** argv)
{
    return curvillon::bench::BenchMain(argc, argv, nullptr,
                                       [](int& /*argc*/, char** /*argv*/, const curvillon::bench::RunBenchmarks& run) {
                                           run();
                                           return std::string();
                                       });
}
