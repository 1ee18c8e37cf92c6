#pragma once

#include "core/raster/MemorySurface.h"
#include "core/raster/RasterSurface.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace curvillon {

inline constexpr Rgb kWhite{255, 255, 255};

inline void PrintTo(const TScreenPoint& p, std::ostream* os)
{
    *os << '(' << p.x << ", " << p.y << ')';
}

inline void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
}

// The pixels of the surface whose color satisfies `wanted`, row by row.
template <typename Predicate>
std::vector<TScreenPoint> PixelsWhere(const MemorySurface& surface, Predicate wanted)
{
    std::vector<TScreenPoint> found;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
        for (std::int32_t x = 0; x < surface.Width(); ++x)
            if (wanted(surface.PixelAt(x, y)))
                found.push_back({x, y});
    return found;
}

inline std::vector<TScreenPoint> PixelsOfColor(const MemorySurface& surface, Rgb color)
{
    return PixelsWhere(surface, [color](Rgb c) { return c == color; });
}

inline std::vector<TScreenPoint> PixelsNotOfColor(const MemorySurface& surface, Rgb color)
{
    return PixelsWhere(surface, [color](Rgb c) { return c != color; });
}

// Sorted in the order PixelsWhere() reports them.
inline std::vector<TScreenPoint> RowMajor(std::vector<TScreenPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(),
              [](TScreenPoint a, TScreenPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

// The pixels where two surfaces of the same size differ.
inline std::vector<TScreenPoint> DifferingPixels(const MemorySurface& a, const MemorySurface& b)
{
    std::vector<TScreenPoint> differ;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y))
                differ.push_back({x, y});
    return differ;
}

} // namespace curvillon
