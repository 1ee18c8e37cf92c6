#include "ui/DeviceGrid.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using curvillon::CaseName;
using curvillon::DeviceAxis;

namespace {

constexpr std::optional<int> kNone = std::nullopt;

// Worked by hand: a device pixel shows the surface pixel under its centre,
// between the surface's edges rounded to the nearest device pixel.
struct AxisCase {
    const char* name;
    double ratio;
    double origin;
    int first;
    int end;
    std::vector<std::pair<int, std::optional<int>>> shown; // device pixel, surface pixel
};

const AxisCase kAxes[] = {
    {"one_to_one", 1, 1, 1, 501, {{0, kNone}, {1, 0}, {2, 1}, {500, 499}, {501, kNone}}},
    {"double", 2, 2, 2, 1002, {{1, kNone}, {2, 0}, {3, 0}, {4, 1}, {1001, 499}, {1002, kNone}}},
    // Edges at 1.5 and 751.5 round up. Device 4's centre, 4.5, lies exactly
    // between pixels 1 and 2 and goes to the later one; device 751's centre
    // lies past the edge and shows the edge pixel.
    {"one_and_a_half",
     1.5,
     1.5,
     2,
     752,
     {{1, kNone}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {750, 499}, {751, 499}, {752, kNone}}},
    {"one_and_a_quarter", 1.25, 1.25, 1, 626, {{0, kNone}, {1, 0}, {2, 1}, {3, 1}, {625, 499}, {626, kNone}}},
    // Grabbed on its own, the surface starts at device pixel 0.
    {"one_and_a_half_from_zero", 1.5, 0, 0, 750, {{-1, kNone}, {0, 0}, {1, 1}, {2, 1}, {749, 499}, {750, kNone}}},
};

class DeviceAxisCases : public testing::TestWithParam<AxisCase> {};

TEST_P(DeviceAxisCases, ShowsTheSurfacePixelUnderEachDevicePixelsCentre)
{
    const AxisCase& c = GetParam();
    const DeviceAxis axis(c.ratio, c.origin, 500);
    EXPECT_EQ(axis.First(), c.first);
    EXPECT_EQ(axis.End(), c.end);
    for (const auto& [device, pixel] : c.shown)
        EXPECT_EQ(axis.PixelAt(device), pixel) << "device pixel " << device;
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceAxisCases, testing::ValuesIn(kAxes), CaseName{});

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
