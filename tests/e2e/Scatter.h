#pragma once

#include "Gestures.h"
#include "ProgramLayout.h"

#include <cstddef>
#include <cstdint>

namespace curvillon::e2e {

// `count` surface pixels spread over the surface; the same seed gives the
// same pixels.
[[nodiscard]] inline Points Scatter(std::size_t count, std::uint64_t seed)
{
    constexpr std::uint64_t kModulus = 2147483648U;
    const auto next = [&seed] {
        seed = (seed * 1103515245U + 12345U) % kModulus;
        return static_cast<int>((seed >> 8U) % drawing::kSurfaceSide);
    };
    Points points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int x = next();
        points.push_back({x, next()});
    }
    return points;
}

} // namespace curvillon::e2e
