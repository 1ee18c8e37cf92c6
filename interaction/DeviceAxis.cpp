#include "interaction/DeviceAxis.h"

#include <algorithm>
#include <cmath>

namespace curvillon {

namespace {

int NearestDevicePixelEdge(double device)
{
    return static_cast<int>(std::floor(device + 0.5));
}

} // namespace

DeviceAxis::DeviceAxis(double ratio, double origin, int length)
    : ratio_(ratio),
      origin_(origin),
      length_(length),
      first_(NearestDevicePixelEdge(origin)),
      end_(NearestDevicePixelEdge(origin + ratio * length))
{}

std::optional<int> DeviceAxis::PixelAt(int device) const
{
    if (device < first_ || device >= end_)
        return std::nullopt;
    const double centre = device + 0.5;
    const auto pixel = static_cast<int>(std::floor((centre - origin_) / ratio_));
    return std::clamp(pixel, 0, length_ - 1);
}

std::pair<int, int> DeviceAxis::DevicePixelsShowing(int from, int to) const
{
    from = std::max(from, 0);
    to = std::min(to, length_);
    if (from >= to)
        return {first_, first_};
    return {FirstDevicePixelShowing(from), FirstDevicePixelShowing(to)};
}

// The first device pixel showing `pixel` or a later one; End() for none.
// Worked out from where the pixel begins, then settled with PixelAt itself,
// so that painting and presses can never disagree by a rounding.
int DeviceAxis::FirstDevicePixelShowing(int pixel) const
{
    if (pixel <= 0)
        return first_;
    if (pixel >= length_)
        return end_;
    auto device = std::clamp(static_cast<int>(std::floor(origin_ + ratio_ * pixel)), first_, end_);
    while (device > first_ && *PixelAt(device - 1) >= pixel)
        --device;
    while (device < end_ && *PixelAt(device) < pixel)
        ++device;
    return device;
}

std::pair<int, int> DeviceAxis::DevicePixelsTouching(double from, double to) const
{
    const int first = std::max(static_cast<int>(std::floor(from)) - 1, first_);
    const int end = std::min(static_cast<int>(std::ceil(to)) + 1, end_);
    if (first >= end)
        return {first_, first_};
    return {first, end};
}

int DeviceAxis::DeviceEdge(int logical) const
{
    return NearestDevicePixelEdge(logical * ratio_);
}

int DeviceAxis::LogicalEdgeAtOrBefore(int device) const
{
    auto logical = static_cast<int>(std::floor(device / ratio_));
    while (DeviceEdge(logical + 1) <= device)
        ++logical;
    while (DeviceEdge(logical) > device)
        --logical;
    return logical;
}

int DeviceAxis::LogicalEdgeAtOrAfter(int device) const
{
    auto logical = static_cast<int>(std::ceil(device / ratio_));
    while (DeviceEdge(logical - 1) >= device)
        --logical;
    while (DeviceEdge(logical) < device)
        ++logical;
    return logical;
}

int DeviceAxis::DevicePixelUnder(double logical, double ratio)
{
    // The window system reports whole device pixels, which reach us divided
    // by the ratio; multiplied back they can land a hair below the whole
    // number. A hair is far less than a sub-pixel pointer's finest step.
    constexpr double kHair = 1.0 / 4096;
    return static_cast<int>(std::floor(logical * ratio + kHair));
}

} // namespace curvillon
