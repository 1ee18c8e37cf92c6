#include "support/PpmPicture.h"
#include "support/ReferenceDrawing.h"
#include "support/SplitMix64.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace curvillon {
namespace {

constexpr std::int32_t kSide = 500;
constexpr int kClicks = 1000;

// A thousand seeded random clicks from the start-up state, the curve color
// changed to a random one every hundred clicks.
PpmPicture DrawSession(std::uint64_t seed)
{
    ReferenceDrawing drawing(kSide);
    SplitMix64 random(seed);
    for (int click = 0; click < kClicks; ++click) {
        if (click % 100 == 99) {
            const std::uint8_t r = random.Byte();
            const std::uint8_t g = random.Byte();
            const std::uint8_t b = random.Byte();
            drawing.SetCurveColor({r, g, b});
        }
        const std::int32_t x = random.NextBelow(kSide);
        const std::int32_t y = random.NextBelow(kSide);
        drawing.Press(x, y);
    }
    EXPECT_TRUE(drawing.Surface().GuardIntact());
    return PictureOf(drawing);
}

std::string PinPath(std::uint64_t seed)
{
    return std::string(CURVILLON_PINNED_DIR) + "/session-" + std::to_string(seed) + ".ppm";
}

// Pixels are the program's output: a change to how the numbers are computed,
// however harmless it looks, must not move a single one. The pictures in
// tests/data/pinned were drawn by the code as it stood when they were taken;
// to take them again on purpose, run this test with CURVILLON_RETAKE_PINS=1.
TEST(PinnedDrawing, SeededClickSessionsDrawTheSamePixelsAsEver)
{
    const bool retake = std::getenv("CURVILLON_RETAKE_PINS") != nullptr;
    for (const std::uint64_t seed : {1ULL, 2ULL, 3ULL}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + PinPath(seed));
        const PpmPicture drawn = DrawSession(seed);
        if (retake) {
            ASSERT_TRUE(WritePpm(PinPath(seed), drawn));
            continue;
        }
        const auto pinned = ReadPpm(PinPath(seed));
        ASSERT_TRUE(pinned) << "the pinned picture is missing or unreadable";
        ASSERT_EQ(pinned->width, drawn.width);
        ASSERT_EQ(pinned->height, drawn.height);
        const std::vector<TScreenPoint> differing = DifferingPixels(drawn, *pinned);
        EXPECT_EQ(differing.size(), 0u) << "pixels differ from the pinned picture";
        if (!differing.empty()) {
            const TScreenPoint first = differing.front();
            ADD_FAILURE() << "first differing pixel " << testing::PrintToString(first) << ": drawn "
                          << testing::PrintToString(drawn.At(first.x, first.y)) << ", pinned "
                          << testing::PrintToString(pinned->At(first.x, first.y));
        }
    }
    if (retake)
        GTEST_SKIP() << "pinned pictures taken again";
}

} // namespace
} // namespace curvillon
