#pragma once

#include "core/raster/RasterSurface.h"

#include <cstdint>

namespace curvillon {

// A confirmed color travels from the color dialog to the drawing as one
// number, 0x00BBGGRR (red in the low byte), and the drawing takes the bytes
// out of it again with division arithmetic of its own: that round trip is
// part of what decides the pixels, so both ends are written once, here.
[[nodiscard]] constexpr std::uint32_t ColorValue(Rgb color)
{
    return static_cast<std::uint32_t>(color.r) + 256U * static_cast<std::uint32_t>(color.g) +
           65536U * static_cast<std::uint32_t>(color.b);
}

// The color a value stands for; only its low three bytes count.
[[nodiscard]] constexpr Rgb ColorOfValue(std::uint32_t value)
{
    const auto blue = static_cast<std::uint8_t>(value / 65536);
    const auto green = static_cast<std::uint8_t>((value - 65536 * blue) / 256);
    const auto red = static_cast<std::uint8_t>(value - 65536 * blue - 256 * green);
    return {red, green, blue};
}

} // namespace curvillon
