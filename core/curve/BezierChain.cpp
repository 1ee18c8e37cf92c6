#include "core/curve/BezierChain.h"

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

void BezierChain::BeziereCurve(RasterSurface& surface, const WorldWindow& world, Rgb curveColor, std::int32_t x,
                               std::int32_t y)
{
    ++clickIndex_;
    TPoint2D& clicked = controlPoints_[static_cast<std::size_t>(clickIndex_)];
    clicked = {world.ScreenToWorldX(x), world.ScreenToWorldY(y)};
    DrawMarker(surface, world, clicked, kMarkerSize, kMarkerColor);
    if (clickIndex_ != 3)
        return;

    DrawBezierSegment(surface, world, controlPoints_, curveColor);
    ContinueFromEnd();
    // This repaint is also what shows the segment just drawn.
    DrawMarker(surface, world, controlPoints_[1], kMarkerSize, kMarkerColor);
    clickIndex_ = 1;
}

// The next segment starts where this one ends, and its first inner point is
// the mirror image of this one's last inner point, so the tangents agree.
void BezierChain::ContinueFromEnd()
{
    auto& [p0, p1, p2, p3] = controlPoints_;
    p0 = p3;
    p1.x = static_cast<double>(2 * Extended{p0.x} - Extended{p2.x});
    p1.y = static_cast<double>(2 * Extended{p0.y} - Extended{p2.y});
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
