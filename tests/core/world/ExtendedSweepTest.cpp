// The x87 Extended against the software one, bit for bit, on seeded random
// operands: every operation Extended has, the conversions, Real6, and the
// model's own code through them (the world mapping, Bezier points and
// samples, the chain's mirrored control point). The core keeps its values
// between operations as double and Real6 and does no arithmetic in double
// itself, but on 32-bit x86 the compiler holds doubles in the x87's 80-bit
// registers, where a missing rounding to 53 bits would go unseen by every
// test that stays on one type; so whatever passes through a double is
// compared as the model does it, inlined and across calls.
//
// The seed is fixed so that every run checks the same cases; set
// CURVILLON_SWEEP_SEED to sweep others. A failure names the seed, the case
// and its operands.
//
// Left out, as in the fuzz target: results below 2^-16382, where the x87 has
// subnormals and the software type has none (the model never comes near).
// Any NaN matches any NaN: their payloads mean nothing to the model.
#include "ExtendedSweepSide.h"

#include "core/world/Extended.h"
#include "support/SplitMix64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace curvillon {
namespace {

using sweep::Bits80;

constexpr std::uint64_t kDefaultSeed = 0x5EED'CAFE'F00D'0001;
constexpr int kPairs = 2000;
constexpr int kConversions = 4000;
constexpr int kModelCases = 300;
// A chain draws two segments, so one case in so many is a chain.
constexpr int kChainEvery = 6;
constexpr int kSampledSegments = 20;

constexpr int kBias = ExtendedParts::kBias;
constexpr int kSpecialExponent = ExtendedParts::kSpecialExponent;
constexpr std::uint64_t kIntegerBit = ExtendedParts::kIntegerBit;
constexpr int kMinExponent = 1 - kBias;
constexpr int kMaxExponent = kSpecialExponent - 1 - kBias;
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::uint64_t Seed()
{
    const char* text = std::getenv("CURVILLON_SWEEP_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// ---- the ten bytes ----------------------------------------------------------

// A normal number: m's top bit made the integer bit, at 2^exponent (clamped
// to the normal range).
Bits80 Normal(std::uint64_t m, int exponent, bool negative)
{
    return Pack(m | kIntegerBit, std::clamp(exponent, kMinExponent, kMaxExponent) + kBias, negative);
}

// m * 2^power exactly, as long as the exponent stays in the normal range.
Bits80 Scaled(std::uint64_t m, int power, bool negative)
{
    if (m == 0)
        return Pack(0, 0, negative);
    const int shift = std::countl_zero(m);
    return Normal(m << shift, 63 - shift + power, negative);
}

bool SameOrBothNaN(Bits80 a, Bits80 b)
{
    return a == b || (IsNaN(a) && IsNaN(b));
}

bool SameOrBothNaN(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

std::string Text(Bits80 bits)
{
    char text[40];
    std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, Negative(bits) ? '-' : '+', Exponent(bits),
                  bits.significand);
    return text;
}

std::string Text(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a [%016" PRIX64 "]", value, std::bit_cast<std::uint64_t>(value));
    return text;
}

std::string Text(std::int32_t value)
{
    return std::to_string(value);
}

std::string Text(unsigned value)
{
    return std::to_string(value);
}

std::string Text(const sweep::Real6Bytes& bytes)
{
    char text[3 * 6];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
                  bytes[5]);
    return text;
}

std::string Text(const sweep::Rounded6& rounded)
{
    return rounded.overflow ? "overflow" : Text(rounded.bytes);
}

bool Same(const sweep::Rounded6& a, const sweep::Rounded6& b)
{
    return a.overflow == b.overflow && a.bytes == b.bytes;
}

bool Same(Bits80 a, Bits80 b)
{
    return SameOrBothNaN(a, b);
}

bool Same(double a, double b)
{
    return SameOrBothNaN(a, b);
}

template <typename T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

// ---- operands ---------------------------------------------------------------

// Operands from everywhere a fault could hide: the whole exponent range, the
// model's range, integers, doubles (subnormal ones included), Real6 values,
// specials, values half-way between two doubles or near the edges of double
// and int32, and second operands made from the first so that sums tie,
// cancel and lie 63 to 66 places apart and quotients come out exact.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Bits80 Next(const Bits80* first = nullptr)
    {
        switch (random_.Next() % 8) {
        case 0:
            return Normal(random_.Next(), Between(kMinExponent, kMaxExponent), Sign());
        case 1:
            return Normal(random_.Next(), Between(-70, 70), Sign());
        case 2:
            return Scaled(random_.Next() >> (33 + random_.Next() % 31), 0, Sign());
        case 3:
            return Scaled(random_.Next() >> 11, Between(-1074, 971), Sign());
        case 4:
            return Normal(random_.Next() & ~std::uint64_t{0xFFFFFF}, Between(-128, 126), Sign());
        case 5:
            return Special();
        case 6:
            return first != nullptr ? Related(*first) : Normal(random_.Next(), Between(-70, 70), Sign());
        default:
            return NearEdge();
        }
    }

    double Double()
    {
        if (random_.Next() % 8 == 0)
            return std::bit_cast<double>(random_.Next()); // any bits: NaNs, infinities, subnormals
        const auto m = static_cast<double>(random_.Next() >> 11);
        return std::ldexp(random_.Next() % 2 == 0 ? m : -m, Between(-1074, 971));
    }

    std::int32_t Int32()
    {
        const auto magnitude = static_cast<std::uint32_t>(random_.Next()) >> (random_.Next() % 32);
        return std::bit_cast<std::int32_t>(Sign() ? 0u - magnitude : magnitude);
    }

    sweep::Real6Bytes Real6Bytes()
    {
        const std::uint64_t bits = random_.Next();
        sweep::Real6Bytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        if (random_.Next() % 16 == 0)
            bytes[0] = 0;
        return bytes;
    }

    // A Real6 in [0, 1], as the curve parameter is.
    sweep::Real6Bytes Parameter()
    {
        sweep::Real6Bytes bytes = Real6Bytes();
        bytes[0] = static_cast<std::uint8_t>(Between(89, 128));
        bytes[5] &= 0x7F;
        if (random_.Next() % 32 == 0)
            bytes = {129, 0, 0, 0, 0, 0}; // 1
        return bytes;
    }

    // A coordinate as clicks and windows make them: mostly of the model's
    // size, now and then far out.
    double Coordinate()
    {
        const auto m = static_cast<double>(random_.Next() >> 11);
        const int power = random_.Next() % 16 == 0 ? Between(-60, 60) : Between(-53, -40);
        return std::ldexp(random_.Next() % 2 == 0 ? m : -m, power);
    }

    std::int32_t Between(std::int32_t low, std::int32_t high) { return low + random_.NextBelow(high - low + 1); }

    bool Sign() { return random_.Next() % 2 == 0; }

private:
    std::size_t Index(std::size_t count) { return static_cast<std::size_t>(random_.Next() % count); }

    Bits80 Special()
    {
        static constexpr std::array<Bits80, 10> kSpecials{{
            {0, 0},
            {kIntegerBit, kSpecialExponent},                      // infinity
            {kIntegerBit | (kIntegerBit >> 1), kSpecialExponent}, // NaN
            {~std::uint64_t{0}, kSpecialExponent - 1},            // the largest finite
            {kIntegerBit, 1},                                     // the smallest normal
            {kIntegerBit, kBias},                                 // 1
            {kIntegerBit, kBias + 31},                            // 2^31
            {~std::uint64_t{0} << 33, kBias + 30},                // 2^31 - 1
            {0xFFFFFFFFFFFFF800, kBias + 1023},                   // the largest double
            {kIntegerBit, kBias - 1074},                          // the smallest double
        }};
        const Bits80 special = kSpecials[Index(kSpecials.size())];
        return Pack(special.significand, special.signAndExponent, Sign());
    }

    Bits80 Related(Bits80 first)
    {
        const int exponent = Exponent(first) - kBias;
        switch (random_.Next() % 5) {
        case 0: // the same but for the last few bits: cancellation
            if (!IsFiniteNonzero(first))
                return first;
            return Normal(first.significand ^ (random_.Next() >> (1 + random_.Next() % 63)), exponent, Sign());
        case 1: // far below, where rounding the sum is hardest
            return Normal(random_.Next() >> (random_.Next() % 2 == 0 ? 0 : 62), exponent - Between(63, 66), Sign());
        case 2: // half of the first's last place, or one and a half
            return Scaled(random_.Next() % 2 == 0 ? 1 : 3, exponent - 64, Sign());
        case 3: // the first times a small odd number, which then divides it exactly
            return sweep::X87Side().Multiply(first, Scaled(static_cast<std::uint64_t>(Between(0, 255) | 1), 0, Sign()));
        default: // itself, or its negation
            return Pack(first.significand, Exponent(first), Sign());
        }
    }

    Bits80 NearEdge()
    {
        static constexpr std::array<std::uint64_t, 5> kLowBits{0x400, 0x3FF, 0x401, 0x000, 0x7FF};
        static constexpr std::array<std::array<int, 2>, 4> kExponents{{
            {-70, 70},      // the model's values, half-way between two doubles
            {-1080, -1020}, // doubles getting subnormal
            {1020, 1025},   // doubles overflowing
            {28, 32},       // the edge of int32 for Trunc
        }};
        const std::uint64_t low = kLowBits[Index(kLowBits.size())];
        const auto& range = kExponents[Index(kExponents.size())];
        return Normal((random_.Next() & ~std::uint64_t{0x7FF}) | low, Between(range[0], range[1]), Sign());
    }

    SplitMix64 random_;
};

// ---- comparing --------------------------------------------------------------

// Counts the differences, shows the first few in full, and says at the end
// how to run the same cases again.
class Differences {
public:
    explicit Differences(std::uint64_t seed) : seed_(seed) {}
    Differences(const Differences&) = delete;
    Differences& operator=(const Differences&) = delete;

