#include "core/raster/FillImage.h"

namespace curvillon {

void FillImage(RasterSurface& surface, Rgb color)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = surface.ScanLine(y);
        for (std::int32_t x = 0; x < width; ++x)
            PutPixel(row, x, color);
    }
    surface.Repaint();
}

} // namespace curvillon
