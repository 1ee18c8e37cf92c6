#pragma once

#include "core/curve/BezierChain.h"
#include "core/raster/RasterSurface.h"
#include "core/world/WorldWindow.h"

#include <cstdint>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// What a drawing looks like before the first press.
inline constexpr std::int32_t kDrawingSide = 500;
inline constexpr Rgb kBackgroundColor{255, 255, 255};
inline constexpr Rgb kStartupCurveColor{0, 0, 200};

// A drawing's whole state, over the surface it is drawn on: the world window,
// the chain of clicks and the curve color, and the four things that happen to
// it. The drawing window draws through this one type, and so does whatever
// else needs the picture a run of presses gives, so "what the surface should
// show" is worked out in one way only.
class BezierDrawing {
public:
    // The surface must outlive the drawing.
    explicit BezierDrawing(RasterSurface& surface) : surface_(surface) {}

    // The start-up state for the surface's present size: white, the start-up
    // world window, no point entered, curves in the start-up blue.
    void Start();

    // One mouse press at pixel (x, y) of the surface.
    void Press(std::int32_t x, std::int32_t y);

    // A white surface, and the next press starts a new chain; the world
    // window and the curve color stay.
    void Clear();

    // Curves drawn from now on take this color.
    void SetCurveColor(Rgb color) { curveColor_ = color; }

    [[nodiscard]] Rgb CurveColor() const { return curveColor_; }
    [[nodiscard]] std::int32_t ClickIndex() const { return chain_.ClickIndex(); }
    [[nodiscard]] const WorldWindow& World() const { return world_; }
    [[nodiscard]] const BezierChain& Chain() const { return chain_; }

private:
    RasterSurface& surface_;
    WorldWindow world_;
    BezierChain chain_;
    Rgb curveColor_ = kStartupCurveColor;
};

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
