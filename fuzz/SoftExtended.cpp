// Built with CURVILLON_PORTABLE_EXTENDED=1 and the core's namespace renamed,
// like the copy of core/world/Extended.cpp it is linked with.
#include "SoftExtended.h"

#include "core/world/Extended.h"

#include <type_traits>

static_assert(std::is_same_v<curvillon::Extended::Representation, boost::multiprecision::cpp_bin_float_double_extended>,
              "this file must see the software Extended");

namespace fuzz::soft {

namespace {

using curvillon::Extended;

Extended In(Bits80 bits)
{
    return Extended::FromParts({bits.significand, bits.signAndExponent & 0x7FFF, (bits.signAndExponent & 0x8000) != 0});
}

Bits80 Out(const Extended& value)
{
    const curvillon::ExtendedParts parts = value.Parts();
    return {parts.significand,
            static_cast<std::uint16_t>(static_cast<unsigned>(parts.exponent) | (parts.negative ? 0x8000u : 0u))};
}

} // namespace

Bits80 Add(Bits80 a, Bits80 b)
{
    return Out(In(a) + In(b));
}

Bits80 Subtract(Bits80 a, Bits80 b)
{
    return Out(In(a) - In(b));
}

Bits80 Multiply(Bits80 a, Bits80 b)
{
    return Out(In(a) * In(b));
}

Bits80 Divide(Bits80 a, Bits80 b)
{
    return Out(In(a) / In(b));
}

Bits80 Negate(Bits80 a)
{
    return Out(-In(a));
}

Bits80 FromInt32(std::int32_t value)
{
    return Out(Extended(value));
}

Bits80 FromDouble(double value)
{
    return Out(Extended(value));
}

double ToDouble(Bits80 a)
{
    return static_cast<double>(In(a));
}

std::int32_t Trunc(Bits80 a)
{
    return Trunc(In(a));
}

unsigned Compare(Bits80 a, Bits80 b)
{
    const Extended x = In(a);
    const Extended y = In(b);
    return (x == y ? kEqual : 0u) | (x < y ? kLess : 0u) | (x <= y ? kLessEqual : 0u) | (x > y ? kGreater : 0u) |
           (x >= y ? kGreaterEqual : 0u);
}

Bits80 RoundTrip(Bits80 a)
{
    return Out(In(a));
}

} // namespace fuzz::soft
