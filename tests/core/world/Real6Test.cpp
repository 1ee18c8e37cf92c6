/*
 * Checks how Real6 rounds an Extended into six bytes and reads it back, against bytes worked out
 * by hand. One table of rows feeds both the byte comparison and the check that storing a read
 * value again changes nothing. Input beyond the format's range, infinity and NaN included, must
 * end in Real6Overflow.
 */
#include "core/world/Real6.h"
#include "support/RowName.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

namespace curvillon {

namespace {

// Builds significand * 2^exponent from an integer significand, exactly.
Extended Exact(std::uint64_t significand, int exponent)
{
    // Moves the highest set bit up to bit 63, where the integer bit belongs, and lowers the
    // exponent to match: Exact(3, -130) shifts by 62 and becomes 1.5 * 2^-129. The significand
    // must not be zero, as a shift by 64 is undefined.
    const int shift = std::countl_zero(significand);
    return Extended::FromParts({significand << shift, ExtendedParts::kBias + 63 - shift + exponent, false});
}

const Extended kInfinity = Extended::FromParts({ExtendedParts::kIntegerBit, ExtendedParts::kSpecialExponent, false});

constexpr std::uint64_t kOne40 = std::uint64_t{1} << 39; // 1.0 with 40 significant bits

struct StoreRow {
    const char* name;
    Extended value;
    Real6::Bytes bytes; // worked out by hand from the layout
};

// Byte 0 is the exponent plus 129; the other five hold the fraction, lowest byte first, with the
// sign in the top bit of the last. -5 is -1.25 * 2^2, so 0x83, and 0x20 for the quarter plus 0x80
// for the sign give 0xA0. CarryLiftsOutOfUnderflow starts just below 2^-128 and rounds up to it,
// so underflow can be judged only after rounding.
const StoreRow kStores[] = {
    // The forms the program relies on.
    {"MinusFive", -5.0, {0x83, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {"OneHundredFifty", 150.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0x16}},
    {"MinusTen", -10.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {"ThreeHundred", 300.0, {0x89, 0x00, 0x00, 0x00, 0x00, 0x16}},
    {"OneHundredth", 0.01, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
    {"One", 1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Zero", 0.0, {0, 0, 0, 0, 0, 0}},
    {"NegativeZero", -0.0, {0, 0, 0, 0, 0, 0}},
    // Rounding to 40 significant bits: the first dropped bit decides.
    {"BelowHalfRoundsDown", Exact((kOne40 << 2) + 1, -41), {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"TieRoundsAwayFromZero", Exact((kOne40 << 1) + 1, -40), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {"NegativeTieRoundsAwayFromZero", -Exact((kOne40 << 1) + 1, -40), {0x81, 0x01, 0x00, 0x00, 0x00, 0x80}},
    {"AboveHalfRoundsUp", Exact((((kOne40 << 1) + 1) << 23) + 1, -63), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {"LargestFraction", Exact((kOne40 << 1) - 1, -39), {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"CarryRaisesTheExponent", Exact((kOne40 << 2) - 1, -40), {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // The ends of the exponent range.
    {"SmallestPositive", Exact(1, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"CarryLiftsOutOfUnderflow", Exact((kOne40 << 2) - 1, -169), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"UnderflowStoresZero", Exact(3, -130), {0, 0, 0, 0, 0, 0}},
    {"NegativeUnderflowStoresZero", -Exact(1, -129), {0, 0, 0, 0, 0, 0}},
    {"ExtendedSubnormalStoresZero", Extended::FromParts({1, 0, false}), {0, 0, 0, 0, 0, 0}},
    {"LargestFinite", Exact((kOne40 << 1) - 1, 126 - 39), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"LargestNegative", -Exact((kOne40 << 1) - 1, 126 - 39), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

class Real6Stores : public testing::TestWithParam<StoreRow> {};

TEST_P(Real6Stores, GiveTheExpectedBytes)
{
    EXPECT_EQ(Real6::Round(GetParam().value), Real6{GetParam().bytes});
}

INSTANTIATE_TEST_SUITE_P(Real6, Real6Stores, testing::ValuesIn(kStores), RowName{});

TEST(Real6, ReadsExactly)
{
    // 0x7A: exponent 2^(122 - 129); fraction 0x233D0A7D71 over 2^39.
    const Real6 hundredth{Real6::Bytes{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}};
    // Adding kOne40 puts back the leading 1 that the bytes leave out.
    EXPECT_EQ(hundredth.Value(), Exact(kOne40 + 0x23D70A3D71, -7 - 39));
    EXPECT_EQ((Real6{Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}.Value()), -Exact((kOne40 << 1) - 1, 126 - 39));
    EXPECT_EQ((Real6{Real6::Bytes{0x01, 0, 0, 0, 0, 0}}.Value()), Exact(1, -128));
}

TEST(Real6, ZeroExponentMeansZeroWhateverTheOtherBytes)
{
    EXPECT_EQ((Real6{Real6::Bytes{0x00, 0x12, 0x34, 0x56, 0x78, 0xFF}}.Value()), 0.0);
}

TEST(Real6, StoringWhatWasReadGivesTheSameBytes)
{
    for (const StoreRow& store : kStores) {
        // A stored value has at most 40 significant bits, so the second rounding has nothing to
        // drop.
        const Real6 stored = Real6::Round(store.value);
        EXPECT_EQ(Real6::Round(stored.Value()), stored) << store.name;
    }
}

TEST(Real6, OverflowIsAnErrorNeverAWrappedValue)
{
    // The third value, (2^41 - 1) * 2^86, is still below 2^127 and overflows only through the
    // carry of its rounding, so a range check made before rounding alone would miss it.
    const Extended tooLarge[] = {
        Exact(1, 127), // biased exponent 256
        -Exact(1, 127),
        Exact((kOne40 << 2) - 1, 126 - 40), // rounds up into exponent 256
        Extended::FromParts({~std::uint64_t{0}, ExtendedParts::kSpecialExponent - 1, false}), // the largest
        kInfinity,
        Extended::FromParts({ExtendedParts::kIntegerBit | 1, ExtendedParts::kSpecialExponent, false}), // a NaN
    };
    for (const Extended& value : tooLarge) {
        try {
            (void)Real6::Round(value);
            ADD_FAILURE() << "no error for " << static_cast<double>(value);
        } catch (const Real6Overflow& error) {
            EXPECT_NE(std::string(error.what()).find("overflow"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace curvillon
