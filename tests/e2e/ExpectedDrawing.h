#pragma once

#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "core/world/WorldWindow.h"

#include <cstdint>

namespace curvillon::e2e {

// What the program's surface should show: its start-up state (white, the
// start-up world window, no point entered, blue curves) and then the presses
// and color choices made since, done by the core itself.
class ExpectedDrawing {
public:
    static constexpr std::int32_t kSide = 500;

    ExpectedDrawing() : surface_(kSide, kSide)
    {
        FillImage(surface_, {255, 255, 255});
        world_.SetStartupWorld(kSide, kSide);
    }

    void Press(std::int32_t x, std::int32_t y) { chain_.BeziereCurve(surface_, world_, curveColor_, x, y); }
    void ChooseColor(Rgb color) { curveColor_ = color; }

    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return surface_.PixelAt(x, y); }

private:
    MemorySurface surface_;
    WorldWindow world_;
    BezierChain chain_;
    Rgb curveColor_{0, 0, 200};
};

} // namespace curvillon::e2e
