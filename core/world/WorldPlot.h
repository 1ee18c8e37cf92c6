#pragma once

#include "core/raster/RasterSurface.h"
#include "core/world/WorldWindow.h"

#include <array>
#include <cstdint>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// Room for the curve samples of one segment.
using TSampleBuffer = std::array<TPoint2D, 501>;

// Draws a cross of arms `size` pixels long centred on the pixel of p, then
// repaints: the cross and whatever was drawn since the last repaint. The
// cross is left out when any arm would reach within `size` pixels of the
// surface's edge or beyond it; the repaint happens regardless.
void DrawMarker(RasterSurface& surface, const WorldWindow& world, TPoint2D p, std::uint8_t size, Rgb color);

// Draws the line between the pixels of a and b; nothing if either lies
// outside the surface. Does not repaint.
void DrawWorldLine(RasterSurface& surface, const WorldWindow& world, TPoint2D a, TPoint2D b, Rgb color);

// Joins points[0 .. count - 1] in order. A piece with an end outside the
// surface is skipped and the polyline goes on with the next piece whose two
// ends are inside. Does not repaint. A count beyond the buffer is cut to it.
void DrawPolyline(RasterSurface& surface, const WorldWindow& world, const TSampleBuffer& points, std::uint16_t count,
                  Rgb color);

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
