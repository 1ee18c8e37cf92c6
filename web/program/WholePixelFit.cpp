#include "web/program/WholePixelFit.h"

#include <algorithm>
#include <cmath>

namespace curvillon {

namespace {

// A page's layout positions come in fractions of a CSS pixel (Chromium's in
// sixty-fourths, cut short), so a place on a whole device pixel can come out
// a little past or short of it; this much, in device pixels, still counts as
// on it: a sixty-fourth of a CSS pixel at ratios up to 4.
constexpr double kLayoutSlack = 1.0 / 16;

std::int32_t FirstWholeDevicePixelFrom(double device)
{
    return static_cast<std::int32_t>(std::ceil(device - kLayoutSlack));
}

} // namespace

WholePixelFit FitWholePixels(double ratio, double placeLeft, double placeTop, double placeWidth, std::int32_t side)
{
    const std::int32_t first = FirstWholeDevicePixelFrom(placeLeft * ratio);
    const auto end = static_cast<std::int32_t>(std::floor((placeLeft + placeWidth) * ratio + kLayoutSlack));
    const std::int32_t room = end - first;
    const std::int32_t scale = std::max(1, room / side);
    return {scale, first + std::max(0, (room - scale * side) / 2), FirstWholeDevicePixelFrom(placeTop * ratio)};
}

} // namespace curvillon
