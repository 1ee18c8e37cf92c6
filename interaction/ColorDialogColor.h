#pragma once

#include "core/raster/RasterSurface.h"
#include "interaction/ColorValue.h"

#include <cstdint>

namespace curvillon {

// The color the color dialog opens on: the one confirmed last, black before
// any, and never the curve color. A cancelled choice changes nothing.
class ColorDialogColor {
public:
    [[nodiscard]] Rgb Opening() const { return confirmed_; }

    // The user confirmed `chosen`: the dialog opens on it from now on, and
    // the drawing takes the value returned.
    [[nodiscard]] std::uint32_t Confirm(Rgb chosen)
    {
        confirmed_ = chosen;
        return ColorValue(chosen);
    }

private:
    Rgb confirmed_{0, 0, 0};
};

} // namespace curvillon
