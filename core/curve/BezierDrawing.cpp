/*
 * Passes each event of a drawing on to the fill and the click chain, which share one surface and
 * world window.
 */
#include "core/curve/BezierDrawing.h"

#include "core/raster/FillImage.h"

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

void BezierDrawing::Start()
{
    FillImage(surface_, kBackgroundColor);
    world_.SetStartupWorld(surface_.Width(), surface_.Height());
    chain_.Reset();
    curveColor_ = kStartupCurveColor;
}

void BezierDrawing::Press(std::int32_t x, std::int32_t y)
{
    chain_.BeziereCurve(surface_, world_, curveColor_, x, y);
}

void BezierDrawing::Clear()
{
    // FillImage repaints by itself, so nothing more is needed here.
    FillImage(surface_, kBackgroundColor);
    chain_.Reset();
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
