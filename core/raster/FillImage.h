#pragma once

#include "core/raster/RasterSurface.h"

namespace curvillon {

// Paints every pixel of the surface in `color`, row by row from the top with
// one row fetch per row, then asks for a repaint of the whole surface (even
// if nothing changed).
void FillImage(RasterSurface& surface, Rgb color);

} // namespace curvillon