    ~Differences()
    {
        EXPECT_EQ(count_, 0) << "the x87 and the software Extended differ in " << count_ << " of " << compared_
                             << " results; to run the same cases again: CURVILLON_SWEEP_SEED=" << seed_;
    }

    // `operands` only describes the case; it is called only on a difference.
    template <typename T, typename Describe>
    void Check(const char* what, int index, const T& x87, const T& soft, Describe operands)
    {
        ++compared_;
        if (Same(x87, soft))
            return;
        if (++count_ <= kShown)
            ADD_FAILURE() << "seed " << seed_ << ", case " << index << ": " << what << "(" << operands()
                          << ")\n      x87: " << Text(x87) << "\n software: " << Text(soft);
    }

private:
    static constexpr long kShown = 10;
    std::uint64_t seed_;
    long count_ = 0;
    long compared_ = 0;
};

// How often the cases that are hard to get right came up: a change to the
// operands that lost them would leave a sweep that passes for nothing.
struct Reached {
    long overflows = 0;      // finite operands, an infinite result
    long farSums = 0;        // opposite signs, leading bits 65 places apart
    long unordered = 0;      // comparisons with a NaN
    long doubleTies = 0;     // half-way between two doubles
    long truncBeyond = 0;    // saturated to the edge of int32
    long real6Overflows = 0; // too large for a Real6
};

// Whether the x87 result is one the software type is meant to agree with.
bool Comparable(char operation, Bits80 a, Bits80 b, Bits80 x87)
{
    if (IsFiniteNonzero(a) && IsFiniteNonzero(b)) {
        const int ea = Exponent(a) - kBias;
        const int eb = Exponent(b) - kBias;
        if ((operation == '*' && ea + eb < kMinExponent) || (operation == '/' && ea - eb - 1 < kMinExponent))
            return false;
    }
    return !(Exponent(x87) == 0 && x87.significand != 0);
}

void CheckValue(Differences& differences, Reached& reached, int index, Bits80 a)
{
    const auto& x87 = sweep::X87Side();
    const auto& soft = sweep::SoftSide();
    const auto operand = [a] { return Text(a); };
    differences.Check("negate", index, x87.Negate(a), soft.Negate(a), operand);
    differences.Check("to double", index, x87.ToDouble(a), soft.ToDouble(a), operand);
    differences.Check("through double", index, x87.ThroughDouble(a), soft.ThroughDouble(a), operand);
    differences.Check("parts round trip", index, x87.RoundTrip(a), soft.RoundTrip(a), operand);
    const std::int32_t truncated = x87.Trunc(a);
    differences.Check("trunc", index, truncated, soft.Trunc(a), operand);
    const sweep::Rounded6 rounded = x87.Round6(a);
    differences.Check("Real6 round", index, rounded, soft.Round6(a), operand);

    const int exponent = Exponent(a) - kBias;
    reached.doubleTies += (a.significand & 0x7FF) == 0x400 && exponent >= -1022 && exponent <= 1023 ? 1 : 0;
    reached.truncBeyond += !IsNaN(a) && (truncated == kInt32Max || truncated == kInt32Min) ? 1 : 0;
    reached.real6Overflows += rounded.overflow && IsFiniteNonzero(a) ? 1 : 0;
}

void CheckPair(Differences& differences, Reached& reached, int index, Bits80 a, Bits80 b)
{
    const auto& x87 = sweep::X87Side();
    const auto& soft = sweep::SoftSide();
    struct Operation {
        char symbol;
        const char* name;
        Bits80 (sweep::Side::*apply)(Bits80, Bits80) const;
    };
    static constexpr std::array<Operation, 4> kOperations{{
        {'+', "add", &sweep::Side::Add},
        {'-', "subtract", &sweep::Side::Subtract},
        {'*', "multiply", &sweep::Side::Multiply},
        {'/', "divide", &sweep::Side::Divide},
    }};
    for (const std::array<Bits80, 2>& order : {std::array{a, b}, std::array{b, a}}) {
        const Bits80 x = order[0];
        const Bits80 y = order[1];
        const auto operands = [x, y] { return Text(x) + ", " + Text(y); };
        for (const Operation& operation : kOperations) {
            const Bits80 result = (x87.*operation.apply)(x, y);
            if (!Comparable(operation.symbol, x, y, result))
                continue;
            differences.Check(operation.name, index, result, (soft.*operation.apply)(x, y), operands);
            // The result goes on as a value of its own, as results do in the model.
            CheckValue(differences, reached, index, result);
            reached.overflows +=
                IsFiniteNonzero(x) && IsFiniteNonzero(y) && Exponent(result) == kSpecialExponent ? 1 : 0;
        }
        differences.Check("compare", index, x87.Compare(x, y), soft.Compare(x, y), operands);
        const int distance = Exponent(x) - Exponent(y);
        reached.farSums +=
            IsFiniteNonzero(x) && IsFiniteNonzero(y) && Negative(x) != Negative(y) && distance == 65 ? 1 : 0;
        reached.unordered += IsNaN(x) || IsNaN(y) ? 1 : 0;
    }
}

// ---- the sweeps -------------------------------------------------------------

TEST(ExtendedSweep, ArithmeticComparisonsAndRoundingAgreeBitForBit)
{
    RequireExtendedPrecision();
    const std::uint64_t seed = Seed();
    Operands operands(seed);
    Reached reached;
    {
        Differences differences(seed);
        for (int index = 0; index < kPairs; ++index) {
            const Bits80 a = operands.Next();
            const Bits80 b = operands.Next(&a);
            CheckValue(differences, reached, index, a);
            CheckPair(differences, reached, index, a, b);
        }
    }
    EXPECT_GT(reached.overflows, 0);
    EXPECT_GT(reached.farSums, 0);
    EXPECT_GT(reached.unordered, 0);
    EXPECT_GT(reached.doubleTies, 0);
    EXPECT_GT(reached.truncBeyond, 0);
    EXPECT_GT(reached.real6Overflows, 0);
}

TEST(ExtendedSweep, ConversionsIntoExtendedAgreeBitForBit)
{
    const std::uint64_t seed = Seed();
    Operands operands(seed);
    Differences differences(seed);
    const auto& x87 = sweep::X87Side();
    const auto& soft = sweep::SoftSide();
    for (int index = 0; index < kConversions; ++index) {
        const std::int32_t integer = operands.Int32();
        differences.Check("from int32", index, x87.FromInt32(integer), soft.FromInt32(integer),
                          [integer] { return Text(integer); });
        const double value = operands.Double();
        differences.Check("from double", index, x87.FromDouble(value), soft.FromDouble(value),
                          [value] { return Text(value); });
        const sweep::Real6Bytes bytes = operands.Real6Bytes();
        differences.Check("Real6 value", index, x87.Value6(bytes), soft.Value6(bytes), [bytes] { return Text(bytes); });
    }
}

sweep::MappingRow Window(Operands& operands)
{
    sweep::MappingRow window;
    window.width = operands.Between(1, 4000);
    window.height = operands.Between(1, 4000);
    window.xmin = operands.Coordinate();
    window.xmax = operands.Between(0, 15) == 0 ? window.xmin : operands.Coordinate();
    window.ymin = operands.Coordinate();
    window.ymax = operands.Coordinate();
    window.ix = operands.Between(-1000, 5000);
    window.iy = operands.Between(-1000, 5000);
    window.x = operands.Coordinate();
    window.y = operands.Coordinate();
    return window;
}

std::string Text(const sweep::MappingRow& w)
{
    return std::to_string(w.width) + " x " + std::to_string(w.height) + ", x " + Text(w.xmin) + " .. " + Text(w.xmax) +
           ", y " + Text(w.ymin) + " .. " + Text(w.ymax) + "; pixel " + std::to_string(w.ix) + ", " +
           std::to_string(w.iy) + "; point " + Text(w.x) + ", " + Text(w.y);
}

std::string Text(const sweep::Segment& segment)
{
    std::string text;
    for (const double coordinate : segment)
        text += (text.empty() ? "" : ", ") + Text(coordinate);
    return text;
}

sweep::Segment RandomSegment(Operands& operands)
{
    sweep::Segment segment{};
    for (double& coordinate : segment)
        coordinate = operands.Coordinate();
    return segment;
}

void CheckMapping(Differences& differences, int index, const sweep::MappingRow& window)
{
    const sweep::Mapping x87 = sweep::X87Side().Map(window);
    const sweep::Mapping soft = sweep::SoftSide().Map(window);
    const auto describe = [&window] { return Text(window); };
    differences.Check("SetWorld overflow", index, x87.overflow, soft.overflow, describe);
    differences.Check("ScaleX", index, x87.scaleX, soft.scaleX, describe);
    differences.Check("ScaleY", index, x87.scaleY, soft.scaleY, describe);
    differences.Check("OffsetX", index, x87.offsetX, soft.offsetX, describe);
    differences.Check("OffsetY", index, x87.offsetY, soft.offsetY, describe);
    differences.Check("ScreenToWorldX", index, x87.worldX, soft.worldX, describe);
    differences.Check("ScreenToWorldY", index, x87.worldY, soft.worldY, describe);
    differences.Check("WorldToScreenX", index, x87.screenX, soft.screenX, describe);
    differences.Check("WorldToScreenY", index, x87.screenY, soft.screenY, describe);
}

void CheckChain(Differences& differences, Operands& operands, int index, const sweep::MappingRow& window)
{
    sweep::Presses presses{};
    for (std::int32_t& coordinate : presses)
        coordinate = operands.Between(-100, 600);
    const auto x87 = sweep::X87Side().Chain(window, presses);
    const auto soft = sweep::SoftSide().Chain(window, presses);
    const auto describe = [&window, &presses] {
        std::string text = Text(window) + "; presses";
        for (const std::int32_t coordinate : presses)
            text += " " + std::to_string(coordinate);
        return text;
    };
    for (std::size_t k = 0; k < x87.size(); ++k) {
        for (std::size_t i = 0; i < x87[k].size(); ++i)
            differences.Check(k == 0 ? "chain after four presses" : "chain after six presses", index, x87[k][i],
                              soft[k][i], describe);
    }
}

TEST(ExtendedSweep, WorldMappingBezierPointsAndChainAgreeBitForBit)
{
    RequireExtendedPrecision();
    const std::uint64_t seed = Seed();
    Operands operands(seed);
    Differences differences(seed);
    for (int index = 0; index < kModelCases; ++index) {
        const sweep::MappingRow window = Window(operands);
        CheckMapping(differences, index, window);
        if (index % kChainEvery == 0 && !sweep::X87Side().Map(window).overflow)
            CheckChain(differences, operands, index, window);

        const sweep::Segment segment = RandomSegment(operands);
        const sweep::Real6Bytes t = operands.Parameter();
        const auto x87 = sweep::X87Side().Point(segment, t);
        const auto soft = sweep::SoftSide().Point(segment, t);
        const auto describe = [&segment, &t] { return Text(segment) + "; t " + Text(t); };
        differences.Check("BezierPoint x", index, x87[0], soft[0], describe);
        differences.Check("BezierPoint y", index, x87[1], soft[1], describe);
    }
}

TEST(ExtendedSweep, SampledSegmentsAgreeBitForBit)
{
    const std::uint64_t seed = Seed();
    Operands operands(seed);
    Differences differences(seed);
    for (int index = 0; index < kSampledSegments; ++index) {
        const sweep::Segment segment = RandomSegment(operands);
        const sweep::Samples x87 = sweep::X87Side().Sample(segment);
        const sweep::Samples soft = sweep::SoftSide().Sample(segment);
        const auto describe = [&segment] { return Text(segment); };
        differences.Check("sample count", index, x87.count, soft.count, describe);
        for (std::size_t i = 0; i < x87.xy.size(); ++i)
            differences.Check("sample", index, x87.xy[i], soft.xy[i], describe);
    }
}

} // namespace
} // namespace curvillon
