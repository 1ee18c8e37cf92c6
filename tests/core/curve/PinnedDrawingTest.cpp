#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/PpmPicture.h"
#include "support/SplitMix64.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace curvillon {
namespace {

constexpr std::int32_t kSide = 500;
constexpr int kClicks = 1000;

// A thousand seeded random clicks from the start-up state, the curve color
// changed to a random one every hundred clicks.
PpmPicture DrawSession(std::uint64_t seed)
{
    MemorySurface surface(kSide, kSide);
    FillImage(surface, kWhite);
    WorldWindow world;
    world.SetStartupWorld(kSide, kSide);
    BezierChain chain;
    SplitMix64 random(seed);
    Rgb curve{0, 0, 200};
    for (int click = 0; click < kClicks; ++click) {
        if (click % 100 == 99) {
            curve.r = random.Byte();
            curve.g = random.Byte();
            curve.b = random.Byte();
        }
        const std::int32_t x = random.NextBelow(kSide);
        const std::int32_t y = random.NextBelow(kSide);
        chain.BeziereCurve(surface, world, curve, x, y);
    }
    PpmPicture picture{kSide, kSide, {}};
    for (std::int32_t y = 0; y < kSide; ++y)
        for (std::int32_t x = 0; x < kSide; ++x)
            picture.pixels.push_back(surface.PixelAt(x, y));
    return picture;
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
        int differing = 0;
        for (std::int32_t y = 0; y < kSide; ++y)
            for (std::int32_t x = 0; x < kSide; ++x)
                if (drawn.At(x, y) != pinned->At(x, y) && differing++ == 0)
                    ADD_FAILURE() << "first differing pixel (" << x << ", " << y << "): drawn "
                                  << testing::PrintToString(drawn.At(x, y)) << ", pinned "
                                  << testing::PrintToString(pinned->At(x, y));
        EXPECT_EQ(differing, 0) << "pixels differ from the pinned picture";
    }
    if (retake)
        GTEST_SKIP() << "pinned pictures taken again";
}

} // namespace
} // namespace curvillon
