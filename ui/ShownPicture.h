#pragma once

#include "core/raster/PixelRect.h"

#include <QImage>

namespace curvillon {

// A copy of the picture as the screen has been asked to show it, to tell
// which pixels of an area the drawing code names have really changed. Drawn
// over in the color already there (a curve over the start of its own
// polygon, a cross pressed twice at one place), pixels come out as they were
// and need no repaint.
class ShownPicture {
public:
    // Nothing is known of what the screen shows.
    void Forget() { copy_ = QImage(); }

    // The smallest rectangle holding every pixel of `area` that differs
    // between `picture` and the copy, which then takes those pixels. All of
    // `area` while nothing is known (or the copy is of another picture); the
    // copy is taken then, and is exact from the next area on, provided every
    // change to the picture meanwhile reaches this. `area` lies inside the
    // picture.
    [[nodiscard]] TPixelRect TakeChanges(const QImage& picture, const TPixelRect& area);

private:
    QImage copy_;
};

} // namespace curvillon
