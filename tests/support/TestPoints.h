#pragma once

// Surface points the tests press again and again, in both the widget and the
// end-to-end suites.

#include "core/raster/RasterSurface.h"

#include <vector>

namespace curvillon {

// Six points: a segment, its continuation, and the crosses.
inline const std::vector<TScreenPoint> kChain{{60, 300}, {110, 90}, {220, 120}, {260, 260}, {330, 420}, {450, 380}};

// Three presses far from any row's own: whatever a row did to the chain, one
// point more or less changes which of these the last segment is built from.
inline const std::vector<TScreenPoint> kTail{{420, 40}, {470, 250}, {380, 470}};

// Four points that start a fresh chain after a Clear.
inline const std::vector<TScreenPoint> kFresh{{400, 100}, {300, 50}, {150, 200}, {40, 450}};

} // namespace curvillon
