#pragma once

// An Extended as the x87 stores it in ten bytes. The sweep test and
// fuzz_extended link two builds of the model, one with each Extended, into
// one program (core/world/Extended.h); each build's Extended is a type of its
// own, so values pass between them as these bits, and both builds' results
// come back as bits to be compared.

#include "core/world/Extended.h"

#include <cstdint>

namespace curvillon {

// The 64-bit significand, then the sign (bit 15) and the biased exponent in
// 16 bits.
struct Bits80 {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;

    friend bool operator==(const Bits80&, const Bits80&) = default;
};

// The biased exponent.
[[nodiscard]] inline int Exponent(Bits80 bits)
{
    return bits.signAndExponent & 0x7FFF;
}

[[nodiscard]] inline bool Negative(Bits80 bits)
{
    return (bits.signAndExponent & 0x8000) != 0;
}

[[nodiscard]] inline bool IsNaN(Bits80 bits)
{
    return Exponent(bits) == ExtendedParts::kSpecialExponent && bits.significand != ExtendedParts::kIntegerBit;
}

[[nodiscard]] inline bool IsFiniteNonzero(Bits80 bits)
{
    return Exponent(bits) != 0 && Exponent(bits) != ExtendedParts::kSpecialExponent;
}

[[nodiscard]] inline bool IsSubnormal(Bits80 bits)
{
    return Exponent(bits) == 0 && bits.significand != 0;
}

[[nodiscard]] inline Bits80 Pack(std::uint64_t significand, int biasedExponent, bool negative)
{
    return {significand, static_cast<std::uint16_t>(static_cast<unsigned>(biasedExponent) | (negative ? 0x8000u : 0u))};
}

[[nodiscard]] inline Bits80 BitsOf(const ExtendedParts& parts)
{
    return Pack(parts.significand, parts.exponent, parts.negative);
}

[[nodiscard]] inline ExtendedParts PartsOf(Bits80 bits)
{
    return {bits.significand, Exponent(bits), Negative(bits)};
}

// Each result of a comparison, one bit apiece.
enum CompareBit : unsigned {
    kEqual = 1,
    kLess = 2,
    kLessEqual = 4,
    kGreater = 8,
    kGreaterEqual = 16,
};

CURVILLON_MODEL_NAMESPACE_BEGIN

[[nodiscard]] inline Extended ExtendedOf(Bits80 bits)
{
    return Extended::FromParts(PartsOf(bits));
}

[[nodiscard]] inline Bits80 BitsOf(const Extended& value)
{
    return BitsOf(value.Parts());
}

// The CompareBits of every comparison of a with b that holds.
[[nodiscard]] inline unsigned CompareBits(const Extended& a, const Extended& b)
{
    return (a == b ? kEqual : 0u) | (a < b ? kLess : 0u) | (a <= b ? kLessEqual : 0u) | (a > b ? kGreater : 0u) |
           (a >= b ? kGreaterEqual : 0u);
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
