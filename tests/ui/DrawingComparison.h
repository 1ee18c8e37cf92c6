#pragma once

#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/SurfacePixels.h"

#include <QImage>
#include <QPoint>

#include <utility>
#include <vector>

namespace curvillon {

inline constexpr Rgb kStartupBlue{0, 0, 200};

// One press on the surface and the curve color at the time.
using SurfacePress = std::pair<QPoint, Rgb>;

// What the core alone draws for these presses from the start-up state.
inline MemorySurface CoreDrawing(const std::vector<SurfacePress>& presses)
{
    MemorySurface surface(500, 500);
    FillImage(surface, kWhite);
    WorldWindow world;
    world.SetStartupWorld(500, 500);
    BezierChain chain;
    for (const auto& [at, color] : presses)
        chain.BeziereCurve(surface, world, color, at.x(), at.y());
    return surface;
}

inline Rgb PixelOf(const QImage& picture, int x, int y)
{
    const QRgb pixel = picture.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// Number of pixels where a window's picture and the core's drawing differ.
inline int DifferingPixels(const QImage& picture, const MemorySurface& expected)
{
    int differ = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (PixelOf(picture, x, y) != expected.PixelAt(x, y))
                ++differ;
    return differ;
}

inline bool IsWhite(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (PixelOf(picture, x, y) != kWhite)
                return false;
    return true;
}

} // namespace curvillon
