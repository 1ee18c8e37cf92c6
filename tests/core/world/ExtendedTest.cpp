#include "core/world/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace curvillon {
namespace {

// The x87 unit can be told to round to fewer bits; the results would then
// quietly differ. Check the running program really gets 64 bits.
TEST(Extended, ArithmeticKeepsSixtyFourSignificantBits)
{
    volatile Extended one = 1;
    volatile Extended lastBit = std::ldexp(Extended{1}, -63);
    EXPECT_NE(one + lastBit, one);
    // Round to nearest even: half of the last bit is dropped.
    volatile Extended halfLastBit = std::ldexp(Extended{1}, -64);
    EXPECT_EQ(one + halfLastBit, one);
    EXPECT_EQ(one + lastBit + halfLastBit, one + 2 * lastBit);
}

TEST(Extended, TruncRoundsTowardZeroAndSaturates)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        Extended value;
        std::int32_t expected;
    } cases[] = {
        {0.99L, 0},
        {-0.99L, 0},
        {483.87L, 483},
        {-1.5L, -1},
        {2147483647.9L, kMax},
        {2147483648.0L, kMax},
        {-2147483648.9L, kMin},
        {-2147483649.0L, kMin},
        {1e30L, kMax},
        {-1e30L, kMin},
        {std::numeric_limits<Extended>::infinity(), kMax},
        {std::numeric_limits<Extended>::quiet_NaN(), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trunc(c.value), c.expected) << static_cast<double>(c.value);
}

} // namespace
} // namespace curvillon
