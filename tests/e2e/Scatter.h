#pragma once

#include "Gestures.h"
#include "support/ProgramLayout.h"

#include "support/SplitMix64.h"

#include <cstddef>
#include <cstdint>

namespace curvillon::e2e {

// `count` surface pixels spread over the surface; the same seed gives the
// same pixels.
[[nodiscard]] inline Points Scatter(std::size_t count, std::uint64_t seed)
{
    SplitMix64 random(seed);
    Points points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int x = random.NextBelow(drawing::kSurfaceSide);
        points.push_back({x, random.NextBelow(drawing::kSurfaceSide)});
    }
    return points;
}

} // namespace curvillon::e2e
