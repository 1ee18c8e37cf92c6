#pragma once

// Questions about the pixels of a picture: anything offering Width(),
// Height() and PixelAt(x, y) as an Rgb, such as a RowSurface, a
// ReferenceDrawing or an adapter over a window's image.

#include "core/raster/RasterSurface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace curvillon {

inline constexpr Rgb kWhite{255, 255, 255};

// The pixels of the picture whose color satisfies `wanted`, row by row.
template <typename Picture, typename Predicate>
std::vector<TScreenPoint> PixelsWhere(const Picture& picture, Predicate wanted)
{
    std::vector<TScreenPoint> found;
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            if (wanted(picture.PixelAt(x, y)))
                found.push_back({x, y});
    return found;
}

template <typename Picture>
std::vector<TScreenPoint> PixelsOfColor(const Picture& picture, Rgb color)
{
    return PixelsWhere(picture, [color](Rgb c) { return c == color; });
}

template <typename Picture>
std::vector<TScreenPoint> PixelsNotOfColor(const Picture& picture, Rgb color)
{
    return PixelsWhere(picture, [color](Rgb c) { return c != color; });
}

// Sorted in the order PixelsWhere() reports them.
inline std::vector<TScreenPoint> RowMajor(std::vector<TScreenPoint> pixels)
{
    std::sort(pixels.begin(), pixels.end(),
              [](TScreenPoint a, TScreenPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return pixels;
}

// The pixels where two pictures differ, row by row. Pictures of different
// sizes differ at every pixel that only one of them has.
template <typename PictureA, typename PictureB>
std::vector<TScreenPoint> DifferingPixels(const PictureA& a, const PictureB& b)
{
    const std::int32_t width = std::max(a.Width(), b.Width());
    const std::int32_t height = std::max(a.Height(), b.Height());
    const auto inBoth = [&](std::int32_t x, std::int32_t y) {
        return IsInside({x, y}, a.Width(), a.Height()) && IsInside({x, y}, b.Width(), b.Height());
    };
    std::vector<TScreenPoint> differ;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (!inBoth(x, y) || a.PixelAt(x, y) != b.PixelAt(x, y))
                differ.push_back({x, y});
    return differ;
}

} // namespace curvillon
