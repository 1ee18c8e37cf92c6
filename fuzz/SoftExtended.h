#pragma once

// The software Extended beside the x87 one in a single program: the core's
// own Extended.cpp is compiled a second time with CURVILLON_PORTABLE_EXTENDED=1
// and its namespace renamed (see CMakeLists.txt), and these functions are the
// only way in. Values cross as the x87's ten bytes, so neither side needs the
// other's Extended; nothing here may name the core's namespace.

#include <cstdint>

namespace fuzz {

// An Extended as the x87 stores it: the 64-bit significand, then the sign
// (bit 15) and the biased exponent in 16 bits.
struct Bits80 {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;

    friend bool operator==(const Bits80&, const Bits80&) = default;
};

// Each result of a comparison, one bit apiece.
enum CompareBit : unsigned {
    kEqual = 1,
    kLess = 2,
    kLessEqual = 4,
    kGreater = 8,
    kGreaterEqual = 16,
};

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
