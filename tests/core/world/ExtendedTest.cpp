#include "core/world/Extended.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace curvillon {
namespace {

// 2^power, exactly.
Extended PowerOfTwo(int power)
{
    return Extended::FromParts({ExtendedParts::kIntegerBit, ExtendedParts::kBias + power, false});
}

const Extended kInfinity = Extended::FromParts({ExtendedParts::kIntegerBit, ExtendedParts::kSpecialExponent, false});
const Extended kNaN = Extended::FromParts(
    {ExtendedParts::kIntegerBit | (ExtendedParts::kIntegerBit >> 1), ExtendedParts::kSpecialExponent, false});

// Sixty-four significant bits, rounded to nearest even: the x87 unit can be
// told to round to fewer, and a software type could get it wrong.
TEST(Extended, ArithmeticKeepsSixtyFourSignificantBitsRoundingTiesToEven)
{
    const Extended one = 1;
    const Extended lastBit = PowerOfTwo(-63);
    const Extended halfLastBit = PowerOfTwo(-64);
    EXPECT_NE(one + lastBit, one);
    EXPECT_EQ(one + halfLastBit, one);                                // tie, to the even 1
    EXPECT_EQ(one + lastBit + halfLastBit, one + 2 * lastBit);        // tie, to the even 1 + 2^-62
    EXPECT_EQ(one + (halfLastBit + PowerOfTwo(-100)), one + lastBit); // above half
}

TEST(Extended, ConvertsToDoubleRoundingOnce)
{
    // 1 + 2^-53 + 2^-63 lies just above the half-way point between two
    // doubles; rounding first to 53 bits through any wider format in between
    // would not see the 2^-63 and round to even, down to 1.
    const Extended justAboveHalf = Extended(1) + PowerOfTwo(-53) + PowerOfTwo(-63);
    EXPECT_EQ(static_cast<double>(justAboveHalf), 1 + 0x1p-52);
    EXPECT_EQ(static_cast<double>(Extended(1) + PowerOfTwo(-53)), 1.0); // tie, to the even 1
    EXPECT_EQ(static_cast<double>(Extended(-483.87)), -483.87);
}

TEST(Extended, PartsAreTheX87Layout)
{
    const struct {
        Extended value;
        ExtendedParts parts;
    } rows[] = {
        {1, {ExtendedParts::kIntegerBit, 16383, false}},
        {-3, {0xC000000000000000, 16384, true}},
        {0.5, {ExtendedParts::kIntegerBit, 16382, false}},
        {0, {0, 0, false}},
        {-0.0, {0, 0, true}},
        {kInfinity, {ExtendedParts::kIntegerBit, 0x7FFF, false}},
        {-kInfinity, {ExtendedParts::kIntegerBit, 0x7FFF, true}},
    };
    for (const auto& row : rows) {
        const ExtendedParts parts = row.value.Parts();
        EXPECT_EQ(parts.significand, row.parts.significand) << static_cast<double>(row.value);
        EXPECT_EQ(parts.exponent, row.parts.exponent) << static_cast<double>(row.value);
        EXPECT_EQ(parts.negative, row.parts.negative) << static_cast<double>(row.value);
        EXPECT_EQ(Extended::FromParts(parts), row.value);
    }
    const ExtendedParts nan = kNaN.Parts();
    EXPECT_EQ(nan.exponent, 0x7FFF);
    EXPECT_NE(nan.significand, ExtendedParts::kIntegerBit);
}

TEST(Extended, TruncRoundsTowardZeroAndSaturates)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        Extended value;
        std::int32_t expected;
    } rows[] = {
        {0.99, 0},
        {-0.99, 0},
        {483.87, 483},
        {-1.5, -1},
        {2147483647.9, kMax},
        {2147483648.0, kMax},
        {-2147483648.9, kMin},
        {-2147483649.0, kMin},
        {1e30, kMax},
        {-1e30, kMin},
        {kInfinity, kMax},
        {-kInfinity, kMin},
        {kNaN, kMin},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Trunc(row.value), row.expected) << static_cast<double>(row.value);
}

#if !CURVILLON_PORTABLE_EXTENDED
// Told to round to double precision, as some Windows libraries tell it, the
// x87 would quietly draw other pixels.
TEST(Extended, RefusesAnX87SetToFewerBits)
{
    std::uint16_t saved = 0;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    const auto doublePrecision = static_cast<std::uint16_t>((saved & ~0x0300u) | 0x0200u); // bits 8-9: 0b10
    __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
    EXPECT_THROW(RequireExtendedPrecision(), ExtendedPrecisionLost);
    __asm__ volatile("fldcw %0" : : "m"(saved));
    EXPECT_NO_THROW(RequireExtendedPrecision());
}
#endif

} // namespace
} // namespace curvillon
