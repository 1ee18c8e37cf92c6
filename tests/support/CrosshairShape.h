#pragma once

// The keyboard's crosshair as it must look, worked out here from its
// description rather than taken from the program: four black arms from 3 to
// 8 pixels out from the pixel it points at, each with a white rim one pixel
// wide around it; the middle is left to the picture.

#include "core/raster/RasterSurface.h"

#include <cstdlib>
#include <optional>

namespace curvillon {

inline constexpr Rgb kCrosshairArm{0, 0, 0};
inline constexpr Rgb kCrosshairRim{255, 255, 255};

// The crosshair's color at surface pixel (x, y), if the crosshair covers it.
[[nodiscard]] inline std::optional<Rgb> CrosshairPixel(TScreenPoint crosshair, int x, int y)
{
    constexpr int kFrom = 3;
    constexpr int kTo = 8;
    const int along = std::abs(x - crosshair.x);
    const int across = std::abs(y - crosshair.y);
    const auto onArm = [](int out, int aside) { return aside == 0 && out >= kFrom && out <= kTo; };
    const auto onRim = [](int out, int aside) {
        return (aside == 1 && out >= kFrom && out <= kTo) || (aside == 0 && (out == kFrom - 1 || out == kTo + 1));
    };
    if (onArm(along, across) || onArm(across, along))
        return kCrosshairArm;
    if (onRim(along, across) || onRim(across, along))
        return kCrosshairRim;
    return std::nullopt;
}

} // namespace curvillon
