#pragma once

#include "core/raster/RasterSurface.h"

#include <cstdint>
#include <string>

namespace curvillon {

// What a screen reader says of the drawing surface whenever the keyboard's
// crosshair moves or a point is set: where the crosshair is and which point
// of the segment the next press sets (from the chain's click index, -1
// before the first point), as "x 251, y 250, next point 2 of 4".
[[nodiscard]] std::string NextPointDescription(TScreenPoint crosshair, std::int32_t clickIndex);

// How to draw on the surface: its accessible description.
[[nodiscard]] std::string DrawingHelp();

// A color read out, for a swatch that a screen reader cannot see.
[[nodiscard]] std::string ColorDescription(Rgb color);

} // namespace curvillon
