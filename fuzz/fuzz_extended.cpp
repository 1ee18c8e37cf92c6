// Extended computed twice and compared bit for bit: in the x87 unit, as the
// core is built here, and in the software type the core uses where there is
// no x87 (SoftExtended.h): + - * / and negation, conversion from int32 and
// from double, conversion to double, Trunc and the comparisons.
//
// Input: records until the bytes run out (missing bytes read as 0), each an
// operation byte and its operands. An operand is a kind byte and the few
// bytes that kind needs (see Decoder): raw bits, specials, integers,
// significand patterns at chosen exponents, values at the edges of the
// conversion to double, the drawing model's own values, and values built from
// the first operand so that sums tie, carry and cancel and quotients come out
// exact. An arithmetic result is also converted and truncated, and can be the
// next record's operand.
//
// Left out: operations whose operands or exact result lie below 2^-16382.
// The x87 has subnormals there and the software type has none; the model
// never comes near them. Any NaN matches any NaN: their payloads and signs
// differ between the two and mean nothing to the model.
//
// At exit the target prints how many operations it compared.
#include "FuzzCheck.h"
#include "SoftExtended.h"

#include "core/world/Extended.h"
#include "core/world/Real6.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cinttypes>
#include <limits>

namespace {

using curvillon::Bits80;
using curvillon::Extended;
using curvillon::ExtendedOf;
using curvillon::ExtendedParts;
using curvillon::Pack;

constexpr int kBias = ExtendedParts::kBias;
constexpr int kSpecialExponent = ExtendedParts::kSpecialExponent;
constexpr std::uint64_t kIntegerBit = ExtendedParts::kIntegerBit;
constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
// Where the leading bit of a normal Extended may lie: 2^kMinExponent, the
// smallest normal, up to 2^kMaxExponent.
constexpr int kMinExponent = 1 - kBias;
constexpr int kMaxExponent = kSpecialExponent - 1 - kBias;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum Operation : std::size_t {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kNegate,
    kFromInt32,
    kFromDouble,
    kToDouble,
    kTrunc,
    kCompare,
    kRoundTrip,
    kOperationCount
};
constexpr std::array<const char*, kOperationCount> kNames{"add",    "subtract",   "multiply",        "divide",
                                                          "negate", "from int32", "from double",     "to double",
                                                          "trunc",  "compare",    "parts round trip"};

std::array<std::uint64_t, kOperationCount> compared{};
std::uint64_t leftOut = 0;

// How often the cases that are hard to get right came up, printed at exit so
// that a run shows it reached them.
struct HardCases {
    std::uint64_t sumTies = 0;          // exact sum or difference half-way between two Extendeds
    std::uint64_t carries = 0;          // a sum above both operands' exponents
    std::uint64_t cancellations = 0;    // a difference at least two exponents below the larger operand
    std::uint64_t productTies = 0;      // exact product half-way between two Extendeds
    std::uint64_t exactQuotients = 0;   // of two finite nonzero operands
    std::uint64_t overflows = 0;        // finite operands, an infinite result
    std::uint64_t doubleTies = 0;       // half-way between two doubles (subnormal ones included)
    std::uint64_t doubleSubnormals = 0; // rounded to a subnormal double
    std::uint64_t doubleOverflows = 0;  // finite, rounded to infinity
    std::uint64_t truncBeyond = 0;      // NaN or at least 2^31 in magnitude
    std::uint64_t unordered = 0;        // comparisons with a NaN
} hard;

// ---- the ten bytes ----------------------------------------------------------

// m * 2^power, exactly as long as the exponent stays in the normal range
// (otherwise it is clamped there: these are operands, any value will do).
Bits80 Scaled(std::uint64_t m, int power, bool negative)
{
    if (m == 0)
        return Pack(0, 0, negative);
    const int shift = std::countl_zero(m);
    const int exponent = std::clamp(63 - shift + power, kMinExponent, kMaxExponent);
    return Pack(m << shift, exponent + kBias, negative);
}

// The significand's leading bit placed at 2^exponent.
Bits80 AtExponent(std::uint64_t m, int exponent, bool negative)
{
    if (m == 0)
        m = kIntegerBit;
    return Scaled(m, exponent - (63 - std::countl_zero(m)), negative);
}

// ---- telling the hard cases ----------------------------------------------

__extension__ using U128 = unsigned __int128;

int LeadingBit(U128 value)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// Whether an exact significand, rounded to 64 bits, is a tie.
bool HalfWay(U128 exact)
{
    const int dropped = LeadingBit(exact) - 63;
    if (dropped <= 0)
        return false;
    const U128 half = U128{1} << (dropped - 1);
    return (exact & ((half << 1) - 1)) == half;
}

U128 WithoutTrailingZeros(U128 value)
{
    if (static_cast<std::uint64_t>(value) == 0)
        value >>= 64;
    return value >> std::countr_zero(static_cast<std::uint64_t>(value));
}

FUZZ_UNTRACED void TallySum(Operation operation, Bits80 a, Bits80 b, Bits80 result)
{
    const int ea = Exponent(a);
    const int eb = Exponent(b);
    const int distance = ea >= eb ? ea - eb : eb - ea;
    const bool subtracts = (Negative(a) != Negative(b)) == (operation == kAdd);
    if (distance <= 64) {
        const std::uint64_t larger = ea >= eb ? a.significand : b.significand;
        const std::uint64_t smaller = ea >= eb ? b.significand : a.significand;
        const U128 shifted = U128{larger} << distance;
        U128 exact = shifted + smaller;
        if (subtracts)
            exact = shifted >= smaller ? shifted - smaller : smaller - shifted;
        hard.sumTies += HalfWay(exact) ? 1 : 0;
    }
    const int top = std::max(ea, eb);
    hard.carries += IsFiniteNonzero(result) && Exponent(result) > top ? 1 : 0;
    hard.cancellations += subtracts && Exponent(result) + 2 <= top ? 1 : 0;
}

FUZZ_UNTRACED void TallyArithmetic(Operation operation, Bits80 a, Bits80 b, Bits80 result)
{
    if (!IsFiniteNonzero(a) || !IsFiniteNonzero(b))
        return;
    hard.overflows += Exponent(result) == kSpecialExponent && result.significand == kIntegerBit ? 1 : 0;
    if (operation == kAdd || operation == kSubtract) {
        TallySum(operation, a, b, result);
    } else if (operation == kMultiply) {
        hard.productTies += HalfWay(U128{a.significand} * b.significand) ? 1 : 0;
    } else if (IsFiniteNonzero(result)) {
        const bool exact =
            WithoutTrailingZeros(U128{result.significand} * b.significand) == WithoutTrailingZeros(a.significand);
        hard.exactQuotients += exact ? 1 : 0;
    }
}

FUZZ_UNTRACED void TallyToDouble(Bits80 a, double result)
{
    if (!IsFiniteNonzero(a))
        return;
    // The double's last bit, counted in the significand (63 the leading).
    const int last = std::max(11, -1011 - (Exponent(a) - kBias));
    if (last <= 63) {
        const std::uint64_t half = std::uint64_t{1} << (last - 1);
        hard.doubleTies += (a.significand & ((half << 1) - 1)) == half ? 1 : 0;
    } else if (last == 64) {
        hard.doubleTies += a.significand == kIntegerBit ? 1 : 0;
    }
    const auto bits = std::bit_cast<std::uint64_t>(result);
    hard.doubleSubnormals += (bits & 0x7FF0000000000000) == 0 && (bits << 1) != 0 ? 1 : 0;
    hard.doubleOverflows += (bits << 1) == 0xFFE0000000000000 ? 1 : 0;
}

// ---- comparing --------------------------------------------------------------

bool Same(Bits80 x87, Bits80 soft)
{
    return IsNaN(x87) ? IsNaN(soft) : x87 == soft;
}

bool Same(double x87, double soft)
{
    return x87 != x87 ? soft != soft : std::bit_cast<std::uint64_t>(x87) == std::bit_cast<std::uint64_t>(soft);
}

FUZZ_UNTRACED void Print(const char* label, Bits80 bits)
{
    std::fprintf(stderr, "fuzz_extended:   %-5s %04X %016" PRIX64 "  (about %.17g)\n", label, bits.signAndExponent,
                 bits.significand, static_cast<double>(ExtendedOf(bits)));
}

FUZZ_UNTRACED void PrintOperands(Operation operation, const Bits80* a, const Bits80* b)
{
    std::fprintf(stderr, "fuzz_extended: x87 and software Extended differ: %s\n", kNames[operation]);
    if (a != nullptr)
        Print("a", *a);
    if (b != nullptr)
        Print("b", *b);
}

FUZZ_UNTRACED void CheckSame(Operation operation, const Bits80* a, const Bits80* b, Bits80 x87, Bits80 soft)
{
    ++compared[operation];
    if (!Same(x87, soft)) {
        PrintOperands(operation, a, b);
        Print("x87", x87);
        Print("soft", soft);
    }
    FUZZ_CHECK(Same(x87, soft));
}

// A conversion into Extended; `printInput` shows what it converted.
template <typename PrintInput>
FUZZ_UNTRACED void CheckConversion(Operation operation, Bits80 x87, Bits80 soft, PrintInput printInput)
{
    ++compared[operation];
    if (!Same(x87, soft)) {
        PrintOperands(operation, nullptr, nullptr);
        printInput();
        Print("x87", x87);
        Print("soft", soft);
    }
    FUZZ_CHECK(Same(x87, soft));
}

FUZZ_UNTRACED void CheckToDouble(Bits80 a)
{
    const double x87 = static_cast<double>(ExtendedOf(a));
    const double soft = fuzz::soft::ToDouble(a);
    ++compared[kToDouble];
    TallyToDouble(a, x87);
    if (!Same(x87, soft)) {
        PrintOperands(kToDouble, &a, nullptr);
        std::fprintf(stderr,
                     "fuzz_extended:   x87   %016" PRIX64 "  (%a)\nfuzz_extended:   soft  %016" PRIX64 "  (%a)\n",
                     std::bit_cast<std::uint64_t>(x87), x87, std::bit_cast<std::uint64_t>(soft), soft);
    }
    FUZZ_CHECK(Same(x87, soft));
}

FUZZ_UNTRACED void CheckTrunc(Bits80 a)
{
    const std::int32_t x87 = Trunc(ExtendedOf(a));
    const std::int32_t soft = fuzz::soft::Trunc(a);
    ++compared[kTrunc];
    hard.truncBeyond += IsNaN(a) || (Exponent(a) != kSpecialExponent && Exponent(a) - kBias >= 31) ? 1 : 0;
    if (x87 != soft) {
        PrintOperands(kTrunc, &a, nullptr);
        std::fprintf(stderr,
                     "fuzz_extended:   x87   %08" PRIX32 "  (%" PRId32 ")\nfuzz_extended:   soft  %08" PRIX32
                     "  (%" PRId32 ")\n",
                     static_cast<std::uint32_t>(x87), x87, static_cast<std::uint32_t>(soft), soft);
    }
    FUZZ_CHECK(x87 == soft);
}

FUZZ_UNTRACED void CheckCompare(Bits80 a, Bits80 b)
{
    const Extended x = ExtendedOf(a);
    const Extended y = ExtendedOf(b);
    const unsigned x87 = CompareBits(x, y);
    const unsigned soft = fuzz::soft::Compare(a, b);
    ++compared[kCompare];
    hard.unordered += IsNaN(a) || IsNaN(b) ? 1 : 0;
    if (x87 != soft) {
        PrintOperands(kCompare, &a, &b);
        std::fprintf(stderr, "fuzz_extended:   == < <= > >= as bits: x87 %02X, soft %02X\n", x87, soft);
    }
    FUZZ_CHECK(x87 == soft);
}

// Parts and FromParts of the software type give back what they were given.
FUZZ_UNTRACED void CheckRoundTrip(Bits80 a)
{
    CheckSame(kRoundTrip, &a, nullptr, a, fuzz::soft::RoundTrip(a));
}

// ---- reading operands ---------------------------------------------------------

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool Empty() const { return pos_ >= size_; }

