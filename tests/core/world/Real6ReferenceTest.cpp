// Real6's rounding against MPFR over many significand patterns and the whole
// exponent range, a little beyond both ends. MPFR rounds the exact value to
// 40 bits, ties away from zero, and the expected bytes are laid out from its
// result as Real6.h defines them; nothing here repeats how Real6.cpp does it.
#include "support/Real6Reference.h"
#include "core/world/Real6.h"
#include "support/SplitMix64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace curvillon {
namespace {

using reference::Mpfr;

constexpr std::uint64_t kIntegerBit = ExtendedParts::kIntegerBit;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
// Real6 keeps the top 40 of the 64 significand bits; this is the first one
// dropped.
constexpr std::uint64_t kFirstDropped = std::uint64_t{1} << 23;

// Whether `exact` lies half-way between its two 40-bit neighbours.
bool Tie(mpfr_ptr exact)
{
    Mpfr down(40);
    Mpfr up(40);
    mpfr_set(down.Get(), exact, MPFR_RNDZ);
    mpfr_set(up.Get(), exact, MPFR_RNDA);
    if (mpfr_equal_p(down.Get(), up.Get()) != 0)
        return false;
    Mpfr middle(64); // both have 40 bits at most one exponent apart: exact
    mpfr_add(middle.Get(), down.Get(), up.Get(), MPFR_RNDN);
    mpfr_div_2ui(middle.Get(), middle.Get(), 1, MPFR_RNDN);
    return mpfr_equal_p(middle.Get(), exact) != 0;
}

struct Expected : reference::Real6Expected {
    bool tie = false;
};

Expected Reference(const ExtendedParts& parts)
{
    Expected result{reference::ExpectedReal6(parts)};
    Mpfr exact(64);
    reference::SetExact(exact.Get(), parts);
    result.tie = Tie(exact.Get());
    return result;
}

// Significands with the integer bit set: walking bits, runs of ones, ties at
// the first dropped bit and their neighbours, all ones, and random ones.
std::vector<std::uint64_t> Significands()
{
    std::vector<std::uint64_t> all;
    all.reserve(512);
    for (int bit = 0; bit < 64; ++bit)
        all.push_back(kIntegerBit | (std::uint64_t{1} << bit));
    for (int low = 0; low < 64; low += 3) {
        for (int high = low; high < 64; high += 5) {
            const std::uint64_t run =
                (high == 63 ? kAllOnes : (std::uint64_t{1} << (high + 1)) - 1) & ~((std::uint64_t{1} << low) - 1);
            all.push_back(kIntegerBit | run);
        }
    }
    SplitMix64 random(0x5EED6);
    const std::uint64_t keptPatterns[] = {kIntegerBit,        kAllOnes,      kIntegerBit | (kFirstDropped << 1),
                                          0xAAAAAAAAAAAAAAAA, random.Next(), random.Next()};
    for (std::uint64_t kept : keptPatterns) {
        kept = (kept | kIntegerBit) & ~((kFirstDropped << 1) - 1);
        all.push_back(kept | kFirstDropped);                            // a tie
        all.push_back(kept | (kFirstDropped - 1));                      // just below
        all.push_back(kept | kFirstDropped | 1);                        // just above
        all.push_back(kept | (random.Next() & (kFirstDropped - 1)));    // below half
        all.push_back(kept | kFirstDropped | (random.Next() & 0xFFFF)); // above half, or a tie
    }
    all.push_back(kAllOnes);
    for (int i = 0; i < 64; ++i)
        all.push_back(random.Next() | kIntegerBit);
    return all;
}

// Unbiased exponents (of the leading bit): Real6 spans 2^-128 to 2^126;
// then a few far outside, where Extended's own range ends.
std::vector<int> Exponents()
{
    std::vector<int> all;
    for (int e = -140; e <= 135; ++e)
        all.push_back(e);
    for (const int e : {-16382, -16381, -1000, -200, 200, 1000, 16383})
        all.push_back(e);
    return all;
}

// Every significand at every exponent, both signs.
std::vector<ExtendedParts> Cases()
{
    const std::vector<std::uint64_t> significands = Significands();
    const std::vector<int> exponents = Exponents();
    std::vector<ExtendedParts> all;
    all.reserve(significands.size() * exponents.size() * 2);
    for (const std::uint64_t significand : significands) {
        for (const int exponent : exponents) {
            all.push_back({significand, exponent + ExtendedParts::kBias, false});
            all.push_back({significand, exponent + ExtendedParts::kBias, true});
        }
    }
    return all;
}

std::string Hex(const Real6::Bytes& b)
{
    char text[3 * 6];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

// What Real6 makes of `parts` against `expected`; empty if all is well.
std::string Mismatch(const ExtendedParts& parts, const Expected& expected)
{
    bool threw = false;
    Real6 stored;
    try {
        stored = Real6::Round(Extended::FromParts(parts));
    } catch (const Real6Overflow&) {
        threw = true;
    }
    const bool same = threw == expected.overflow && (threw || stored.ToBytes() == expected.bytes);
    // And what it stored reads back as the layout says.
    const bool readsBack = threw || reference::ReadsAs(stored.Value(), stored.ToBytes());
    if (same && readsBack)
        return {};
    char value[64];
    std::snprintf(value, sizeof value, "%c%016llX * 2^(%d - 63)", parts.negative ? '-' : '+',
                  static_cast<unsigned long long>(parts.significand), parts.exponent - ExtendedParts::kBias);
    return std::string(value) + ": expected " + (expected.overflow ? "overflow" : Hex(expected.bytes)) + ", got " +
           (threw ? "overflow" : Hex(stored.ToBytes())) + (readsBack ? "" : " (reads back wrong)");
}

TEST(Real6Reference, RoundsAsMpfrRoundsToFortyBitsTiesAwayFromZero)
{
    int mismatches = 0;
    std::string firstMismatches;
    int ties = 0;
    int zeros = 0;
    int overflows = 0;
    for (const ExtendedParts& parts : Cases()) {
        const Expected expected = Reference(parts);
        ties += expected.tie ? 1 : 0;
        zeros += !expected.overflow && expected.bytes[0] == 0 ? 1 : 0;
        overflows += expected.overflow ? 1 : 0;
        const std::string mismatch = Mismatch(parts, expected);
        if (!mismatch.empty() && ++mismatches <= 10)
            firstMismatches += "\n  " + mismatch;
    }
    EXPECT_EQ(mismatches, 0) << "the first ones:" << firstMismatches;
    // The hard cases are all there: ties, underflow to zero, overflow.
    EXPECT_GT(ties, 1000);
    EXPECT_GT(zeros, 1000);
    EXPECT_GT(overflows, 1000);
}

// Below 2^-16382 the x87 has subnormals; whatever Extended makes of them,
// they are far below the smallest Real6.
TEST(Real6Reference, StoresZeroForWhatLiesBelowExtendedsNormalRange)
{
    const ExtendedParts tiny[] = {
        {1, 0, false}, {kAllOnes >> 1, 0, true}, {kIntegerBit | 5, 0, false}, // the last a pseudo-denormal
    };
    for (const ExtendedParts& parts : tiny) {
        const Expected expected = Reference(parts);
        ASSERT_FALSE(expected.overflow);
        ASSERT_EQ(expected.bytes, Real6::Bytes{});
        EXPECT_EQ(Real6::Round(Extended::FromParts(parts)), Real6{}) << std::hex << parts.significand;
    }
}

} // namespace
} // namespace curvillon
