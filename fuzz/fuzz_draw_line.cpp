// DrawLine on a small guarded surface, with end points anywhere in the int32
// range. Input: width byte, height byte, mode byte, then x1, y1, x2, y2 as
// little-endian 32-bit values. Bit i of the mode folds coordinate i into
// -1 .. size, so inputs near and on the edges are common; otherwise the raw
// value is used, extremes included.
#include "FuzzCheck.h"

#include "core/raster/DrawLine.h"
#include "core/raster/MemorySurface.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

using curvillon::MemorySurface;
using curvillon::Rgb;
using curvillon::TScreenPoint;

using fuzz::Key;

constexpr std::int32_t kMaxSide = 64;
constexpr Rgb kInk{255, 64, 1};
constexpr std::uint32_t kInkKey = Key(kInk);
constexpr std::uint32_t kPaperKey = Key({0, 0, 0}); // a new MemorySurface is black

std::int32_t Coordinate(std::uint32_t raw, bool fold, std::int32_t side)
{
    if (!fold)
        return static_cast<std::int32_t>(raw);
    return static_cast<std::int32_t>(raw % static_cast<std::uint32_t>(side + 2)) - 1;
}

bool Inside(TScreenPoint p, std::int32_t width, std::int32_t height)
{
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// Every pixel's Key, row after row, read straight from the rows.
FUZZ_UNTRACED std::vector<std::uint32_t> Pixels(MemorySurface& surface)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(surface.Width() * surface.Height()));
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* pixel = surface.ScanLine(y);
        for (std::int32_t x = 0; x < surface.Width(); ++x, pixel += 3)
            pixels.push_back(Key({pixel[2], pixel[1], pixel[0]}));
    }
    return pixels;
}

// What any midpoint line must look like: one pixel per step along the major
// axis from end to end, each within half a pixel of the true line (ties may
// go either way), and nothing else. Checked in exact integer arithmetic.
FUZZ_UNTRACED void CheckLineShape(const std::vector<std::uint32_t>& pixels, std::int32_t width, TScreenPoint a,
                                  TScreenPoint b)
{
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t span = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t majorFrom = xMajor ? std::min(a.x, b.x) : std::min(a.y, b.y);

    std::array<int, kMaxSide> perStep{};
    std::int64_t plotted = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == kPaperKey)
            continue;
        FUZZ_CHECK(pixels[i] == kInkKey);
        ++plotted;
        const auto x = static_cast<std::int64_t>(i % static_cast<std::size_t>(width));
        const auto y = static_cast<std::int64_t>(i / static_cast<std::size_t>(width));

        const std::int64_t major = xMajor ? x : y;
        FUZZ_CHECK(major >= majorFrom && major <= majorFrom + span);
        ++perStep[static_cast<std::size_t>(major - majorFrom)];

        // Distance from the line along the minor axis, scaled by span: at
        // most half a pixel.
        const std::int64_t cross = (y - a.y) * dx - (x - a.x) * dy;
        FUZZ_CHECK(2 * std::llabs(cross) <= span);
    }
    FUZZ_CHECK(plotted == span + 1);
    for (std::int64_t step = 0; step <= span; ++step)
        FUZZ_CHECK(perStep[static_cast<std::size_t>(step)] == 1);
    const auto at = [&](TScreenPoint p) { return pixels[static_cast<std::size_t>(p.y * width + p.x)]; };
    FUZZ_CHECK(at(a) == kInkKey);
    FUZZ_CHECK(at(b) == kInkKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    if (in.Left() < 3 + 4 * 4)
        return 0;
    const std::int32_t width = 1 + in.U8() % kMaxSide;
    const std::int32_t height = 1 + in.U8() % kMaxSide;
    const std::uint8_t mode = in.U8();
    std::array<std::uint32_t, 4> raw{};
    for (auto& value : raw)
        value = in.U32();
    const TScreenPoint a{Coordinate(raw[0], (mode & 1) != 0, width), Coordinate(raw[1], (mode & 2) != 0, height)};
    const TScreenPoint b{Coordinate(raw[2], (mode & 4) != 0, width), Coordinate(raw[3], (mode & 8) != 0, height)};

    MemorySurface forward(width, height);
    MemorySurface backward(width, height);
    curvillon::DrawLine(forward, a, b, kInk);
    curvillon::DrawLine(backward, b, a, kInk);
    FUZZ_CHECK(forward.GuardIntact());
    FUZZ_CHECK(backward.GuardIntact());

    // Both directions give the same picture.
    const std::vector<std::uint32_t> pixels = Pixels(forward);
    FUZZ_CHECK(pixels == Pixels(backward));

    if (Inside(a, width, height) && Inside(b, width, height)) {
        CheckLineShape(pixels, width, a, b);
    } else {
        // No clipping: an end outside means no pixel at all.
        for (const std::uint32_t pixel : pixels)
            FUZZ_CHECK(pixel == kPaperKey);
    }
    return 0;
}
