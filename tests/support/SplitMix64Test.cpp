#include "support/SplitMix64.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace curvillon {
namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

struct RangeRow {
    const char* name;
    std::int32_t low;
    std::int32_t high;
};

// Small ranges, so that every value in them comes up in a few thousand draws.
const RangeRow kRanges[] = {
    {"OneValue", 7, 7},
    {"TwoValues", 0, 1},
    {"FromZero", 0, 9},
    {"AcrossZero", -1, 3},
    {"NegativeOnly", -10, -7},
    {"OneOffEachEdge", -1, 41},
    {"AtTheTopOfInt32", kHighest - 3, kHighest},
    {"AtTheBottomOfInt32", kLowest, kLowest + 3},
};

class SplitMix64Ranges : public testing::TestWithParam<RangeRow> {};

TEST_P(SplitMix64Ranges, BetweenGivesEveryValueOfTheRangeAndNoOther)
{
    const RangeRow& range = GetParam();
    const auto values = static_cast<std::int64_t>(range.high) - range.low + 1;
    SplitMix64 random(20270104);
    std::set<std::int32_t> seen;
    for (std::int64_t draw = 0; draw < 200 * values; ++draw) {
        const std::int32_t value = random.Between(range.low, range.high);
        ASSERT_GE(value, range.low);
        ASSERT_LE(value, range.high);
        seen.insert(value);
    }
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), values);
}

INSTANTIATE_TEST_SUITE_P(SplitMix64, SplitMix64Ranges, testing::ValuesIn(kRanges), RowName{});

// The whole of int32: its span does not fit in int32, so it must not wrap;
// draws then fall in every quarter of the range.
TEST(SplitMix64, BetweenSpansTheWholeOfInt32)
{
    SplitMix64 random(20270104);
    std::set<int> quarters;
    for (int draw = 0; draw < 1000; ++draw)
        quarters.insert(static_cast<int>((std::int64_t{random.Between(kLowest, kHighest)} - kLowest) >> 30));
    EXPECT_EQ(quarters, (std::set<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace curvillon
