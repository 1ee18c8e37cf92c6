#include "interaction/DeviceAxis.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using curvillon::DeviceAxis;
using curvillon::RowName;

namespace {

constexpr std::optional<int> kNone = std::nullopt;

// Worked by hand: a device pixel shows the surface pixel under its centre,
// between the surface's edges rounded to the nearest device pixel.
struct AxisRow {
    const char* name;
    double ratio;
    double origin;
    int first;
    int end;
    std::vector<std::pair<int, std::optional<int>>> shown; // device pixel, surface pixel
};

const AxisRow kAxes[] = {
    {"OneToOne", 1, 1, 1, 501, {{0, kNone}, {1, 0}, {2, 1}, {500, 499}, {501, kNone}}},
    {"Double", 2, 2, 2, 1002, {{1, kNone}, {2, 0}, {3, 0}, {4, 1}, {1001, 499}, {1002, kNone}}},
    // Edges at 1.5 and 751.5 round up. Device 4's centre, 4.5, lies exactly
    // between pixels 1 and 2 and goes to the later one; device 751's centre
    // lies past the edge and shows the edge pixel.
    {"OneAndAHalf",
     1.5,
     1.5,
     2,
     752,
     {{1, kNone}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {750, 499}, {751, 499}, {752, kNone}}},
    {"OneAndAQuarter", 1.25, 1.25, 1, 626, {{0, kNone}, {1, 0}, {2, 1}, {3, 1}, {625, 499}, {626, kNone}}},
    // Grabbed on its own, the surface starts at device pixel 0.
    {"OneAndAHalfFromZero", 1.5, 0, 0, 750, {{-1, kNone}, {0, 0}, {1, 1}, {2, 1}, {749, 499}, {750, kNone}}},
};

class DeviceAxisCases : public testing::TestWithParam<AxisRow> {};

TEST_P(DeviceAxisCases, ShowsTheSurfacePixelUnderEachDevicePixelsCentre)
{
    const AxisRow& row = GetParam();
    const DeviceAxis axis(row.ratio, row.origin, 500);
    EXPECT_EQ(axis.First(), row.first);
    EXPECT_EQ(axis.End(), row.end);
    for (const auto& [device, pixel] : row.shown)
        EXPECT_EQ(axis.PixelAt(device), pixel) << "device pixel " << device;
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceAxisCases, testing::ValuesIn(kAxes), RowName{});

// Every surface pixel gets the whole device pixels it covers, one after the
// other: never none and never more than the ratio rounded up, so the picture
// is enlarged evenly, without gaps or doubled seams.
TEST(DeviceAxis, EnlargesEvenlyAtAnyRatio)
{
    for (const double ratio : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const DeviceAxis axis(ratio, ratio, 500);
        std::vector<int> devicesOf(500, 0);
        int previous = 0;
        for (int device = axis.First(); device < axis.End(); ++device) {
            const int pixel = axis.PixelAt(device).value();
            ASSERT_TRUE(pixel == previous || pixel == previous + 1) << "ratio " << ratio << ", device " << device;
            previous = pixel;
            ++devicesOf[static_cast<std::size_t>(pixel)];
        }
        for (int pixel = 0; pixel < 500; ++pixel) {
            const int count = devicesOf[static_cast<std::size_t>(pixel)];
            EXPECT_GE(count, 1) << "ratio " << ratio << ", pixel " << pixel;
            EXPECT_LE(count, static_cast<int>(std::ceil(ratio))) << "ratio " << ratio << ", pixel " << pixel;
        }
    }
}

// The device pixels [first, end) that PixelAt maps into [from, to), found by
// asking it about every device pixel; equal ends when there are none.
std::pair<int, int> DevicePixelsShowingByHand(const DeviceAxis& axis, int from, int to)
{
    std::pair<int, int> found{axis.First(), axis.First()};
    bool any = false;
    for (int device = axis.First() - 2; device < axis.End() + 2; ++device) {
        const std::optional<int> pixel = axis.PixelAt(device);
        if (!pixel || *pixel < from || *pixel >= to)
            continue;
        found = {any ? found.first : device, device + 1};
        any = true;
    }
    return found;
}

// A repaint of some surface pixels covers exactly the device pixels that
// show them: those PixelAt maps into the range, no more and no fewer, at
// every ratio and wherever the surface starts, down to single pixels and
// ranges that reach past the surface's edges.
TEST(DeviceAxis, DevicePixelsShowingARangeAreThoseThatShowIt)
{
    const std::pair<int, int> ranges[] = {{0, 1},     {0, 500},   {1, 2},  {2, 3},     {3, 5}, {250, 261},
                                          {498, 499}, {499, 500}, {-3, 4}, {496, 520}, {7, 7}, {9, 4}};
    for (const double ratio : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (const double origin : {0.0, ratio, 1.5, 0.4, 2 * ratio + 0.5}) {
            const DeviceAxis axis(ratio, origin, 500);
            for (const auto& [from, to] : ranges) {
                const auto [first, end] = axis.DevicePixelsShowing(from, to);
                const auto [expectedFirst, expectedEnd] = DevicePixelsShowingByHand(axis, from, to);
                const auto where = testing::Message() << "ratio " << ratio << ", origin " << origin << ", pixels ["
                                                      << from << ", " << to << ")";
                if (expectedFirst == expectedEnd) {
                    EXPECT_EQ(first, end) << where;
                } else {
                    EXPECT_EQ(first, expectedFirst) << where;
                    EXPECT_EQ(end, expectedEnd) << where;
                }
            }
        }
}

// Worked by hand: the device pixels showing the surface that a span of device
// coordinates touches, one to spare on each side, cut to [First(), End()).
struct TouchingRow {
    const char* name;
    double ratio;
    double origin;
    int length; // of the surface
    double from;
    double to;
    int first; // first == end: none
    int end;
};

const TouchingRow kTouching[] = {
    // Surface on device pixels [1, 501).
    {"OneToOne", 1, 1, 500, 10, 20, 9, 21},
    {"OneToOneFirstColumn", 1, 1, 500, 1, 2, 1, 3},
    {"OneToOneLastColumn", 1, 1, 500, 500, 501, 499, 501},
    // Surface on [2, 1002).
    {"Double", 2, 2, 500, 20, 24, 19, 25},
    {"DoubleLastRow", 2, 2, 500, 1000, 1002, 999, 1002},
    // Surface on [2, 752): fractional spans reach out to whole device pixels.
    {"OneAndAHalf", 1.5, 1.5, 500, 10.5, 12.75, 9, 14},
    {"OneAndAHalfFirstColumn", 1.5, 1.5, 500, 1.5, 4, 2, 5},
    {"OneAndAHalfLastColumn", 1.5, 1.5, 500, 748.5, 751.5, 747, 752},
    // Surface on [1, 626).
    {"OneAndAQuarter", 1.25, 1.25, 500, 6.25, 7.5, 5, 9},
    {"OneAndAQuarterLastRow", 1.25, 1.25, 500, 623.75, 625, 622, 626},
    // Spans beside the surface: the spare pixel reaches no further than its edges.
    {"BeforeTheSurface", 1.5, 1.5, 500, -5, 0.5, 0, 0},
    {"JustBeforeTheSurface", 1.5, 1.5, 500, 0, 1.5, 2, 3},
    {"PastTheSurface", 1.5, 1.5, 500, 760, 770, 0, 0},
    {"JustPastTheSurface", 1.5, 1.5, 500, 752, 753, 751, 752},
    {"EmptySurface", 1.5, 1.5, 0, 0, 10, 0, 0},
};

class DevicePixelsTouching : public testing::TestWithParam<TouchingRow> {};

TEST_P(DevicePixelsTouching, AreThoseOfTheSpanWithOneToSpareOnTheSurface)
{
    const TouchingRow& row = GetParam();
    const DeviceAxis axis(row.ratio, row.origin, row.length);
    const auto [first, end] = axis.DevicePixelsTouching(row.from, row.to);
    if (row.first == row.end) {
        EXPECT_EQ(first, end);
    } else {
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(end, row.end);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, DevicePixelsTouching, testing::ValuesIn(kTouching), RowName{});

// Worked by hand from a toolkit's rounding of logical edges to device edges,
// halves up: the last logical edge landing at or before a device edge, and
// the first landing at or after it.
struct LogicalEdgeRow {
    const char* name;
    double ratio;
    int device;
    int before;
    int after;
};

const LogicalEdgeRow kLogicalEdges[] = {
    {"OneToOne", 1, 7, 7, 7},
    {"OneToOneOrigin", 1, 0, 0, 0},
    {"DoubleOnAnEdge", 2, 8, 4, 4},
    {"DoubleBetweenEdges", 2, 7, 3, 4},
    {"DoubleLastColumn", 2, 1002, 501, 501},
    // Logical edges 0, 1, 2, 3, 4, 5 land on device edges 0, 2, 3, 5, 6, 8.
    {"OneAndAHalfOrigin", 1.5, 0, 0, 0},
    {"OneAndAHalfBetween", 1.5, 1, 0, 1},
    {"OneAndAHalfOnARoundedHalf", 1.5, 5, 3, 3},
    {"OneAndAHalfBetweenLater", 1.5, 4, 2, 3},
    {"OneAndAHalfLastColumn", 1.5, 751, 500, 501}, // 500 and 501 land on 750 and 752
    // Logical edges 0 .. 7 land on device edges 0, 1, 3, 4, 5, 6, 8, 9.
    {"OneAndAQuarterBetween", 1.25, 2, 1, 2},
    {"OneAndAQuarterOnAnEdge", 1.25, 6, 5, 5},
    {"OneAndAQuarterSkipped", 1.25, 7, 5, 6},
    {"OneAndAQuarterLastRow", 1.25, 626, 501, 501},
    // Logical edges 0 .. 7 land on device edges 0, 2, 4, 5, 7, 9, 11, 12.
    {"OneAndThreeQuartersBetween", 1.75, 3, 1, 2},
    {"OneAndThreeQuartersOnARoundedHalf", 1.75, 4, 2, 2},
    {"OneAndThreeQuartersBetweenLater", 1.75, 6, 3, 4},
    {"OneAndThreeQuartersLastColumn", 1.75, 877, 501, 501},
};

class LogicalEdges : public testing::TestWithParam<LogicalEdgeRow> {};

TEST_P(LogicalEdges, LandAtOrBeforeAndAtOrAfterTheDeviceEdge)
{
    const LogicalEdgeRow& row = GetParam();
    const DeviceAxis axis(row.ratio, row.ratio, 500);
    EXPECT_EQ(axis.LogicalEdgeAtOrBefore(row.device), row.before);
    EXPECT_EQ(axis.LogicalEdgeAtOrAfter(row.device), row.after);
}

INSTANTIATE_TEST_SUITE_P(Ratios, LogicalEdges, testing::ValuesIn(kLogicalEdges), RowName{});

// At every ratio and device edge the logical edges found are the nearest ones
// on each side; up to a ratio of 2 a logical edge lands within one device pixel
// of any device edge, so a repaint takes in at most one more on each side.
TEST(DeviceAxis, LogicalEdgesAreTheNearestOnEachSide)
{
    const auto landsOn = [](int logical, double ratio) { return static_cast<int>(std::floor(logical * ratio + 0.5)); };
    for (const double ratio : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const DeviceAxis axis(ratio, ratio, 500);
        for (int device = 0; device < 2000; ++device) {
            const int before = axis.LogicalEdgeAtOrBefore(device);
            const int after = axis.LogicalEdgeAtOrAfter(device);
            const auto where = testing::Message() << "ratio " << ratio << ", device edge " << device;
            EXPECT_LE(landsOn(before, ratio), device) << where;
            EXPECT_GT(landsOn(before + 1, ratio), device) << where;
            EXPECT_GE(landsOn(after, ratio), device) << where;
            EXPECT_LT(landsOn(after - 1, ratio), device) << where;
            if (ratio <= 2) {
                EXPECT_LE(device - landsOn(before, ratio), 1) << where;
                EXPECT_LE(landsOn(after, ratio) - device, 1) << where;
            }
        }
    }
}

// The window system's whole device pixels reach us divided by the ratio;
// multiplied back they must give the same device pixel.
TEST(DeviceAxis, FindsTheDevicePixelUnderALogicalPosition)
{
    for (const double ratio : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 3.0})
        for (int device = 0; device < 2000; ++device)
            ASSERT_EQ(DeviceAxis::DevicePixelUnder(device / ratio, ratio), device) << "ratio " << ratio;
    EXPECT_EQ(DeviceAxis::DevicePixelUnder(0.75, 2), 1); // a sub-pixel pointer inside device pixel 1
    EXPECT_EQ(DeviceAxis::DevicePixelUnder(-0.25, 2), -1);
}

} // namespace
