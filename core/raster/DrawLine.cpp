#include "core/raster/DrawLine.h"

#include <cstdlib>
#include <utility>

namespace curvillon {

namespace {

// Every kind of line is one midpoint walk from the left end to the right end.
// The major axis moves one pixel per step; the minor axis moves when the
// decision value is positive (never on exactly 0).
//
//   vertical, horizontal   minor = 0       the decision never turns positive
//   diagonal               minor = major   it never stops being positive
//   steep, shallow         0 < minor < major
//
// A row is fetched only when y changes: once per pixel when y is the major
// axis or the line is diagonal, once per change of y for shallow lines, and a
// single time for horizontal ones.
template <bool XIsMajor>
void WalkLine(RasterSurface& surface, std::uint8_t* row, TScreenPoint start, std::int64_t major, std::int64_t minor,
              std::int32_t yStep, Rgb color)
{
    std::int32_t x = start.x;
    std::int32_t y = start.y;
    std::int64_t decision = 2 * minor - major;
    const std::int64_t moveBoth = 2 * (minor - major);
    const std::int64_t moveMajor = 2 * minor;

    for (std::int64_t step = 0; step < major; ++step) {
        const bool minorMoves = decision > 0;
        decision += minorMoves ? moveBoth : moveMajor;
        if constexpr (XIsMajor) {
            ++x;
            if (minorMoves) {
                y += yStep;
                row = surface.ScanLine(y);
            }
        } else {
            y += yStep;
            if (minorMoves)
                ++x;
            row = surface.ScanLine(y);
        }
        PutPixel(row, x, color);
    }
}

} // namespace

void DrawLine(RasterSurface& surface, TScreenPoint p1, TScreenPoint p2, Rgb color)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    if (!IsInside(p1, width, height) || !IsInside(p2, width, height))
        return;
    surface.NoteDrawn(TPixelRect::Spanning(p1.x, p1.y, p2.x, p2.y));

    if (p2.x < p1.x)
        std::swap(p1, p2);
    // Both ends are inside, so these differences cannot overflow.
    const std::int64_t dx = p2.x - p1.x;
    const std::int64_t dy = p2.y - p1.y;
    const std::int32_t yStep = dy < 0 ? -1 : 1;
    const std::int64_t absDy = std::llabs(dy);

    std::uint8_t* row = surface.ScanLine(p1.y);
    PutPixel(row, p1.x, color);

    if (dx > absDy)
        WalkLine<true>(surface, row, p1, dx, absDy, yStep, color);
    else
        WalkLine<false>(surface, row, p1, absDy, dx, yStep, color);
}

} // namespace curvillon
