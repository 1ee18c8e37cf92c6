#pragma once

// The software Extended beside the x87 one in a single program: the model is
// built a second time with the software type (curvillon_add_model_build, its
// own inline namespace; see core/world/Extended.h), and these functions are
// the only way in. Values cross as the x87's ten bytes (Bits80), so neither
// side needs the other's Extended.

#include "support/ExtendedBits.h"

#include <cstdint>

namespace fuzz {

using curvillon::Bits80;

namespace soft {

Bits80 Add(Bits80 a, Bits80 b);
Bits80 Subtract(Bits80 a, Bits80 b);
Bits80 Multiply(Bits80 a, Bits80 b);
Bits80 Divide(Bits80 a, Bits80 b);
Bits80 Negate(Bits80 a);
Bits80 FromInt32(std::int32_t value);
Bits80 FromDouble(double value);
double ToDouble(Bits80 a);
std::int32_t Trunc(Bits80 a);
unsigned Compare(Bits80 a, Bits80 b);
// In and straight out again.
Bits80 RoundTrip(Bits80 a);

} // namespace soft
} // namespace fuzz
