/*
 * Compares an area row by row with a private copy, narrows each differing row to the span from its
 * first to its last changed pixel, unites these spans and updates the copy on the way.
 */
#include "ui/ShownPicture.h"

#include "core/raster/RasterSurface.h"

#include <cstddef>
#include <cstring>

namespace curvillon {

namespace {

bool SamePixel(const uchar* a, const uchar* b, int x)
{
    return std::memcmp(a + kBytesPerPixel * static_cast<std::size_t>(x),
                       b + kBytesPerPixel * static_cast<std::size_t>(x), kBytesPerPixel) == 0;
}

} // namespace

TPixelRect ShownPicture::TakeChanges(const QImage& picture, const TPixelRect& area)
{
    if (copy_.size() != picture.size() || copy_.format() != picture.format()) {
        copy_ = picture.copy();
        return area;
    }
    const int width = area.right - area.left;
    const std::size_t offset = kBytesPerPixel * static_cast<std::size_t>(area.left);
    const std::size_t bytes = kBytesPerPixel * static_cast<std::size_t>(width);
    TPixelRect changed;
    for (int y = area.top; y < area.bottom; ++y) {
        const uchar* now = picture.constScanLine(y) + offset;
        uchar* shown = copy_.scanLine(y) + offset;
        if (std::memcmp(now, shown, bytes) == 0)
            continue;
        // Neither scan checks for the row's end: the row is known to differ, so each stops at a
        // differing pixel.
        int first = 0;
        while (SamePixel(now, shown, first))
            ++first;
        int last = width - 1;
        while (SamePixel(now, shown, last))
            --last;
        // The right edge is exclusive: left 10, first 2 and last 4 give columns 12 up to, not
        // including, 15.
        changed = changed.United({area.left + first, y, area.left + last + 1, y + 1});
        std::memcpy(shown, now, bytes);
    }
    return changed;
}

} // namespace curvillon
