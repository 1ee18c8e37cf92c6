#pragma once

#include "core/curve/BezierSegment.h"
#include "core/raster/RasterSurface.h"
#include "core/world/WorldWindow.h"

#include <cstdint>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

inline constexpr Rgb kMarkerColor{0, 0, 200};
inline constexpr std::uint8_t kMarkerSize = 5;

// Turns clicks into a chain of cubic Bezier segments that join smoothly.
//
// Four clicks give P0 .. P3 of the first segment, which is then drawn. The
// next segment starts at the old P3 with its P1 mirrored from the old P2, so
// it leaves with the same tangent; two more clicks (P2, P3) complete it.
//
//   ClickIndex  points set     next click
//   -1          none           stores P0
//    0          P0             stores P1
//    1          P0, P1         stores P2
//    2          P0 .. P2       stores P3, draws, continues, back to 1
class BezierChain {
public:
    // Forgets the current segment: the next click starts a new chain. The
    // control points themselves stay as they are.
    void Reset() { clickIndex_ = -1; }

    // One mouse press at pixel (x, y) of the surface.
    void BeziereCurve(RasterSurface& surface, const WorldWindow& world, Rgb curveColor, std::int32_t x, std::int32_t y);

    [[nodiscard]] std::int32_t ClickIndex() const { return clickIndex_; }
    [[nodiscard]] const TControlPoints& ControlPoints() const { return controlPoints_; }

private:
    void ContinueFromEnd();

    TControlPoints controlPoints_{};
    std::int32_t clickIndex_ = -1;
};

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
