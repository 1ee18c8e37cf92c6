#include "core/raster/DrawLine.h"
#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/CaseName.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace curvillon {
namespace {

constexpr Rgb kInk{200, 0, 0};

MemorySurface WhiteSurface(std::int32_t width, std::int32_t height)
{
    MemorySurface surface(width, height);
    FillImage(surface, kWhite);
    surface.ResetCounters();
    return surface;
}

std::vector<TScreenPoint> DrawAndCollect(MemorySurface& surface, TScreenPoint from, TScreenPoint to)
{
    DrawLine(surface, from, to, kInk);
    return PixelsOfColor(surface, kInk);
}

struct LineCase {
    const char* name;
    TScreenPoint from, to;
    std::vector<TScreenPoint> pixels; // worked out by hand from the midpoint rule
    long rowFetches;
};

const LineCase kLines[] = {
    {"Dot", {3, 3}, {3, 3}, {{3, 3}}, 1},
    {"VerticalDown", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, 4},
    {"VerticalUp", {2, 4}, {2, 1}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, 4},
    {"Horizontal", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, 1},
    {"HorizontalLeftward", {5, 2}, {1, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, 1},
    {"DiagonalDown", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 4},
    {"DiagonalUp", {1, 4}, {4, 1}, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}, 4},
    {"SteepDown", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}, 5},
    {"ShallowDownWorkedExample", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, 3},
    {"ShallowDownLeftward", {4, 2}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, 3},
    {"ShallowDownOddLength", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}, 3},
    {"SteepUp", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}, 5},
    {"ShallowUp", {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}, 3},
    {"SteepUpLeftward", {2, 0}, {0, 4}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}, 5},
};

class LineClasses : public testing::TestWithParam<LineCase> {};

TEST_P(LineClasses, PlotsExactlyTheExpectedPixels)
{
    const LineCase& line = GetParam();
    MemorySurface surface = WhiteSurface(8, 8);

    EXPECT_EQ(DrawAndCollect(surface, line.from, line.to), RowMajor(line.pixels));
    EXPECT_EQ(surface.RowFetches(), line.rowFetches);
    EXPECT_EQ(surface.Repaints(), 0) << "drawing a line never repaints";
    EXPECT_TRUE(surface.GuardIntact());
}

TEST_P(LineClasses, PlotsTheSamePixelsInEitherDirection)
{
    const LineCase& line = GetParam();
    MemorySurface surface = WhiteSurface(8, 8);
    EXPECT_EQ(DrawAndCollect(surface, line.to, line.from), RowMajor(line.pixels));
}

INSTANTIATE_TEST_SUITE_P(DrawLine, LineClasses, testing::ValuesIn(kLines), CaseName{});

struct RejectedCase {
    const char* name;
    TScreenPoint from, to;
};

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

const RejectedCase kRejected[] = {
    {"EndAtWidth", {2, 2}, {10, 2}},
    {"StartAtWidth", {10, 5}, {0, 5}},
    {"EndAtHeight", {2, 2}, {2, 6}},
    {"NegativeX", {-1, 3}, {5, 3}},
    {"NegativeY", {4, -1}, {4, 5}},
    {"BothOutsideAcross", {-3, 2}, {12, 2}},
    {"CornerPastBoth", {0, 0}, {10, 6}},
    {"Int32Extremes", {kMinInt, kMinInt}, {kMaxInt, kMaxInt}},
    {"Int32ExtremeWithInsideEnd", {kMaxInt, 3}, {1, 1}},
};

