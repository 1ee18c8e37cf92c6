#pragma once

#include "core/raster/PixelRect.h"
#include "core/raster/RasterSurface.h"

#include <cstdint>
#include <vector>

namespace curvillon {

// A copy of the picture as the screen has been asked to show it, to tell
// which pixels of an area the drawing code names have really changed. Drawn
// over in the color already there (a curve over the start of its own
// polygon, a cross pressed twice at one place), pixels come out as they were
// and need no repaint.
class ShownPicture {
public:
    // Nothing is known of what the screen shows.
    void Forget()
    {
        copy_.clear();
        width_ = 0;
        height_ = 0;
    }

    // The smallest rectangle holding every pixel of `area` that differs
    // between `picture` and the copy, which then takes those pixels. All of
    // `area` while nothing is known (or the copy is of a picture of another
    // size); the copy is taken then, and is exact from the next area on,
    // provided every change to the picture meanwhile reaches this. `area`
    // lies inside the picture, which is only read.
    [[nodiscard]] TPixelRect TakeChanges(RasterSurface& picture, const TPixelRect& area);

private:
    std::vector<std::uint8_t> copy_; // rows one after the other
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

} // namespace curvillon
