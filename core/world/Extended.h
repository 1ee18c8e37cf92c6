#pragma once

#include <cstdint>
#include <limits>

// All real arithmetic of the drawing model runs in 80-bit extended precision:
// a 64-bit significand, rounded to nearest even. Values are rounded only where
// they are stored (as double or Real6) or truncated to an integer. The same
// clicks must give the same pixels bit for bit, so the build refuses to go on
// where `long double` is anything else, or where the compiler may rewrite
// floating-point expressions.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::round_style == std::round_to_nearest);
static_assert(sizeof(long double) >= 10, "the x87 format takes ten bytes");

#if defined(__FAST_MATH__)
#error "the drawing model must not be compiled with -ffast-math"
#endif

namespace curvillon {

using Extended = long double;

// Rounds toward zero to a 32-bit integer. Values beyond the int32 range
// saturate (and NaN gives the lowest value) instead of being undefined; any of
// them lies far off the surface, where drawing is skipped.
[[nodiscard]] constexpr std::int32_t Trunc(Extended value)
{
    constexpr Extended kAboveMax = 2147483648.0L;
    constexpr Extended kBelowMin = -2147483649.0L;
    if (value >= kAboveMax)
        return std::numeric_limits<std::int32_t>::max();
    if (!(value > kBelowMin)) // also catches NaN
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace curvillon