class RejectedLines : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedLines, DrawNothingNotEvenTheInsidePart)
{
    const RejectedCase& line = GetParam();
    MemorySurface surface = WhiteSurface(10, 6);
    for (const auto& [from, to] : {std::pair{line.from, line.to}, std::pair{line.to, line.from}}) {
        DrawLine(surface, from, to, kInk);
        EXPECT_TRUE(PixelsOfColor(surface, kInk).empty());
        EXPECT_EQ(surface.RowFetches(), 0);
        EXPECT_TRUE(surface.GuardIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(DrawLine, RejectedLines, testing::ValuesIn(kRejected), CaseName{});

// The pixels of a midpoint line from a to b: exactly one per step along the
// major axis, each within half a pixel of the true line.
void ExpectOnePixelPerStepNearTheLine(const std::vector<TScreenPoint>& pixels, TScreenPoint a, TScreenPoint b)
{
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t slope = xMajor ? dy : dx;
    const std::int64_t sign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    ASSERT_EQ(static_cast<std::int64_t>(pixels.size()), major + 1);

    std::vector<int> perMajorStep(static_cast<std::size_t>(major) + 1, 0);
    for (const TScreenPoint p : pixels) {
        // Position along the major axis, and the distance from the line
        // across it scaled by `major` to stay in integers.
        const std::int64_t along = xMajor ? p.x - a.x : p.y - a.y;
        const std::int64_t across = xMajor ? p.y - a.y : p.x - a.x;
        ASSERT_LE(std::llabs(along), major);
        ++perMajorStep[static_cast<std::size_t>(std::llabs(along))];
        EXPECT_LE(2 * std::llabs(across * major - slope * along * sign), major)
            << "pixel (" << p.x << ", " << p.y << ") is more than half a pixel off the line";
    }
    for (const int hits : perMajorStep)
        EXPECT_EQ(hits, 1);
}

// What every midpoint line must satisfy, checked over many random end pairs:
// the same pixels either way round, both ends plotted, one pixel per step
// near the true line, and no byte written outside the surface.
TEST(DrawLineProperties, HoldForRandomEndPairs)
{
    constexpr std::int32_t kWidth = 41;
    constexpr std::int32_t kHeight = 29;
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::int32_t> column(0, kWidth - 1);
    std::uniform_int_distribution<std::int32_t> row(0, kHeight - 1);

    for (int trial = 0; trial < 3000; ++trial) {
        const TScreenPoint a{column(random), row(random)};
        const TScreenPoint b{column(random), row(random)};
        SCOPED_TRACE(testing::Message() << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")");

        MemorySurface forward = WhiteSurface(kWidth, kHeight);
        MemorySurface backward = WhiteSurface(kWidth, kHeight);
        const std::vector<TScreenPoint> pixels = DrawAndCollect(forward, a, b);
        ASSERT_EQ(pixels, DrawAndCollect(backward, b, a));
        ASSERT_TRUE(forward.GuardIntact());
        EXPECT_EQ(forward.PixelAt(a.x, a.y), kInk);
        EXPECT_EQ(forward.PixelAt(b.x, b.y), kInk);
        ExpectOnePixelPerStepNearTheLine(pixels, a, b);
    }
}

TEST(DrawLineProperties, LinesAlongTheEdgesStayInside)
{
    constexpr std::int32_t kSide = 17;
    constexpr std::int32_t kLast = kSide - 1;
    MemorySurface surface = WhiteSurface(kSide, kSide);
    const TScreenPoint corners[] = {{0, 0}, {kLast, 0}, {kLast, kLast}, {0, kLast}};
    for (const TScreenPoint from : corners)
        for (const TScreenPoint to : corners)
            DrawLine(surface, from, to, kInk);

    EXPECT_TRUE(surface.GuardIntact());
    for (std::int32_t i = 0; i < kSide; ++i) {
        EXPECT_EQ(surface.PixelAt(i, 0), kInk);
        EXPECT_EQ(surface.PixelAt(0, i), kInk);
        EXPECT_EQ(surface.PixelAt(i, kLast), kInk);
        EXPECT_EQ(surface.PixelAt(kLast, i), kInk);
        EXPECT_EQ(surface.PixelAt(i, i), kInk);
        EXPECT_EQ(surface.PixelAt(kLast - i, i), kInk);
    }
}

TEST(DrawLineProperties, WritesColorBytesInBlueGreenRedOrder)
{
    MemorySurface surface = WhiteSurface(4, 4);
    DrawLine(surface, {1, 2}, {1, 2}, {10, 20, 30});
    const std::uint8_t* row = surface.ScanLine(2);
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
}

} // namespace
} // namespace curvillon
