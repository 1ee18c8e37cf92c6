#pragma once

// What a drawn line must look like, for the line tests and the line fuzz
// target alike. Written out from the definition rather than taken from the
// core, so that it can judge the core.

#include "core/raster/RasterSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace curvillon {

[[nodiscard]] constexpr bool OnSurface(TScreenPoint p, std::int32_t width, std::int32_t height)
{
    return 0 <= p.x && p.x < width && 0 <= p.y && p.y < height;
}

// A line is drawn only when both of its ends lie on the surface; there is no
// clipping, so otherwise not one pixel is.
[[nodiscard]] constexpr bool LineIsDrawn(TScreenPoint a, TScreenPoint b, std::int32_t width, std::int32_t height)
{
    return OnSurface(a, width, height) && OnSurface(b, width, height);
}

// Why `pixels` are not a midpoint line from a to b, or an empty string if
// they are: both ends plotted, exactly one pixel per step along the major
// axis from end to end and nothing else, each within half a pixel of the
// true line across it (a tie may go either way). Exact integer arithmetic.
[[nodiscard]] inline std::string LineShapeFault(std::span<const TScreenPoint> pixels, TScreenPoint a, TScreenPoint b)
{
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t span = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t majorFrom = xMajor ? std::min(a.x, b.x) : std::min(a.y, b.y);
    const auto at = [](TScreenPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };

    if (static_cast<std::int64_t>(pixels.size()) != span + 1)
        return std::to_string(pixels.size()) + " pixels plotted, not " + std::to_string(span + 1);
    std::vector<bool> stepTaken(static_cast<std::size_t>(span) + 1, false);
    bool reachesA = false;
    bool reachesB = false;
    for (const TScreenPoint p : pixels) {
        const std::int64_t step = (xMajor ? p.x : p.y) - majorFrom;
        if (step < 0 || step > span)
            return "pixel " + at(p) + " lies beyond the ends";
        if (stepTaken[static_cast<std::size_t>(step)])
            return "pixel " + at(p) + " is a second one at its step along the major axis";
        stepTaken[static_cast<std::size_t>(step)] = true;
        // The distance from the true line across the major axis, times span.
        const std::int64_t cross = (std::int64_t{p.y} - a.y) * dx - (std::int64_t{p.x} - a.x) * dy;
        if (2 * std::llabs(cross) > span)
            return "pixel " + at(p) + " is more than half a pixel off the line";
        reachesA = reachesA || p == a;
        reachesB = reachesB || p == b;
    }
    if (!reachesA || !reachesB)
        return "end " + at(reachesA ? b : a) + " is not plotted";
    return {};
}

} // namespace curvillon
