#pragma once

#include "core/raster/RasterSurface.h"

namespace curvillon {

// Plots the pixels of the line from p1 to p2 in `color`, both ends included,
// each pixel once, with the midpoint rule. The same pixels come out whichever
// way round the ends are given.
//
// If either end lies outside the surface nothing is drawn at all: there is no
// clipping. Never repaints; the caller decides when the surface is shown. A
// line that is drawn notes its ends' bounding box for that next repaint.
void DrawLine(RasterSurface& surface, TScreenPoint p1, TScreenPoint p2, Rgb color);

} // namespace curvillon
