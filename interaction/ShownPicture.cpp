/*
 * Finds what changed by comparing the picture's bytes with a copy kept from earlier calls. The
 * first call, and one after Forget or a change of size, copies the whole picture and hands back
 * the area as given. Later calls compare and update only the rows and columns of the area.
 */
#include "interaction/ShownPicture.h"

#include <cstddef>
#include <cstring>

namespace curvillon {

namespace {

bool SamePixel(const std::uint8_t* a, const std::uint8_t* b, std::int32_t x)
{
    return std::memcmp(a + kBytesPerPixel * static_cast<std::size_t>(x),
                       b + kBytesPerPixel * static_cast<std::size_t>(x), kBytesPerPixel) == 0;
}

} // namespace

TPixelRect ShownPicture::TakeChanges(RasterSurface& picture, const TPixelRect& area)
{
    const std::size_t rowBytes = kBytesPerPixel * static_cast<std::size_t>(picture.Width());
    // Asks for copy_.data() at each call, so it stays right after the resize below.
    const auto copyRow = [&](std::int32_t y) { return copy_.data() + rowBytes * static_cast<std::size_t>(y); };
    if (width_ != picture.Width() || height_ != picture.Height() || copy_.empty()) {
        width_ = picture.Width();
        height_ = picture.Height();
        copy_.resize(rowBytes * static_cast<std::size_t>(height_));
        for (std::int32_t y = 0; y < height_; ++y)
            std::memcpy(copyRow(y), picture.ScanLine(y), rowBytes);
        return area;
    }
    const std::int32_t width = area.right - area.left;
    const std::size_t offset = kBytesPerPixel * static_cast<std::size_t>(area.left);
    const std::size_t bytes = kBytesPerPixel * static_cast<std::size_t>(width);
    TPixelRect changed;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* now = picture.ScanLine(y) + offset;
        std::uint8_t* shown = copyRow(y) + offset;
        if (std::memcmp(now, shown, bytes) == 0)
            continue;
        std::int32_t first = 0;
        // Neither scan needs a bound: memcmp has just found a difference in this row, so both stop
        // at a differing pixel.
        while (SamePixel(now, shown, first))
            ++first;
        std::int32_t last = width - 1;
        while (SamePixel(now, shown, last))
            --last;
        // With area.left 10 and differences at offsets 2 and 5, the row adds columns 12 up to, not
        // including, 16.
        changed = changed.United({area.left + first, y, area.left + last + 1, y + 1});
        std::memcpy(shown, now, bytes);
    }
    return changed;
}

} // namespace curvillon
