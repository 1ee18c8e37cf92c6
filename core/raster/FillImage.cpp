#include "core/raster/FillImage.h"

#include <cstring>
#include <vector>

namespace curvillon {

void FillImage(RasterSurface& surface, Rgb color)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    if (width <= 0 || height <= 0) {
        surface.Repaint();
        return;
    }

    // Every row holds the same bytes: lay them out once, then copy them into
    // each row, which keeps the fill at the speed of a block copy.
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(width));
    for (std::int32_t x = 0; x < width; ++x)
        PutPixel(row.data(), x, color);
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(surface.ScanLine(y), row.data(), row.size());
    surface.Repaint();
}

} // namespace curvillon
