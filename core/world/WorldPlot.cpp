/*
 * Turns world points into pixels through a WorldWindow and joins those pixels with DrawLine.
 * Points are mapped first, so the edge tests made here work on whole pixels. DrawMarker ends with
 * a repaint request, while the line and polyline functions leave that to the caller.
 */
#include "core/world/WorldPlot.h"

#include "core/raster/DrawLine.h"

#include <algorithm>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

namespace {

TScreenPoint ToScreen(const WorldWindow& world, TPoint2D p)
{
    return {world.WorldToScreenX(p.x), world.WorldToScreenY(p.y)};
}

} // namespace

void DrawMarker(RasterSurface& surface, const WorldWindow& world, TPoint2D p, std::uint8_t size, Rgb color)
{
    const TScreenPoint centre = ToScreen(world, p);
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    // Subtracting from width, rather than adding to centre.x, keeps a saturated coordinate from
    // overflowing. With size 3 and width 100, columns 3 to 96 pass.
    const bool crossFits = size <= centre.x && centre.x < width - size && size <= centre.y && centre.y < height - size;
    if (crossFits) {
        DrawLine(surface, {centre.x - size, centre.y}, {centre.x + size, centre.y}, color);
        DrawLine(surface, {centre.x, centre.y - size}, {centre.x, centre.y + size}, color);
    }
    surface.Repaint();
}

void DrawWorldLine(RasterSurface& surface, const WorldWindow& world, TPoint2D a, TPoint2D b, Rgb color)
{
    DrawLine(surface, ToScreen(world, a), ToScreen(world, b), color);
}

void DrawPolyline(RasterSurface& surface, const WorldWindow& world, const TSampleBuffer& points, std::uint16_t count,
                  Rgb color)
{
    const std::size_t used = std::min<std::size_t>(count, points.size());
    if (used < 2)
        return;
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    TScreenPoint previous = ToScreen(world, points[0]);
    for (std::size_t k = 1; k < used; ++k) {
        const TScreenPoint current = ToScreen(world, points[k]);
        if (IsInside(previous, width, height) && IsInside(current, width, height))
            DrawLine(surface, previous, current, color);
        // Moves on even after a skipped piece, so no line bridges the gap between the inside
        // points around it.
        previous = current;
    }
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
