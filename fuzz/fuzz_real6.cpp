// Real6::Round and Real6::Value against exact integer arithmetic on the raw
// bits. Input: 10 bytes, an x87 extended value as it lies in memory (64-bit
// significand with explicit integer bit, then sign and 15-bit exponent); an
// optional 6 more bytes are a Real6 read back as is.
#include "FuzzCheck.h"

#include "core/world/Real6.h"

#include <bit>

namespace {

using curvillon::Real6;

constexpr int kExtendedBias = 16383;
constexpr int kReal6Bias = 129;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHidden = std::uint64_t{1} << 39; // top bit of a Real6's 40

struct Extended80 {
    std::uint64_t significand = 0;
    int exponent = 0; // biased
    bool negative = false;
};

Extended80 Split(const std::uint8_t* bytes)
{
    Extended80 parts;
    for (int i = 7; i >= 0; --i)
        parts.significand = (parts.significand << 8) | bytes[i];
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    parts.exponent = static_cast<int>(top & 0x7FFFu);
    parts.negative = (top & 0x8000u) != 0;
    return parts;
}

long double Join(const Extended80& parts)
{
    std::uint8_t bytes[sizeof(long double)] = {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(parts.significand >> (8 * i));
    const unsigned top = static_cast<unsigned>(parts.exponent) | (parts.negative ? 0x8000u : 0u);
    bytes[8] = static_cast<std::uint8_t>(top);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

bool SameBits(long double a, long double b)
{
    std::uint8_t x[sizeof(long double)] = {};
    std::uint8_t y[sizeof(long double)] = {};
    std::memcpy(x, &a, 10);
    std::memcpy(y, &b, 10);
    return std::memcmp(x, y, 10) == 0;
}

Real6::Bytes Pack(bool negative, int exponent, std::uint64_t kept)
{
    const std::uint64_t fraction = kept - kHidden;
    Real6::Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (std::size_t i = 0; i < 5; ++i)
        bytes[i + 1] = static_cast<std::uint8_t>(fraction >> (8 * i));
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return bytes;
}

struct Rounded {
    bool overflow = false;
    Real6::Bytes bytes{};
};

// The Real6 of a finite value: its magnitude to 40 significant bits, ties away
// from zero, then the exponent range.
Rounded RoundExactly(Extended80 parts)
{
    if (parts.significand == 0)
        return {};
    // Denormals (and pseudo-denormals) scale like exponent 1 without the
    // implicit top bit; normalising moves the top set bit to bit 63.
    int exponent = (parts.exponent == 0 ? 1 : parts.exponent) - kExtendedBias;
    const int shift = std::countl_zero(parts.significand);
    const std::uint64_t significand = parts.significand << shift;
    exponent -= shift;
    // Now |value| = significand / 2^63 * 2^exponent.

    std::uint64_t kept = significand >> 24;
    const std::uint64_t dropped = significand & 0xFFFFFF;
    int biased = exponent + kReal6Bias;
    if (dropped >= 0x800000) {
        ++kept;
        if (kept == kHidden << 1) {
            kept = kHidden;
            ++biased;
        }
    }
    if (biased <= 0)
        return {};
    if (biased > 255)
        return {true, {}};
    return {false, Pack(parts.negative, biased, kept)};
}

// What a Real6 must read back as, built bit by bit.
void CheckReadBack(const Real6& stored)
{
    const Real6::Bytes& bytes = stored.ToBytes();
    const long double value = stored.Value();
    if (bytes[0] == 0) {
        FUZZ_CHECK(value == 0);
        FUZZ_CHECK(Real6::Round(value) == Real6{});
        return;
    }
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i)];
    Extended80 parts;
    parts.significand = (kHidden | fraction) << 24;
    parts.exponent = bytes[0] - kReal6Bias + kExtendedBias;
    parts.negative = (bytes[5] & 0x80) != 0;
    FUZZ_CHECK(SameBits(value, Join(parts)));
    FUZZ_CHECK(Real6::Round(value) == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    const Extended80 parts = Split(data);
    const bool integerBit = (parts.significand & kIntegerBit) != 0;

    // The x87 refuses unnormals, pseudo-infinities and pseudo-NaNs (a nonzero
    // exponent without the integer bit) as invalid operands, and no arithmetic
    // produces them, so they are no input the program can meet. What frexp
    // and the comparisons make of them is not a question about Real6.
    // Pseudo-denormals are valid operands and stay in.
    if (parts.exponent != 0 && !integerBit)
        return 0;

    long double value = 0;
    std::memcpy(&value, data, 10);

    Rounded expected;
    if (parts.exponent == 0x7FFF)
        expected.overflow = true; // infinity or NaN
    else
        expected = RoundExactly(parts);

    bool threw = false;
    Real6 stored;
    try {
        stored = Real6::Round(value);
    } catch (const curvillon::Real6Overflow&) {
        threw = true;
    }
    FUZZ_CHECK(threw == expected.overflow);
    if (!threw) {
        FUZZ_CHECK(stored.ToBytes() == expected.bytes);
        CheckReadBack(stored);
    }

    if (size >= 16) {
        Real6::Bytes raw{};
        std::memcpy(raw.data(), data + 10, raw.size());
        CheckReadBack(Real6{raw});
    }
    return 0;
}
