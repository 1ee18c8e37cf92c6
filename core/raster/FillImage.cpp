#include "core/raster/FillImage.h"

#include <algorithm>
#include <cstring>

namespace curvillon {

namespace {

// Paints `bytes` bytes (whole pixels) from `block` onward in one color: one
// pixel by hand, then the painted part copied onto the rest, doubling each
// time, so the work is a handful of block copies. A grey is a plain memset.
void FillBlock(std::uint8_t* block, std::size_t bytes, Rgb color)
{
    if (bytes == 0)
        return;
    if (color.r == color.g && color.g == color.b) {
        std::memset(block, color.r, bytes);
        return;
    }
    PutPixel(block, 0, color);
    for (std::size_t filled = 3; filled < bytes; filled *= 2)
        std::memcpy(block + filled, block, std::min(filled, bytes - filled));
}

} // namespace

void FillImage(RasterSurface& surface, Rgb color)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    const std::size_t rowBytes = width > 0 ? 3 * static_cast<std::size_t>(width) : 0;

    // Every row is fetched once. Rows that turn out to follow each other in
    // memory are painted as one block; a gap between rows ends the block.
    std::uint8_t* block = nullptr;
    std::size_t blockRows = 0;
    for (std::int32_t y = 0; y < height && rowBytes > 0; ++y) {
        std::uint8_t* row = surface.ScanLine(y);
        if (block != nullptr && row == block + blockRows * rowBytes) {
            ++blockRows;
            continue;
        }
        FillBlock(block, blockRows * rowBytes, color);
        block = row;
        blockRows = 1;
    }
    FillBlock(block, blockRows * rowBytes, color);
    surface.NoteDrawn({0, 0, width, height});
    surface.Repaint();
}

} // namespace curvillon
