// Compiled into the model's software build (see SoftExtended.h).
#include "SoftExtended.h"

#include "core/world/Extended.h"

#include <type_traits>

// Each function unpacks its operands into the software Extended, applies one operation and packs
// the result, keeping no state, so a caller can compare it bit for bit with the x87's.
static_assert(std::is_same_v<curvillon::Extended::Representation, boost::multiprecision::cpp_bin_float_double_extended>,
              "this file must see the software Extended");

namespace fuzz::soft {

using curvillon::BitsOf;
using curvillon::Extended;
using curvillon::ExtendedOf;

Bits80 Add(Bits80 a, Bits80 b)
{
    return BitsOf(ExtendedOf(a) + ExtendedOf(b));
}

Bits80 Subtract(Bits80 a, Bits80 b)
{
    return BitsOf(ExtendedOf(a) - ExtendedOf(b));
}

Bits80 Multiply(Bits80 a, Bits80 b)
{
    return BitsOf(ExtendedOf(a) * ExtendedOf(b));
}

Bits80 Divide(Bits80 a, Bits80 b)
{
    return BitsOf(ExtendedOf(a) / ExtendedOf(b));
}

Bits80 Negate(Bits80 a)
{
    // Not 0 - a: for a = +0 that would give +0, while negation gives -0.
    return BitsOf(-ExtendedOf(a));
}

Bits80 FromInt32(std::int32_t value)
{
    return BitsOf(Extended(value));
}

Bits80 FromDouble(double value)
{
    return BitsOf(Extended(value));
}

double ToDouble(Bits80 a)
{
    return static_cast<double>(ExtendedOf(a));
}

std::int32_t Trunc(Bits80 a)
{
    // The Extended argument selects the model's Trunc through argument-dependent lookup, so this
    // does not call itself.
    return Trunc(ExtendedOf(a));
}

unsigned Compare(Bits80 a, Bits80 b)
{
    return CompareBits(ExtendedOf(a), ExtendedOf(b));
}

Bits80 RoundTrip(Bits80 a)
{
    // No arithmetic in between, so a changed bit comes from unpacking or packing.
    return BitsOf(ExtendedOf(a));
}

} // namespace fuzz::soft
