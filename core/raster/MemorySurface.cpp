/*
 * Keeps a picture in one byte vector, three bytes per pixel, with guard bytes on both sides of
 * each row and a whole guard row above and below. Stride and RowStart define this layout for the
 * other methods. A stray write that changes a guard byte is what GuardIntact detects.
 */
#include "core/raster/MemorySurface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace curvillon {

MemorySurface::MemorySurface(std::int32_t width, std::int32_t height)
{
    SetImageSize(width, height);
}

void MemorySurface::SetImageSize(std::int32_t width, std::int32_t height)
{
    // Checked before any member changes, so a refused size leaves the old picture whole.
    if (width < 0 || height < 0)
        throw std::invalid_argument("surface size must not be negative");
    // Stride and RowStart read width_, so it must be set before the buffer is sized.
    width_ = width;
    height_ = height;
    // One guard row above and one below the picture.
    bytes_.assign(Stride() * (static_cast<std::size_t>(height) + 2), kGuardPattern);
    for (std::int32_t y = 0; y < height; ++y)
        std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(RowStart(y)), 3 * static_cast<std::size_t>(width), 0);
}

std::size_t MemorySurface::Stride() const
{
    return 3 * static_cast<std::size_t>(width_) + 2 * std::size_t{kGuardBytes};
}

std::size_t MemorySurface::RowStart(std::int32_t row) const
{
    return Stride() * (static_cast<std::size_t>(row) + 1) + kGuardBytes;
}

std::uint8_t* MemorySurface::ScanLine(std::int32_t row)
{
    if (row < 0 || row >= height_)
        throw std::out_of_range("row " + std::to_string(row) + " is outside the surface");
    ++rowFetches_;
    // The pointer holds only until SetImageSize refills the vector.
    return bytes_.data() + RowStart(row);
}

Rgb MemorySurface::PixelAt(std::int32_t x, std::int32_t y) const
{
    if (!IsInside({x, y}, width_, height_))
        throw std::out_of_range("pixel is outside the surface");
    // Reads the bytes directly rather than through ScanLine, so the fetch count stays unchanged.
    const std::uint8_t* pixel = bytes_.data() + RowStart(y) + 3 * static_cast<std::size_t>(x);
    return {pixel[2], pixel[1], pixel[0]};
}

bool MemorySurface::GuardIntact() const
{
    const auto isGuard = [](std::uint8_t byte) { return byte == kGuardPattern; };
    const auto begin = bytes_.begin();
    // Everything from the end of one row to the start of the next is guard.
    std::size_t guardFrom = 0;
    // The first stretch includes the guard row above; with height 0 the loop is skipped and the
    // whole buffer counts as guard.
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::size_t rowStart = RowStart(y);
        if (!std::all_of(begin + static_cast<std::ptrdiff_t>(guardFrom), begin + static_cast<std::ptrdiff_t>(rowStart),
                         isGuard))
            return false;
        guardFrom = rowStart + 3 * static_cast<std::size_t>(width_);
    }
    return std::all_of(begin + static_cast<std::ptrdiff_t>(guardFrom), bytes_.end(), isGuard);
}

void MemorySurface::ResetCounters()
{
    rowFetches_ = 0;
    repaints_ = 0;
}

} // namespace curvillon