    // Little-endian. Reads that build one value are separate statements:
    // the order of operands within an expression is unspecified.
    std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int8_t S8() { return static_cast<std::int8_t>(U8()); }
    bool Bit() { return (U8() & 1) != 0; }
    std::uint16_t U16()
    {
        const unsigned low = U8();
        return static_cast<std::uint16_t>(low | (unsigned{U8()} << 8));
    }
    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | (std::uint32_t{U16()} << 16);
    }
    std::uint64_t U64()
    {
        const std::uint64_t low = U32();
        return low | (std::uint64_t{U32()} << 32);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

enum Kind : std::uint8_t {
    kRaw,
    kSpecial,
    kInteger,
    kPattern,
    kShortOdd,
    kDoubleEdge,
    kModel,
    kNear,
    kShifted,
    kMultiple,
    kPrevious,
    kKindCount
};

class Decoder {
public:
    explicit Decoder(Input& in) : in_(in) {}

    // An operand; the second of a pair may be built from the first.
    Bits80 Operand(const Bits80* first = nullptr)
    {
        const Bits80 value = Decode(first);
        CheckRoundTrip(value);
        return value;
    }

    void SetPrevious(Bits80 value)
    {
        previous_ = value;
        hasPrevious_ = true;
    }

    std::int32_t Int32()
    {
        static constexpr std::array<std::int32_t, 6> kEdges{0, 1, -1, 2147483647, -2147483647 - 1, -2147483647};
        switch (in_.U8() % 3) {
        case 0:
            return static_cast<std::int32_t>(in_.U32());
        case 1:
            return static_cast<std::int16_t>(in_.U16());
        default:
            return kEdges[in_.U8() % kEdges.size()];
        }
    }

    double Double()
    {
        static constexpr std::array<double, 6> kEdges{0.0,       0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp+1023,
                                                      kInfinity, kNaN};
        switch (in_.U8() % 4) {
        case 0:
            return std::bit_cast<double>(in_.U64());
        case 1: // subnormal
            return std::bit_cast<double>(in_.U64() & 0x800FFFFFFFFFFFFF);
        case 2: // wherever an operand lies, as a double
            return static_cast<double>(ExtendedOf(Decode(nullptr)));
        default: {
            const bool negative = in_.Bit();
            const double edge = kEdges[in_.U8() % kEdges.size()];
            return negative ? -edge : edge;
        }
        }
    }

private:
    Bits80 Decode(const Bits80* first)
    {
        switch (in_.U8() % kKindCount) {
        case kRaw:
            return Raw();
        case kSpecial:
            return Special();
        case kInteger:
            return Integer();
        case kPattern: {
            const std::uint64_t m = Pattern();
            const int exponent = ExponentNearEdges();
            return AtExponent(m, exponent, in_.Bit());
        }
        case kShortOdd:
            return ShortOdd();
        case kDoubleEdge:
            return DoubleEdge();
        case kModel:
            return Model();
        case kNear:
            return first != nullptr ? Near(*first) : Raw();
        case kShifted:
            return first != nullptr && IsFiniteNonzero(*first) ? Shifted(*first) : ShortOdd();
        case kMultiple:
            return first != nullptr && IsFiniteNonzero(*first) ? Multiple(*first) : Integer();
        default:
            return hasPrevious_ ? previous_ : Special();
        }
    }

    // Any ten bytes, made a valid operand: exponent 0 is a zero (no
    // subnormals) and every other exponent gets the integer bit.
    Bits80 Raw()
    {
        std::uint64_t significand = in_.U64();
        const std::uint16_t top = in_.U16();
        const int exponent = top & 0x7FFF;
        if (exponent == 0)
            significand = 0;
        else if (exponent == kSpecialExponent)
            significand = (significand << 1) == 0 ? kIntegerBit : significand | kIntegerBit | kQuietBit;
        else
            significand |= kIntegerBit;
        return Pack(significand, exponent, (top & 0x8000) != 0);
    }

    Bits80 Special()
    {
        const std::uint8_t choice = in_.U8();
        const bool negative = (choice & 0x80) != 0;
        switch (choice % 8) {
        case 0:
            return Pack(0, 0, negative);
        case 1:
            return Pack(kIntegerBit, kSpecialExponent, negative);
        case 2:
            return Pack(kIntegerBit | kQuietBit, kSpecialExponent, negative);
        case 3: // the largest finite
            return Pack(kAllOnes, kSpecialExponent - 1, negative);
        case 4: // the smallest normal
            return Pack(kIntegerBit, 1, negative);
        case 5:
            return Pack(kIntegerBit, kBias, negative);
        case 6: // the smallest normal's neighbour
            return Pack(kIntegerBit | 1, 1, negative);
        default:
            return Pack(kAllOnes, kBias - 1, negative); // just below 1
        }
    }

    Bits80 Integer()
    {
        switch (in_.U8() % 4) {
        case 0: { // a pixel, on and a little off the 500 x 500 surface
            const std::uint64_t pixel = in_.U16() % 560u;
            return Scaled(pixel, 0, in_.Bit());
        }
        case 1: {
            const std::uint64_t m = in_.U16();
            return Scaled(m, 0, in_.Bit());
        }
        case 2: {
            const auto value = static_cast<std::int32_t>(in_.U32());
            const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -std::int64_t{value} : value);
            return Scaled(magnitude, 0, value < 0);
        }
        default: { // near the ends of int32, in 256ths
            const std::int64_t whole = (std::int64_t{1} << 31) + in_.S8();
            const std::uint64_t m = (static_cast<std::uint64_t>(whole) << 8) | in_.U8();
            return Scaled(m, -8, in_.Bit());
        }
        }
    }

    std::uint64_t Pattern()
    {
        const std::uint8_t choice = in_.U8();
        const unsigned at = in_.U8() % 64u;
        switch (choice % 6) {
        case 0: // a walking bit
            return std::uint64_t{1} << at;
        case 1: { // a run of ones
            const unsigned length = 1 + in_.U8() % (64 - at);
            return (length == 64 ? kAllOnes : (std::uint64_t{1} << length) - 1) << at;
        }
        case 2:
            return kAllOnes;
        case 3:
            return std::rotl(std::uint64_t{0xAAAAAAAAAAAAAAAA}, static_cast<int>(at));
        case 4: // just above or just below a power of two
            return in_.Bit() ? kIntegerBit | in_.U8() : kAllOnes - in_.U8();
        default:
            return in_.U64();
        }
    }

    // Around the places where rounding changes character: 1, the int32 range,
    // double's 53 bits, Extended's 64, double's and Extended's exponent ends;
    // or anywhere.
    int ExponentNearEdges()
    {
        static constexpr std::array<int, 14> kCenters{0,  0,     -1,    31,   52,           53,           63,
                                                      64, -1022, -1074, 1023, kMinExponent, kMaxExponent, 12};
        const std::uint8_t choice = in_.U8();
        if (choice == 0xFF)
            return kMinExponent + in_.U16() % (kMaxExponent - kMinExponent + 1);
        const int offset = in_.S8() % 12;
        return std::clamp(kCenters[choice % kCenters.size()] + offset, kMinExponent, kMaxExponent);
    }

    // An odd number of 1 to 64 bits: products of two whose lengths add up to
    // 65 lie half-way between two Extendeds.
    Bits80 ShortOdd()
    {
        const unsigned length = 1 + in_.U8() % 64u;
        const std::uint64_t mask = length == 64 ? kAllOnes : (std::uint64_t{1} << length) - 1;
        const std::uint64_t m = (in_.U64() & mask) | 1 | (std::uint64_t{1} << (length - 1));
        const int power = in_.S8() % 40;
        return Scaled(m, power, in_.Bit());
    }

    // Values the conversion to double must round with care: the bits below
    // the double's last one set to a tie, just below or above it, nothing or
    // all ones; at the top of double's range (which rounds to infinity) and
    // through its subnormals down to where everything rounds to 0.
    Bits80 DoubleEdge()
    {
        static constexpr std::array<int, 5> kCenters{0, 1023, -1022, -1074, -1050};
        const int center = kCenters[in_.U8() % kCenters.size()];
        const int exponent = center + in_.S8() % 24;
        std::uint64_t m = (in_.Bit() ? kAllOnes : in_.U64()) | kIntegerBit;
        // The double's last bit, counted in the significand (63 the leading).
        const int last = std::max(11, -1011 - exponent);
        const unsigned variant = in_.U8() % 5;
        if (last <= 63) {
            const std::uint64_t below = (std::uint64_t{1} << last) - 1;
            const std::uint64_t half = std::uint64_t{1} << (last - 1);
            m &= ~below;
            static constexpr std::array<std::uint64_t, 5> kTails{0, 0, 1, 0, kAllOnes};
            const std::uint64_t tail = variant == 1 ? half - 1 : variant == 4 ? below : half | kTails[variant];
            m |= variant == 3 ? 0 : tail;
        } else if (last == 64) { // the leading bit is half the smallest subnormal
            m = variant == 0 ? kIntegerBit : m;
        }
        return AtExponent(m, exponent, in_.Bit());
    }

    // What the drawing model computes with.
    Bits80 Model()
    {
        using curvillon::Real6;
        switch (in_.U8() % 5) {
        case 0: // pixel coordinates and their centres
            return Scaled(in_.U16() % 1040, -1, false);
        case 1: { // a world coordinate up to a few thousand, as Real6 keeps it
            const std::uint64_t m = (in_.U64() >> 24) | (std::uint64_t{1} << 39);
            const int exponent = in_.U8() % 22 - 9;
            return AtExponent(m, exponent, in_.Bit());
        }
        case 2: // the curve parameter t = k / 100
            return BitsOf(Real6::Round(Extended(in_.U8() % 101) / Extended(100)).Value());
        case 3: { // the scales, pixels per world unit
            static constexpr std::array<std::int32_t, 4> kSpans{155, 310, 500, 0};
            const std::int32_t span = kSpans[in_.U8() % kSpans.size()];
            const std::int32_t pixels = 500 - in_.U8() % 3;
            return BitsOf(Real6::Round(Extended(pixels) / Extended(span != 0 ? span : 1 + in_.U16() % 4000)).Value());
        }
        default: { // t anywhere in [0, 1], 40 bits
            const std::uint64_t m = (in_.U64() >> 24) | (std::uint64_t{1} << 39);
            return AtExponent(m, -(in_.U8() % 12) - 1, false);
        }
        }
    }

    // The first operand again, negated, or a few units of its last place away.
    Bits80 Near(Bits80 first)
    {
        const std::uint8_t choice = in_.U8();
        switch (choice % 3) {
        case 0:
            return first;
        case 1:
            return Pack(first.significand, Exponent(first), !Negative(first));
        default: {
            if (!IsFiniteNonzero(first))
                return first;
            const std::int8_t delta = in_.S8();
            const std::uint64_t m = first.significand + static_cast<std::uint64_t>(std::int64_t{delta});
            // Neither wrapped round nor fallen below the integer bit.
            const bool normal = delta >= 0 ? m >= first.significand : (m & kIntegerBit) != 0;
            return normal ? Pack(m, Exponent(first), (choice & 0x80) != 0) : first;
        }
        }
    }

    // A value some way below the first in exponent: at 64 places a power of
    // two is half the first one's last place.
    Bits80 Shifted(Bits80 first)
    {
        const int exponent = Exponent(first) - kBias - (in_.U8() % 160 - 16);
        std::uint64_t m = first.significand;
        switch (in_.U8() % 3) {
        case 0:
            m = kIntegerBit;
            break;
        case 1:
            m = Pattern();
            break;
        default:
            break;
        }
        return AtExponent(m, std::clamp(exponent, kMinExponent, kMaxExponent), in_.Bit());
    }

    // The first times a small odd number, so that one divides the other
    // exactly when the product fits in 64 bits.
    Bits80 Multiple(Bits80 first)
    {
        const std::uint16_t bits = in_.U16();
        const auto factor = static_cast<std::int32_t>((bits >> (in_.U8() % 16u)) | 1u);
        return BitsOf(ExtendedOf(first) * Extended(factor));
    }

    Input& in_;
    Bits80 previous_{};
    bool hasPrevious_ = false;
};

