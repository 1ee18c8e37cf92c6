#pragma once

#include <cstdint>

namespace curvillon {

// How a narrow page (a phone's, a small tablet's) shows the surface: each
// surface pixel on k x k whole device pixels, so that none shows wider than
// another and nothing is smoothed, and k as large as fits the width the
// page keeps for the surface, but at least 1. The surface starts on a whole
// device pixel, centred across that width.
struct WholePixelFit {
    std::int32_t scale = 1; // k: device pixels a surface pixel, along each axis
    std::int32_t left = 0;  // the surface's top-left corner, in device pixels of the page
    std::int32_t top = 0;
};

// `ratio` device pixels a CSS pixel; the place kept for a surface `side`
// pixels square begins at `placeLeft`, `placeTop` and is `placeWidth` wide,
// in CSS pixels of the page.
[[nodiscard]] WholePixelFit FitWholePixels(double ratio, double placeLeft, double placeTop, double placeWidth,
                                           std::int32_t side);

} // namespace curvillon
