/*
 * Turns four control points into pixels: the control polygon as three lines, then the curve as a
 * polyline through sampled points. Sampling steps the parameter in Real6, while each point is
 * evaluated in Extended and narrowed to double only at the end.
 */
#include "core/curve/BezierSegment.h"

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

namespace {

// (1-t)^3*c0 + 3t(1-t)^2*c1 + 3t^2(1-t)*c2 + t^3*c3, in exactly this
// grouping, every intermediate in Extended; u = 1 - t.
double BernsteinCubic(const Extended& t, const Extended& u, double c0, double c1, double c2, double c3)
{
    // For t = 0.5 and coefficients 0, 0, 8, 8, s goes 0, 0, 3, 4.
    const Extended a = u * Extended{c0};
    const Extended b = u * a;
    Extended s = u * b;

    const Extended d = t * (3 * Extended{c1});
    const Extended e = u * d;
    s = u * e + s;

    const Extended g = t * (3 * Extended{c2});
    const Extended h = t * g;
    s = u * h + s;

    const Extended j = t * Extended{c3};
    const Extended k = t * j;
    s = t * k + s;

    return static_cast<double>(s);
}

} // namespace

TPoint2D BezierPoint(const TControlPoints& points, Real6 t)
{
    const Extended tt = t.Value();
    const Extended u = 1 - tt;
    const auto& [p0, p1, p2, p3] = points;
    return {BernsteinCubic(tt, u, p0.x, p1.x, p2.x, p3.x), BernsteinCubic(tt, u, p0.y, p1.y, p2.y, p3.y)};
}

// The buffer must hold one sample per step below 1 plus the end point, so a smaller kSamplingStep
// needs more room.
std::uint16_t SampleBezierSegment(const TControlPoints& points, TSampleBuffer& samples)
{
    std::uint16_t count = 0;
    // Each sum is rounded back to Real6, so rounding errors carry into later samples.
    for (Real6 t; t.Value() < 1; t = Real6::Round(t.Value() + kSamplingStep.Value()))
        samples[count++] = BezierPoint(points, t);
    // The accumulated t passes 1 without landing on it; sample the end point
    // too so that joined segments meet.
    samples[count++] = BezierPoint(points, Real6::Round(1));
    return count;
}

void DrawBezierSegment(RasterSurface& surface, const WorldWindow& world, const TControlPoints& points, Rgb curveColor)
{
    const auto& [p0, p1, p2, p3] = points;
    // Drawn before the curve, so the curve's color wins on shared pixels.
    DrawWorldLine(surface, world, p0, p1, kPolygonColor);
    DrawWorldLine(surface, world, p1, p2, kPolygonColor);
    DrawWorldLine(surface, world, p2, p3, kPolygonColor);

    TSampleBuffer samples;
    const std::uint16_t count = SampleBezierSegment(points, samples);
    DrawPolyline(surface, world, samples, count, curveColor);
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
