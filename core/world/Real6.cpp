#include "core/world/Real6.h"

#include <cmath>
#include <sstream>

namespace curvillon {

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr int kMaxBiasedExponent = 255;
// Extended carries 64 significant bits; Real6 keeps the top 40 of them.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;

[[noreturn]] void ThrowOverflow(Extended value)
{
    std::ostringstream message;
    message.precision(21);
    message << "floating-point overflow: " << value << " does not fit a six-byte real";
    throw Real6Overflow(message.str());
}

Real6::Bytes Pack(bool negative, int biasedExponent, std::uint64_t fraction)
{
    Real6::Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(biasedExponent);
    for (int i = 1; i <= 5; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0x00));
    return bytes;
}

} // namespace

Real6 Real6::Round(Extended value)
{
    if (!std::isfinite(value))
        ThrowOverflow(value);
    if (value == 0)
        return Real6{};

    // |value| = m * 2^exponent with m in [0.5, 1): the significand as a
    // 64-bit integer is m * 2^64, exactly, its top bit set.
    int exponent = 0;
    const Extended m = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));

    // Keep 40 bits; if the first dropped bit is 1, add one unit to the last
    // kept bit. A carry out of the 40 bits raises the exponent.
    std::uint64_t kept = significand >> kDroppedBits;
    const bool roundUp = ((significand >> (kDroppedBits - 1)) & 1) != 0;
    int biasedExponent = exponent - 1 + kExponentBias;
    if (roundUp && ++kept == (kHiddenBit << 1)) {
        kept >>= 1;
        ++biasedExponent;
    }

    if (biasedExponent <= 0)
        return Real6{};
    if (biasedExponent > kMaxBiasedExponent)
        ThrowOverflow(value);
    return Real6{Pack(std::signbit(value), biasedExponent, kept - kHiddenBit)};
}

Extended Real6::Value() const
{
    const int biasedExponent = bytes_[0];
    if (biasedExponent == 0)
        return 0;
    std::uint64_t fraction = bytes_[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes_[static_cast<std::size_t>(i)];
    // 40 significant bits: exact in Extended.
    const Extended magnitude =
        std::ldexp(static_cast<Extended>(kHiddenBit | fraction), biasedExponent - kExponentBias - kFractionBits);
    return (bytes_[5] & 0x80) != 0 ? -magnitude : magnitude;
}

} // namespace curvillon