// ---- the operations -------------------------------------------------------

// The x87 result; false where it falls among the subnormals.
bool Arithmetic(Operation operation, Bits80 a, Bits80 b, Bits80& x87)
{
    // Products and quotients: from the operands' exponents, whether the exact
    // result could lie below 2^-16382 (a product is at least 2^(ea + eb), a
    // quotient more than 2^(ea - eb - 1)).
    if (IsFiniteNonzero(a) && IsFiniteNonzero(b)) {
        const int ea = Exponent(a) - kBias;
        const int eb = Exponent(b) - kBias;
        if ((operation == kMultiply && ea + eb < kMinExponent) ||
            (operation == kDivide && ea - eb - 1 < kMinExponent)) {
            ++leftOut;
            return false;
        }
    }
    const Extended x = ExtendedOf(a);
    const Extended y = ExtendedOf(b);
    switch (operation) {
    case kAdd:
        x87 = BitsOf(x + y);
        break;
    case kSubtract:
        x87 = BitsOf(x - y);
        break;
    case kMultiply:
        x87 = BitsOf(x * y);
        break;
    default:
        x87 = BitsOf(x / y);
        break;
    }
    // A sum below 2^-16382 is exact on the x87, so a subnormal is the only
    // sign of one.
    if (IsSubnormal(x87)) {
        ++leftOut;
        return false;
    }
    return true;
}

