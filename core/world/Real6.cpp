#include "core/world/Real6.h"

#include <sstream>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr int kMaxBiasedExponent = 255;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;

// Real6 keeps the top 40 of an Extended's 64 significand bits.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);

[[noreturn]] void ThrowOverflow(const Extended& value)
{
    std::ostringstream message;
    message.precision(17);
    message << "floating-point overflow: " << static_cast<double>(value) << " does not fit a six-byte real";
    throw Real6Overflow(message.str());
}

Real6::Bytes Pack(bool negative, int biasedExponent, std::uint64_t fraction)
{
    Real6::Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(biasedExponent);
    for (std::size_t i = 1; i <= 5; ++i)
        bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0x00));
    return bytes;
}

} // namespace

Real6 Real6::Round(const Extended& value)
{
    const ExtendedParts parts = value.Parts();
    // Infinities and NaNs, and encodings without the integer bit, which the
    // x87 itself refuses as operands.
    if (parts.exponent == ExtendedParts::kSpecialExponent ||
        (parts.exponent != 0 && (parts.significand & ExtendedParts::kIntegerBit) == 0))
        ThrowOverflow(value);
    // Zero and numbers below 2^-16382, far under the smallest Real6.
    if (parts.exponent == 0)
        return Real6{};

    // Keep 40 bits; if the first dropped bit is 1, add one unit to the last
    // kept bit. A carry out of the 40 bits raises the exponent.
    std::uint64_t kept = parts.significand >> kDroppedBits;
    const bool roundUp = ((parts.significand >> (kDroppedBits - 1)) & 1) != 0;
    int biasedExponent = parts.exponent - ExtendedParts::kBias + kExponentBias;
    if (roundUp && ++kept == (kHiddenBit << 1)) {
        kept >>= 1;
        ++biasedExponent;
    }

    if (biasedExponent <= 0)
        return Real6{};
    if (biasedExponent > kMaxBiasedExponent)
        ThrowOverflow(value);
    return Real6{Pack(parts.negative, biasedExponent, kept - kHiddenBit)};
}

Extended Real6::Value() const
{
    const int biasedExponent = bytes_[0];
    if (biasedExponent == 0)
        return 0;
    std::uint64_t fraction = bytes_[5] & 0x7Fu;
    for (std::size_t i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes_[i];
    // 40 significant bits and an exponent well inside Extended's: exact.
    return Extended::FromParts({(kHiddenBit | fraction) << kDroppedBits,
                                biasedExponent - kExponentBias + ExtendedParts::kBias, (bytes_[5] & 0x80) != 0});
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
