#pragma once

// How GoogleTest shows the core's values when an expectation fails: as
// values, not as the bytes of their storage. Found by argument-dependent
// lookup, so they live in the types' own namespace; a test comparing any of
// these types includes this header.

#include "core/raster/RasterSurface.h"
#include "core/world/Extended.h"
#include "core/world/Real6.h"
#include "core/world/WorldWindow.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>

namespace curvillon {

namespace detail {

// The shortest decimal that reads back as exactly this double.
inline std::string ShortestDecimal(double value)
{
    char text[32];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
#else
    // libc++ does not say its std::to_chars is whole, and before 14 (as in
    // emscripten 3.1) it had none for double: the fewest digits that read
    // back.
    for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
#endif
}

} // namespace detail

inline void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
}

inline void PrintTo(const TPixelRect& r, std::ostream* os)
{
    if (r.IsEmpty())
        *os << "(empty)";
    else
        *os << "columns " << r.left << " .. " << r.right - 1 << ", rows " << r.top << " .. " << r.bottom - 1;
}

inline void PrintTo(const TScreenPoint& p, std::ostream* os)
{
    *os << '(' << p.x << ", " << p.y << ')';
}

// The model's own types, in each build's namespace (core/world/Extended.h).
CURVILLON_MODEL_NAMESPACE_BEGIN

inline void PrintTo(const TPoint2D& p, std::ostream* os)
{
    *os << '(' << detail::ShortestDecimal(p.x) << ", " << detail::ShortestDecimal(p.y) << ')';
}

// The six bytes in storage order, as the layout is written down.
inline void PrintTo(const Real6& value, std::ostream* os)
{
    char text[3 * 6];
    const Real6::Bytes& b = value.ToBytes();
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    *os << text;
}

// Near value, then the exact sign, exponent and significand.
inline void PrintTo(const Extended& value, std::ostream* os)
{
    const ExtendedParts parts = value.Parts();
    char text[48];
    std::snprintf(text, sizeof text, " [%c %04X %016llX]", parts.negative ? '-' : '+',
                  static_cast<unsigned>(parts.exponent), static_cast<unsigned long long>(parts.significand));
    *os << detail::ShortestDecimal(static_cast<double>(value)) << text;
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
