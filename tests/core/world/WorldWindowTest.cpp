#include "core/world/WorldWindow.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace curvillon {
namespace {

// 500 / 155 and 500 / 310 share a significand; its 39 fraction bits.
constexpr std::uint64_t kScaleSignificand = (std::uint64_t{1} << 39) | 0x4E739CE73AULL;

WorldWindow StartupWorld()
{
    WorldWindow world;
    world.SetStartupWorld(500, 500);
    return world;
}

TEST(WorldWindow, StartupStoresTheWindowAndScalesInSixByteForm)
{
    const WorldWindow world = StartupWorld();
    EXPECT_EQ(world.XMin(), Real6({0x83, 0x00, 0x00, 0x00, 0x00, 0xA0}));
    EXPECT_EQ(world.XMax(), Real6({0x88, 0x00, 0x00, 0x00, 0x00, 0x16}));
    EXPECT_EQ(world.YMin(), Real6({0x84, 0x00, 0x00, 0x00, 0x00, 0xA0}));
    EXPECT_EQ(world.YMax(), Real6({0x89, 0x00, 0x00, 0x00, 0x00, 0x16}));
    EXPECT_EQ(world.ScaleX(), Real6({0x82, 0x3A, 0xE7, 0x9C, 0x73, 0x4E}));
    EXPECT_EQ(world.ScaleY(), Real6({0x81, 0x3A, 0xE7, 0x9C, 0x73, 0x4E}));
}

TEST(WorldWindow, OffsetsAreTheStoredScalesTimesTheWindowEdges)
{
    // Both products need fewer than 53 bits, so the doubles hold them exactly.
    const WorldWindow world = StartupWorld();
    EXPECT_EQ(world.OffsetX(), std::ldexp(static_cast<double>(kScaleSignificand * 5), -38));
    EXPECT_EQ(world.OffsetY(), std::ldexp(static_cast<double>(kScaleSignificand * 300), -39));
    EXPECT_NEAR(world.OffsetX(), 16.129032258068, 1e-11);
    EXPECT_NEAR(world.OffsetY(), 483.87096774204, 1e-10);
}

TEST(WorldWindow, StartupCornerAndOriginMapExactly)
{
    const WorldWindow world = StartupWorld();
    EXPECT_EQ(world.ScreenToWorldX(0), -5.0);
    EXPECT_EQ(world.ScreenToWorldY(0), 300.0);
    EXPECT_EQ(world.WorldToScreenX(0.0), 16);
    EXPECT_EQ(world.WorldToScreenY(0.0), 483);
}

// Rounding on the way to the world and truncation on the way back may move a
// pixel one to the left (columns) or one up (rows), never anywhere else.
TEST(WorldWindow, PixelsComeBackToThemselvesOrOneLeftOrUp)
{
    const WorldWindow world = StartupWorld();
    int movedColumns = 0;
    int movedRows = 0;
    for (std::int32_t i = 0; i < 500; ++i) {
        const std::int32_t column = world.WorldToScreenX(world.ScreenToWorldX(i));
        const std::int32_t row = world.WorldToScreenY(world.ScreenToWorldY(i));
        EXPECT_TRUE(column == i || column == i - 1) << "column " << i << " came back as " << column;
        EXPECT_TRUE(row == i || row == i - 1) << "row " << i << " came back as " << row;
        movedColumns += column != i ? 1 : 0;
        movedRows += row != i ? 1 : 0;
    }
    // Rounding does move some pixels: the round trip above is really tested.
    EXPECT_GT(movedColumns + movedRows, 0);
}

TEST(WorldWindow, TruncationTowardZeroPutsSlightlyNegativeScreenXInColumnZero)
{
    const WorldWindow world = StartupWorld();
    // 0.3 world units left of the window's edge is about -0.97 pixels.
    EXPECT_EQ(world.WorldToScreenX(-5.3), 0);
    EXPECT_EQ(world.WorldToScreenX(-5.4), -1);
}

TEST(WorldWindow, FarAwayPointsSaturateInsteadOfOverflowing)
{
    const WorldWindow world = StartupWorld();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(world.WorldToScreenX(1e300), kMax);
    EXPECT_EQ(world.WorldToScreenX(-1e300), kMin);
    EXPECT_EQ(world.WorldToScreenY(-1e300), kMax);
    EXPECT_EQ(world.WorldToScreenY(std::numeric_limits<double>::quiet_NaN()), kMin);
}

TEST(WorldWindow, WindowWithoutWidthIsAnOverflowError)
{
    WorldWindow world;
    EXPECT_THROW(world.SetWorld(500, 500, 3, 3, 0, 10), Real6Overflow);
}

} // namespace
} // namespace curvillon
