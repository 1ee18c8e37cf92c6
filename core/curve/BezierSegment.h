#pragma once

#include "core/raster/RasterSurface.h"
#include "core/world/Real6.h"
#include "core/world/WorldPlot.h"

#include <array>
#include <cstdint>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// P0 .. P3 of one cubic Bezier segment, in world coordinates.
using TControlPoints = std::array<TPoint2D, 4>;

inline constexpr Rgb kPolygonColor{200, 0, 0};

// The curve parameter's step: the Real6 nearest to 0.01.
inline constexpr Real6 kSamplingStep{Real6::Bytes{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}};

// The point of the segment at parameter t, in Bernstein form.
[[nodiscard]] TPoint2D BezierPoint(const TControlPoints& points, Real6 t);

// Fills `samples` with the curve points at t = 0, 0.01, ... (t a Real6 that
// accumulates the step) while t < 1, then with the end point at t = 1, so
// the sampled curve reaches P3. Returns how many samples were written.
std::uint16_t SampleBezierSegment(const TControlPoints& points, TSampleBuffer& samples);

// Draws the segment's control polygon in the polygon color, then its sampled
// curve in `curveColor`. Does not repaint.
void DrawBezierSegment(RasterSurface& surface, const WorldWindow& world, const TControlPoints& points, Rgb curveColor);

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