Bits80 Soft(Operation operation, Bits80 a, Bits80 b)
{
    switch (operation) {
    case kAdd:
        return fuzz::soft::Add(a, b);
    case kSubtract:
        return fuzz::soft::Subtract(a, b);
    case kMultiply:
        return fuzz::soft::Multiply(a, b);
    default:
        return fuzz::soft::Divide(a, b);
    }
}

void CheckArithmetic(Operation operation, Bits80 a, Bits80 b, Decoder& decoder)
{
    Bits80 x87;
    if (!Arithmetic(operation, a, b, x87))
        return;
    TallyArithmetic(operation, a, b, x87);
    const Bits80 soft = Soft(operation, a, b);
    CheckSame(operation, &a, &b, x87, soft);
    CheckToDouble(x87);
    CheckTrunc(x87);
    decoder.SetPrevious(x87);
}

void CheckUnary(Bits80 a)
{
    CheckSame(kNegate, &a, nullptr, BitsOf(-ExtendedOf(a)), fuzz::soft::Negate(a));
    CheckToDouble(a);
    CheckTrunc(a);
}

void Record(Input& in, Decoder& decoder)
{
    const std::uint8_t operation = in.U8() % 8;
    if (operation == 6) {
        const std::int32_t value = decoder.Int32();
        CheckConversion(kFromInt32, BitsOf(Extended(value)), fuzz::soft::FromInt32(value), [value] {
            std::fprintf(stderr, "fuzz_extended:   int32 %08" PRIX32 "  (%" PRId32 ")\n",
                         static_cast<std::uint32_t>(value), value);
        });
        return;
    }
    if (operation == 7) {
        const double value = decoder.Double();
        CheckConversion(kFromDouble, BitsOf(Extended(value)), fuzz::soft::FromDouble(value), [value] {
            std::fprintf(stderr, "fuzz_extended:   double %016" PRIX64 "  (%a)\n", std::bit_cast<std::uint64_t>(value),
                         value);
        });
        return;
    }
    const Bits80 a = decoder.Operand();
    if (operation == 4) {
        CheckUnary(a);
        return;
    }
    const Bits80 b = decoder.Operand(&a);
    switch (operation) {
    case 0:
        CheckArithmetic(kAdd, a, b, decoder);
        break;
    case 1:
        CheckArithmetic(kSubtract, a, b, decoder);
        CheckArithmetic(kSubtract, b, a, decoder);
        break;
    case 2:
        CheckArithmetic(kMultiply, a, b, decoder);
        break;
    case 3:
        CheckArithmetic(kDivide, a, b, decoder);
        CheckArithmetic(kDivide, b, a, decoder);
        break;
    default:
        CheckCompare(a, b);
        CheckCompare(b, a);
        break;
    }
}

