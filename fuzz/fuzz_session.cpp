// A drawing session on the program's 500 x 500 surface, through the core's
// BezierDrawing as the program drives it: presses, Clear and curve color
// changes in any order. Input: a sequence of operations, each an opcode byte
// followed by its operands; a trailing partial operation is dropped and at
// most kMaxOps are run so each input stays quick.
//
//   opcode % 4 == 0 or 1   press: x (u16, taken mod 500), y (u16, mod 500),
//                          button byte (read and ignored: any button draws)
//   opcode % 4 == 2        Clear
//   opcode % 4 == 3        curve color: red, green, blue bytes
#include "FuzzCheck.h"

#include "core/curve/BezierChain.h"
#include "support/ReferenceDrawing.h"

#include <cstring>
#include <vector>

namespace {

using curvillon::Rgb;

constexpr std::int32_t kSide = curvillon::kDrawingSide;
constexpr std::size_t kMaxOps = 64;

// The click index the chain should reach after one more press: P0, P1, P2 are
// stored in turn; the press storing P3 draws and leaves P0, P1 of the next
// segment in place.
std::int32_t NextClickIndex(std::int32_t index)
{
    return index == 2 ? 1 : index + 1;
}

// A set of colors with one bit for each of the 2^24, so that asking about a
// pixel costs the same however many colors are in it. Emptied by clearing
// only the bits that were set, as it is reused for every input.
class ColorSet {
public:
    void Add(Rgb color)
    {
        const std::uint32_t key = fuzz::Key(color);
        if (((bits_[key >> 6] >> (key & 63)) & 1) != 0)
            return;
        bits_[key >> 6] |= std::uint64_t{1} << (key & 63);
        keys_.push_back(key);
    }

    void Clear()
    {
        for (const std::uint32_t key : keys_)
            bits_[key >> 6] = 0;
        keys_.clear();
    }

    // Bit (key & 63) of word key >> 6 is set for each color in the set.
    [[nodiscard]] const std::uint64_t* Bits() const { return bits_.data(); }

private:
    std::vector<std::uint64_t> bits_ = std::vector<std::uint64_t>(std::size_t{1} << (24 - 6));
    std::vector<std::uint32_t> keys_;
};

// Whether the pixel's color is one of `colorBits` (ColorSet::Bits()); always
// inlined, as it is asked for every colored pixel.
FUZZ_UNCHECKED __attribute__((always_inline)) inline bool Allowed(const std::uint64_t* colorBits,
                                                                  const std::uint8_t* pixel)
{
    const std::uint32_t key = pixel[2] | (std::uint32_t{pixel[1]} << 8) | (std::uint32_t{pixel[0]} << 16); // fuzz::Key
    return ((colorBits[key >> 6] >> (key & 63)) & 1) != 0;
}

// Every pixel holds a color of `allowed`, which holds white. Read 32 pixels
// at a time as twelve words: where they are all white, as most are, nothing
// more is asked; otherwise each of the 32 is looked up. It reads every byte
// of the surface's own rows for every input, so it goes without address
// checks too, and calls nothing that has them (which could not be inlined).
FUZZ_UNTRACED FUZZ_UNCHECKED bool OnlyColors(const curvillon::GuardedSurface& surface, const ColorSet& allowed)
{
    constexpr std::size_t kGroupPixels = 32;
    constexpr std::size_t kGroupWords = 3 * kGroupPixels / 8;
    constexpr std::uint64_t kWhiteBytes = ~std::uint64_t{0};
    const std::uint64_t* const colorBits = allowed.Bits();
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(surface.Width());
    const std::int32_t height = surface.Height();
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = surface.RowBytes(y);
        std::size_t at = 0;
        for (; at + 3 * kGroupPixels <= rowBytes; at += 3 * kGroupPixels) {
            std::uint64_t words[kGroupWords];
            std::memcpy(words, row + at, sizeof words);
            std::uint64_t all = kWhiteBytes;
            for (const std::uint64_t word : words)
                all &= word;
            if (all == kWhiteBytes)
                continue;
            for (std::size_t pixel = 0; pixel < kGroupPixels; ++pixel)
                if (!Allowed(colorBits, row + at + 3 * pixel))
                    return false;
        }
        for (; at < rowBytes; at += 3)
            if (!Allowed(colorBits, row + at))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);

    // As the drawing window sets itself up. The drawing and the color set
    // are reused so that each input does not pay for fresh allocations; the
    // surface's guard is watched by AddressSanitizer from the start.
    static curvillon::ReferenceDrawing drawing = [] {
        curvillon::ReferenceDrawing made(kSide);
        fuzz::PoisonGuard(made.Surface());
        return made;
    }();
    static ColorSet drawnColors;
    drawing.Start();
    const curvillon::GuardedSurface& surface = drawing.Surface();
    FUZZ_CHECK(drawing.Drawing().CurveColor() == curvillon::kStartupCurveColor);

    // Every color that may appear on the surface since it was last white:
    // the fixed ones, then each curve color in use since.
    const auto startOver = [&] {
        drawnColors.Clear();
        for (const Rgb color : {curvillon::kBackgroundColor, curvillon::kMarkerColor, curvillon::kPolygonColor,
                                drawing.Drawing().CurveColor()})
            drawnColors.Add(color);
    };
    startOver();
    std::int32_t expectedIndex = -1;

    for (std::size_t op = 0; op < kMaxOps && in.Left() > 0; ++op) {
        const std::uint8_t opcode = in.U8();
        const std::size_t operands = opcode % 4 < 2 ? 5 : opcode % 4 == 3 ? 3 : 0;
        if (in.Left() < operands)
            break;
        switch (opcode % 4) {
        case 0:
        case 1: {
            const std::int32_t x = in.U16() % kSide;
            const std::int32_t y = in.U16() % kSide;
            static_cast<void>(in.U8()); // the button
            const long repaintsBefore = surface.Repaints();
            drawing.Press(x, y);
            expectedIndex = NextClickIndex(expectedIndex);
            // A press always shows its marker, even one left out at the edge.
            FUZZ_CHECK(surface.Repaints() > repaintsBefore);
            break;
        }
        case 2:
            drawing.Clear();
            expectedIndex = -1;
            startOver();
            break;
        default: {
            const std::uint8_t r = in.U8();
            const std::uint8_t g = in.U8();
            const std::uint8_t b = in.U8();
            drawing.SetCurveColor({r, g, b});
            FUZZ_CHECK(drawing.Drawing().CurveColor() == (Rgb{r, g, b}));
            drawnColors.Add({r, g, b});
            break;
        }
        }
        const std::int32_t clickIndex = drawing.Drawing().ClickIndex();
        FUZZ_CHECK(clickIndex >= -1 && clickIndex <= 3);
        FUZZ_CHECK(clickIndex == expectedIndex);
    }

    // Whatever was drawn, no pixel holds a color nobody asked for.
    FUZZ_CHECK(OnlyColors(surface, drawnColors));
    return 0;
}
