#pragma once

#include "core/curve/BezierDrawing.h"
#include "core/raster/RasterSurface.h"
#include "support/SplitMix64.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curvillon {
// Built on the model: in each build's own namespace (core/world/Extended.h).
CURVILLON_MODEL_NAMESPACE_BEGIN

// `count` pixels spread over the drawing's surface, x then y from the
// generator; the same seed gives the same pixels everywhere.
[[nodiscard]] inline std::vector<TScreenPoint> ScatteredPixels(std::size_t count, std::uint64_t seed)
{
    SplitMix64 random(seed);
    std::vector<TScreenPoint> pixels;
    pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t x = random.NextBelow(kDrawingSide);
        pixels.push_back({x, random.NextBelow(kDrawingSide)});
    }
    return pixels;
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
