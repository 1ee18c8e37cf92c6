// A drawing session on the program's 500 x 500 surface: presses, Clear and
// curve color changes in any order. Input: a sequence of operations, each an
// opcode byte followed by its operands; a trailing partial operation is
// dropped and at most kMaxOps are run so each input stays quick.
//
//   opcode % 4 == 0 or 1   press: x (u16, taken mod 500), y (u16, mod 500),
//                          button byte (read and ignored: any button draws)
//   opcode % 4 == 2        Clear
//   opcode % 4 == 3        curve color: red, green, blue bytes
#include "FuzzCheck.h"

#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "core/world/WorldWindow.h"

#include <algorithm>
#include <vector>

namespace {

using curvillon::Rgb;

constexpr std::int32_t kSide = 500;
constexpr std::size_t kMaxOps = 64;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kStartCurveColor{0, 0, 200};

// The click index the chain should reach after one more press: P0, P1, P2 are
// stored in turn; the press storing P3 draws and leaves P0, P1 of the next
// segment in place.
std::int32_t NextClickIndex(std::int32_t index)
{
    return index == 2 ? 1 : index + 1;
}

// Every pixel holds one of `allowed`; a plain loop, as it runs on every input.
FUZZ_UNTRACED bool OnlyColors(curvillon::MemorySurface& surface, const std::vector<Rgb>& allowed)
{
    std::vector<std::uint32_t> keys;
    for (const Rgb& color : allowed)
        keys.push_back(fuzz::Key(color));
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* pixel = surface.ScanLine(y);
        for (std::int32_t x = 0; x < surface.Width(); ++x, pixel += 3) {
            const std::uint32_t key = fuzz::Key({pixel[2], pixel[1], pixel[0]});
            bool known = false;
            for (std::size_t k = 0; k < keys.size() && !known; ++k)
                known = keys[k] == key;
            if (!known)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);

    // As the drawing window sets itself up. The surface is reused so that
    // each input does not pay for a fresh 750 kB allocation.
    static curvillon::MemorySurface surface;
    surface.SetImageSize(kSide, kSide);
    surface.ResetCounters();
    curvillon::WorldWindow world;
    curvillon::BezierChain chain;
    curvillon::FillImage(surface, kWhite);
    world.SetStartupWorld(kSide, kSide);
    chain.Reset();
    Rgb curveColor = kStartCurveColor;

    // Every color that may appear on the surface since it was last cleared:
    // the fixed ones first, then each curve color in use since.
    const std::vector<Rgb> fixedColors{kWhite, curvillon::kMarkerColor, curvillon::kPolygonColor};
    std::vector<Rgb> drawnColors = fixedColors;
    drawnColors.push_back(curveColor);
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
            chain.BeziereCurve(surface, world, curveColor, x, y);
            expectedIndex = NextClickIndex(expectedIndex);
            // A press always shows its marker, even one left out at the edge.
            FUZZ_CHECK(surface.Repaints() > repaintsBefore);
            break;
        }
        case 2:
            curvillon::FillImage(surface, kWhite);
            chain.Reset();
            expectedIndex = -1;
            drawnColors = fixedColors;
            drawnColors.push_back(curveColor);
            break;
        default: {
            const std::uint8_t r = in.U8();
            const std::uint8_t g = in.U8();
            const std::uint8_t b = in.U8();
            curveColor = Rgb{r, g, b};
            if (std::find(drawnColors.begin(), drawnColors.end(), curveColor) == drawnColors.end())
                drawnColors.push_back(curveColor);
            break;
        }
        }
        FUZZ_CHECK(chain.ClickIndex() >= -1 && chain.ClickIndex() <= 3);
        FUZZ_CHECK(chain.ClickIndex() == expectedIndex);
        FUZZ_CHECK(surface.GuardIntact());
    }

    // Whatever was drawn, no pixel holds a color nobody asked for.
    FUZZ_CHECK(OnlyColors(surface, drawnColors));
    return 0;
}
