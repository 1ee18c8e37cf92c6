#pragma once

// Which surface pixel each device pixel along either axis of the drawing
// window shows at a display scale, worked out here from its definition
// rather than taken from the program: the device pixels between the
// surface's logical edges, each rounded to the nearest device pixel, show
// the surface; each of them shows the surface pixel under its centre, and
// those that rounding pushes past an edge show the edge pixel. Device pixels
// count from the window's client area's corner.

#include "support/ProgramLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace curvillon::e2e {

[[nodiscard]] inline int NearestDevicePixel(double device)
{
    return static_cast<int>(std::lround(device));
}

class ScaledAxis {
public:
    explicit ScaledAxis(double ratio)
        : ratio_(ratio),
          windowSide_(NearestDevicePixel(ratio * drawing::kWindowSide)),
          first_(NearestDevicePixel(ratio * drawing::kSurfaceOffset)),
          end_(NearestDevicePixel(ratio * (drawing::kSurfaceOffset + drawing::kSurfaceSide)))
    {
        // Worked out once: a look at the screen compares every device pixel.
        for (int device = first_; device < end_; ++device) {
            const double centre = (device + 0.5) / ratio - drawing::kSurfaceOffset;
            shown_.push_back(std::clamp(static_cast<int>(std::floor(centre)), 0, drawing::kSurfaceSide - 1));
        }
    }

    [[nodiscard]] double Ratio() const { return ratio_; }
    // Device pixels across the drawing window's client area.
    [[nodiscard]] int WindowSide() const { return windowSide_; }
    // The device pixels [First(), End()) show the surface.
    [[nodiscard]] int First() const { return first_; }
    [[nodiscard]] int End() const { return end_; }

    [[nodiscard]] std::optional<int> PixelAt(int device) const
    {
        if (device < first_ || device >= end_)
            return std::nullopt;
        return shown_[static_cast<std::size_t>(device - first_)];
    }

    // The device pixels that show surface pixel `pixel`, in order.
    [[nodiscard]] std::vector<int> DevicePixelsOf(int pixel) const
    {
        std::vector<int> devices;
        for (int device = first_; device < end_; ++device)
            if (PixelAt(device) == pixel)
                devices.push_back(device);
        return devices;
    }

private:
    double ratio_;
    int windowSide_;
    int first_;
    int end_;
    std::vector<int> shown_; // from First() on
};

} // namespace curvillon::e2e
