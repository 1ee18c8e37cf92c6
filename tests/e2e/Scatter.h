#pragma once

#include "Gestures.h"

#include "support/ScatteredPixels.h"

#include <cstddef>
#include <cstdint>

namespace curvillon::e2e {

// `count` surface pixels spread over the surface; the same seed gives the
// same pixels.
[[nodiscard]] inline Points Scatter(std::size_t count, std::uint64_t seed)
{
    Points points;
    for (const TScreenPoint p : ScatteredPixels(count, seed))
        points.push_back({p.x, p.y});
    return points;
}

} // namespace curvillon::e2e
