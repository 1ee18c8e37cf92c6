#pragma once

#include "core/curve/BezierDrawing.h"
#include "support/GuardedSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace curvillon {
// Built on the model: in each build's own namespace (core/world/Extended.h).
CURVILLON_MODEL_NAMESPACE_BEGIN

// What the program's drawing surface should show, worked out by the core's
// own BezierDrawing on a guarded surface in memory: started as the program
// starts (white, start-up world window, no point, start-up curve color),
// then whatever presses, color changes and clears the test plays on it.
class ReferenceDrawing {
public:
    explicit ReferenceDrawing(std::int32_t side = kDrawingSide)
        : surface_(std::make_unique<GuardedSurface>(side, side)), drawing_(*surface_)
    {
        drawing_.Start();
    }

    // The surface lives on the heap so that a moved drawing still draws on it.
    ReferenceDrawing(ReferenceDrawing&&) = default;

    // Back to the start-up state, on the same surface.
    void Start() { drawing_.Start(); }
    void Press(std::int32_t x, std::int32_t y) { drawing_.Press(x, y); }
    void SetCurveColor(Rgb color) { drawing_.SetCurveColor(color); }
    void Clear() { drawing_.Clear(); }

    [[nodiscard]] std::int32_t Width() const { return surface_->Width(); }
    [[nodiscard]] std::int32_t Height() const { return surface_->Height(); }
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return surface_->PixelAt(x, y); }

    [[nodiscard]] const GuardedSurface& Surface() const { return *surface_; }
    [[nodiscard]] const BezierDrawing& Drawing() const { return drawing_; }

private:
    std::unique_ptr<GuardedSurface> surface_;
    BezierDrawing drawing_;
};

// What the core draws for these presses from the start-up state, all in the
// start-up curve color.
[[nodiscard]] inline ReferenceDrawing ReferenceDrawingOf(const std::vector<TScreenPoint>& presses)
{
    ReferenceDrawing drawing;
    for (const TScreenPoint at : presses)
        drawing.Press(at.x, at.y);
    return drawing;
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