void PrintCounts()
{
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < kOperationCount; ++i)
        total += i == kRoundTrip ? 0 : compared[i];
    std::fprintf(stderr, "fuzz_extended: %" PRIu64 " operations compared (", total);
    for (std::size_t i = 0; i < kOperationCount; ++i)
        std::fprintf(stderr, "%s%s %" PRIu64, i == 0 ? "" : ", ", kNames[i], compared[i]);
    std::fprintf(stderr, "); %" PRIu64 " left out below 2^-16382\n", leftOut);
    std::fprintf(stderr,
                 "fuzz_extended: hard cases: %" PRIu64 " sum ties, %" PRIu64 " carries, %" PRIu64
                 " cancellations, %" PRIu64 " product ties, %" PRIu64 " exact quotients, %" PRIu64
                 " overflows, %" PRIu64 " double ties, %" PRIu64 " subnormal doubles, %" PRIu64
                 " doubles overflowing, %" PRIu64 " truncations beyond int32, %" PRIu64 " comparisons with NaN\n",
                 hard.sumTies, hard.carries, hard.cancellations, hard.productTies, hard.exactQuotients, hard.overflows,
                 hard.doubleTies, hard.doubleSubnormals, hard.doubleOverflows, hard.truncBeyond, hard.unordered);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    curvillon::RequireExtendedPrecision();
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    Decoder decoder(in);
    while (!in.Empty())
        Record(in, decoder);
    return 0;
}
