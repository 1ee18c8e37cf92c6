#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <random>

namespace curvillon {
namespace {

// FNV-1a over every pixel, row by row, in blue, green, red order.
std::uint64_t Fingerprint(const MemorySurface& surface)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
        for (std::int32_t x = 0; x < surface.Width(); ++x) {
            const Rgb pixel = surface.PixelAt(x, y);
            for (const std::uint8_t byte : {pixel.b, pixel.g, pixel.r})
                hash = (hash ^ byte) * 1099511628211ULL;
        }
    return hash;
}

// Pixels are the program's output: a change to how the numbers are
// computed, however harmless it looks, must not move a single one. These
// fingerprints were taken from the first complete version of the drawing
// code and pin what it drew for a few thousand seeded random clicks.
TEST(PinnedDrawing, SeededClickSessionsDrawTheSamePixelsAsEver)
{
    const struct {
        std::uint32_t seed;
        std::uint64_t fingerprint;
    } sessions[] = {
        {1, 0x84de31618ea60b64ULL},
        {2, 0x36f9ec7a210977beULL},
        {3, 0xbef1e2a0f79a14b6ULL},
    };
    for (const auto& session : sessions) {
        MemorySurface surface(500, 500);
        FillImage(surface, kWhite);
        WorldWindow world;
        world.SetStartupWorld(500, 500);
        BezierChain chain;
        std::mt19937 random(session.seed);
        std::uniform_int_distribution<std::int32_t> coordinate(0, 499);
        std::uniform_int_distribution<int> channel(0, 255);
        Rgb curve{0, 0, 200};
        for (int click = 0; click < 1000; ++click) {
            if (click % 100 == 99)
                curve = {static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
                         static_cast<std::uint8_t>(channel(random))};
            // One at a time: the order a call's arguments are worked out in is
            // the compiler's, and these fingerprints were taken with y first.
            const std::int32_t y = coordinate(random);
            const std::int32_t x = coordinate(random);
            chain.BeziereCurve(surface, world, curve, x, y);
        }
        EXPECT_EQ(Fingerprint(surface), session.fingerprint)
            << "seed " << session.seed << std::hex << ": 0x" << Fingerprint(surface);
    }
}

} // namespace
} // namespace curvillon
