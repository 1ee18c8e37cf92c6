#pragma once

#include "core/raster/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace curvillon {

// A pixel position: column x, row y, (0, 0) at the top-left corner.
struct TScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// A color as the drawing operations take it: red, green, blue. A pixel
// stores the same three bytes the other way round (blue, green, red).
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The bytes of one pixel in a row: blue, green, red.
inline constexpr std::size_t kBytesPerPixel = 3;

// The 24-bit picture everything is drawn into. Pixel (x, y) is bytes 3x,
// 3x + 1, 3x + 2 (blue, green, red) of row y. Rows are fetched one at a time
// and may live anywhere in memory; width and height may change between calls,
// so the drawing code asks for them at every use.
//
// The drawing code notes the area of everything it writes (NoteDrawn), and a
// repaint request hands on what was drawn since the last one, so whoever
// shows the surface need show only that again.
class RasterSurface {
public:
    virtual ~RasterSurface() = default;

    [[nodiscard]] virtual std::int32_t Width() const = 0;
    [[nodiscard]] virtual std::int32_t Height() const = 0;

    // Address of the first byte of `row`, for 0 <= row < Height().
    [[nodiscard]] virtual std::uint8_t* ScanLine(std::int32_t row) = 0;

    // Pixels inside `area` have been written (or may have been).
    void NoteDrawn(const TPixelRect& area) { drawn_ = drawn_.United(area); }

    // Asks whoever shows the surface to show it again: the area drawn since
    // the last request, which may be empty when nothing was. A request, not a
    // paint: the surface may be shown later, once for several requests.
    void Repaint() { RepaintArea(std::exchange(drawn_, TPixelRect{})); }

protected:
    RasterSurface() = default;
    RasterSurface(const RasterSurface&) = default;
    RasterSurface& operator=(const RasterSurface&) = default;

    // A repaint request. Outside `drawn` nothing has changed since the last
    // request, so what is shown there may stay as it is.
    virtual void RepaintArea(const TPixelRect& drawn) = 0;

private:
    TPixelRect drawn_;
};

[[nodiscard]] inline bool IsInside(TScreenPoint p, std::int32_t width, std::int32_t height)
{
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// Writes one pixel into an already fetched row.
inline void PutPixel(std::uint8_t* row, std::int32_t x, Rgb color)
{
    std::uint8_t* pixel = row + kBytesPerPixel * static_cast<std::size_t>(x);
    pixel[0] = color.b;
    pixel[1] = color.g;
    pixel[2] = color.r;
}

} // namespace curvillon
