#include "core/world/Extended.h"

#include <cstring>
#include <string>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

#if CURVILLON_PORTABLE_EXTENDED

// Boost 1.74 rounds one kind of sum wrongly: values of opposite signs whose
// leading bits lie exactly 65 places apart. The smaller magnitude is then
// under half a unit in the last place of the larger but at least a quarter,
// and Boost takes the exact difference for a tie. Unless the larger is a power
// of two (where the next value down is only half a unit away, and Boost is
// right), the sum rounds to the larger operand.
Extended::Representation Extended::Sum(const Representation& a, const Representation& b)
{
    using Backend = Representation::backend_type;
    const Backend& x = a.backend();
    const Backend& y = b.backend();
    const auto special = [](const Backend& v) {
        return v.exponent() == Backend::exponent_zero || v.exponent() == Backend::exponent_infinity ||
               v.exponent() == Backend::exponent_nan;
    };
    if (x.sign() == y.sign() || special(x) || special(y))
        return a + b;
    const int distance = static_cast<int>(x.exponent()) - static_cast<int>(y.exponent());
    if (distance != 65 && distance != -65)
        return a + b;
    const Representation& larger = distance > 0 ? a : b;
    const Representation leadingBitOnly = ldexp(Representation(1), larger.backend().exponent());
    if (abs(larger) == leadingBitOnly)
        return a + b;
    return larger;
}

ExtendedParts Extended::Parts() const
{
    using Backend = Representation::backend_type;
    const Backend& backend = value_.backend();
    const bool negative = backend.sign();
    switch (backend.exponent()) {
    case Backend::exponent_zero:
        return {0, 0, negative};
    case Backend::exponent_infinity:
        return {ExtendedParts::kIntegerBit, ExtendedParts::kSpecialExponent, negative};
    case Backend::exponent_nan:
        return {ExtendedParts::kIntegerBit | (ExtendedParts::kIntegerBit >> 1), ExtendedParts::kSpecialExponent,
                negative};
    default:
        break;
    }
    // `exponent` is that of the leading bit; scaled so that bit is 2^63, the
    // magnitude is the 64-bit significand exactly.
    const int exponent = backend.exponent();
    const Representation significand = ldexp(abs(value_), 63 - exponent);
    return {significand.convert_to<std::uint64_t>(), exponent + ExtendedParts::kBias, negative};
}

Extended Extended::FromParts(const ExtendedParts& parts)
{
    Representation value = 0;
    if (parts.exponent == ExtendedParts::kSpecialExponent) {
        value = parts.significand == ExtendedParts::kIntegerBit ? std::numeric_limits<Representation>::infinity()
                                                                : std::numeric_limits<Representation>::quiet_NaN();
    } else if (parts.exponent != 0) {
        value = ldexp(Representation(parts.significand), parts.exponent - ExtendedParts::kBias - 63);
    }
    return {parts.negative ? -value : value, Raw{}};
}

void RequireExtendedPrecision()
{
    // Software arithmetic rounds to 64 bits whatever the hardware is set to.
}

#else

// The x87 keeps an Extended in ten bytes: the significand, then the sign and
// exponent in 16 bits.
ExtendedParts Extended::Parts() const
{
    unsigned char bytes[sizeof(Representation)];
    std::memcpy(bytes, &value_, sizeof bytes);
    ExtendedParts parts;
    std::memcpy(&parts.significand, bytes, 8);
    const unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
    parts.exponent = static_cast<int>(signAndExponent & 0x7FFFu);
    parts.negative = (signAndExponent & 0x8000u) != 0;
    return parts;
}

Extended Extended::FromParts(const ExtendedParts& parts)
{
    unsigned char bytes[sizeof(Representation)] = {};
    std::memcpy(bytes, &parts.significand, 8);
    const unsigned signAndExponent = static_cast<unsigned>(parts.exponent) | (parts.negative ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(signAndExponent);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    Representation value = 0;
    std::memcpy(&value, bytes, sizeof bytes);
    return {value, Raw{}};
}

void RequireExtendedPrecision()
{
    // Bits 8 and 9 of the control word: 0b11 is 64-bit precision.
    std::uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    if (((control >> 8) & 3u) != 3u)
        throw ExtendedPrecisionLost("the x87 unit is set to round to fewer than 64 bits (control word " +
                                    std::to_string(control) + "); the drawing would come out different");
}

#endif

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
