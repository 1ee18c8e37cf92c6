// DrawLine on a small guarded surface, with end points anywhere in the int32
// range. Input: width byte, height byte, mode byte, then x1, y1, x2, y2 as
// little-endian 32-bit values. Bit i of the mode folds coordinate i into
// -1 .. size, so inputs near and on the edges are common; otherwise the raw
// value is used, extremes included.
#include "FuzzCheck.h"

#include "core/raster/DrawLine.h"
#include "support/GuardedSurface.h"
#include "support/LineShape.h"

#include <array>
#include <string>
#include <vector>

namespace {

using curvillon::GuardedSurface;
using curvillon::Rgb;
using curvillon::TScreenPoint;

using fuzz::Key;

constexpr std::int32_t kMaxSide = 64;
constexpr Rgb kInk{255, 64, 1};
constexpr std::uint32_t kInkKey = Key(kInk);
constexpr std::uint32_t kPaperKey = Key({0, 0, 0}); // a new GuardedSurface is black

std::int32_t Coordinate(std::uint32_t raw, bool fold, std::int32_t side)
{
    if (!fold)
        return static_cast<std::int32_t>(raw);
    return static_cast<std::int32_t>(raw % static_cast<std::uint32_t>(side + 2)) - 1;
}

// Every pixel's Key, row after row, read straight from the rows.
FUZZ_UNTRACED std::vector<std::uint32_t> Pixels(const GuardedSurface& surface)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(surface.Width() * surface.Height()));
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* pixel = surface.RowBytes(y);
        for (std::int32_t x = 0; x < surface.Width(); ++x, pixel += 3)
            pixels.push_back(Key({pixel[2], pixel[1], pixel[0]}));
    }
    return pixels;
}

// The inked pixels, row by row; anything but ink and paper fails.
FUZZ_UNTRACED std::vector<TScreenPoint> Inked(const std::vector<std::uint32_t>& pixels, std::int32_t width)
{
    std::vector<TScreenPoint> inked;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == kPaperKey)
            continue;
        FUZZ_CHECK(pixels[i] == kInkKey);
        inked.push_back({static_cast<std::int32_t>(i % static_cast<std::size_t>(width)),
                         static_cast<std::int32_t>(i / static_cast<std::size_t>(width))});
    }
    return inked;
}

// Why the inked pixels are no midpoint line from a to b, if they are not.
FUZZ_UNTRACED std::string LineShapeFault(const std::vector<TScreenPoint>& inked, TScreenPoint a, TScreenPoint b)
{
    return curvillon::LineShapeFault(inked, a, b);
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

    GuardedSurface forward(width, height);
    GuardedSurface backward(width, height);
    curvillon::DrawLine(forward, a, b, kInk);
    curvillon::DrawLine(backward, b, a, kInk);
    FUZZ_CHECK(fuzz::GuardIntact(forward));
    FUZZ_CHECK(fuzz::GuardIntact(backward));

    // Both directions give the same picture.
    const std::vector<std::uint32_t> pixels = Pixels(forward);
    FUZZ_CHECK(pixels == Pixels(backward));

    const std::vector<TScreenPoint> inked = Inked(pixels, width);
    if (curvillon::LineIsDrawn(a, b, width, height)) {
        const std::string fault = LineShapeFault(inked, a, b);
        if (!fault.empty())
            std::fprintf(stderr, "fuzz_draw_line: %s\n", fault.c_str());
        FUZZ_CHECK(fault.empty());
    } else {
        // No clipping: an end outside means no pixel at all.
        FUZZ_CHECK(inked.empty());
    }
    return 0;
}
