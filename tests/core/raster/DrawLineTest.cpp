/*
 * Checks DrawLine by drawing in one ink color on a white surface and reading the inked pixels
 * back, so sets of pixels are compared and not the order of plotting. One table holds lines with
 * known pixels, another holds lines with an end off the surface, which must leave it white. Random
 * end pairs and lines between the corners then put the same rules to a wider test.
 */
#include "core/raster/DrawLine.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/LineShape.h"
#include "support/RowName.h"
#include "support/SplitMix64.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace curvillon {
namespace {

constexpr Rgb kInk{200, 0, 0};

// FillImage itself fetches each row and repaints once, so the counters are reset afterwards;
// without that, an 8 x 8 surface would start at 8 fetches and one repaint.
GuardedSurface WhiteSurface(std::int32_t width, std::int32_t height)
{
    GuardedSurface surface(width, height);
    FillImage(surface, kWhite);
    surface.ResetCounters();
    return surface;
}

// Collects all ink on the surface, earlier lines included, so each call needs a fresh surface.
// Reading back must not count as row fetches, since callers check the counter afterwards.
std::vector<TScreenPoint> DrawAndCollect(GuardedSurface& surface, TScreenPoint from, TScreenPoint to)
{
    DrawLine(surface, from, to, kInk);
    return PixelsOfColor(surface, kInk);
}

struct LineRow {
    const char* name;
    TScreenPoint from, to;
    std::vector<TScreenPoint> pixels; // worked out by hand from the midpoint rule
    // One fetch for each row the line touches, not for each pixel: {0, 0} to {4, 2} has five
    // pixels on rows 0 to 2, so 3.
    long rowFetches;
};

// An exact tie stays on the left end's side. From {0, 0} to {4, 2} the line is at y = 0.5 for x =
// 1 and keeps row 0; from {0, 2} to {4, 0} it is at y = 1.5 and keeps row 2.
const LineRow kLines[] = {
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

class LineClasses : public testing::TestWithParam<LineRow> {};

TEST_P(LineClasses, PlotsExactlyTheExpectedPixels)
{
    const LineRow& line = GetParam();
    GuardedSurface surface = WhiteSurface(8, 8);

    EXPECT_EQ(DrawAndCollect(surface, line.from, line.to), RowMajor(line.pixels));
    EXPECT_EQ(surface.RowFetches(), line.rowFetches);
    EXPECT_EQ(surface.Repaints(), 0) << "drawing a line never repaints";
    EXPECT_TRUE(surface.GuardIntact());
}

// Ties make this more than a formality: stepping from {4, 2} towards {0, 0} meets y = 1.5 at x =
// 3, where staying on the starting row would give 2 instead of the expected 1.
TEST_P(LineClasses, PlotsTheSamePixelsInEitherDirection)
{
    const LineRow& line = GetParam();
    GuardedSurface surface = WhiteSurface(8, 8);
    EXPECT_EQ(DrawAndCollect(surface, line.to, line.from), RowMajor(line.pixels));
}

INSTANTIATE_TEST_SUITE_P(DrawLine, LineClasses, testing::ValuesIn(kLines), RowName{});

struct RejectedRow {
    const char* name;
    TScreenPoint from, to;
};

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// The surface is 10 x 6, so column 10 and row 6 are the first ones outside. In the extreme rows a
// difference such as kMaxInt - kMinInt does not fit in 32 bits, so the ends must be rejected
// before such arithmetic.
const RejectedRow kRejected[] = {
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

class RejectedLines : public testing::TestWithParam<RejectedRow> {};

TEST_P(RejectedLines, DrawNothingNotEvenTheInsidePart)
{
    const RejectedRow& line = GetParam();
    GuardedSurface surface = WhiteSurface(10, 6);
    // Both directions share one surface, since neither may leave ink or add to the fetch count.
    for (const auto& [from, to] : {std::pair{line.from, line.to}, std::pair{line.to, line.from}}) {
        DrawLine(surface, from, to, kInk);
        EXPECT_TRUE(PixelsOfColor(surface, kInk).empty());
        EXPECT_EQ(surface.RowFetches(), 0);
        EXPECT_TRUE(surface.GuardIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(DrawLine, RejectedLines, testing::ValuesIn(kRejected), RowName{});

// What every line must satisfy, checked over many random end pairs, some
// of them off the surface: the same pixels either way round; with both ends
// on the surface a midpoint line between them, otherwise nothing; and no
// byte written outside the surface.
TEST(DrawLineProperties, HoldForRandomEndPairs)
{
    constexpr std::int32_t kWidth = 41;
    constexpr std::int32_t kHeight = 29;
    SplitMix64 random(20261216);
    // Mostly on the surface, the rest one pixel off an edge.
    const auto column = [&random] { return random.Between(-1, kWidth); };
    const auto row = [&random] { return random.Between(-1, kHeight); };

    int drawn = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        // Braces evaluate left to right, which fixes the order of the random draws and keeps the
        // seeded cases reproducible.
        const TScreenPoint a{column(), row()};
        const TScreenPoint b{column(), row()};
        SCOPED_TRACE(testing::Message() << "from " << testing::PrintToString(a) << " to " << testing::PrintToString(b));

        GuardedSurface forward = WhiteSurface(kWidth, kHeight);
        GuardedSurface backward = WhiteSurface(kWidth, kHeight);
        const std::vector<TScreenPoint> pixels = DrawAndCollect(forward, a, b);
        ASSERT_EQ(pixels, DrawAndCollect(backward, b, a));
        ASSERT_TRUE(forward.GuardIntact());
        if (LineIsDrawn(a, b, kWidth, kHeight)) {
            ++drawn;
            EXPECT_EQ(LineShapeFault(pixels, a, b), "");
        } else {
            EXPECT_EQ(pixels, std::vector<TScreenPoint>{}) << "an end off the surface draws nothing";
            EXPECT_EQ(forward.RowFetches(), 0);
        }
    }
    // Counting both bounds, 41 of 43 columns and 29 of 31 rows are inside, which gives about 3180
    // drawn lines in 4000 and keeps the shape check from passing unused.
    EXPECT_GE(drawn, 3000) << "about four in five pairs have both ends on the surface";
}

TEST(DrawLineProperties, LinesAlongTheEdgesStayInside)
{
    constexpr std::int32_t kSide = 17;
    constexpr std::int32_t kLast = kSide - 1;
    GuardedSurface surface = WhiteSurface(kSide, kSide);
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
        // Both diagonals span 16 columns and 16 rows, so they step one each way and never need
        // rounding.
        EXPECT_EQ(surface.PixelAt(i, i), kInk);
        EXPECT_EQ(surface.PixelAt(kLast - i, i), kInk);
    }
}

TEST(DrawLineProperties, WritesColorBytesInBlueGreenRedOrder)
{
    GuardedSurface surface = WhiteSurface(4, 4);
    DrawLine(surface, {1, 2}, {1, 2}, {10, 20, 30});
    // Pixel 1 starts at byte 3 * 1 = 3, so blue 30 is expected there and red 10 at byte 5.
    const std::uint8_t* row = surface.ScanLine(2);
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
}

} // namespace
} // namespace curvillon
