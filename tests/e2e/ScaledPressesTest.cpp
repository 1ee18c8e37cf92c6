// Presses on the real program's surface at a display scale above 1, whole or
// fractional (QT_SCALE_FACTOR), checked on the screen: every surface pixel is
// enlarged to whole device pixels, and a press on any device pixel lands on
// the surface pixel that device pixel shows. The scale is the command line's
// (--scale=RATIO); the enlarged windows need a bigger screen than the other
// tests, and CMakeLists.txt runs these tests once for each of the project's
// display scales, each on a screen that holds them.

// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include "ProgramTest.h"
#include "ScaledAxis.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"
#include "support/CrosshairKeys.h"
#include "support/CrosshairShape.h"
#include "support/ProgramLayout.h"
#include "support/ReferenceDrawing.h"
#include "support/SplitMix64.h"
#include "support/ValuePrinters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace curvillon::e2e {
namespace {

using namespace steps;

constexpr int kSide = drawing::kSurfaceSide;

// The display scale given on the command line, or 0 if none was given or it
// is no positive number.
double GivenScale()
{
    const std::string& text = DisplayScale();
    double ratio = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(ratio) || ratio <= 0)
        return 0;
    return ratio;
}

// The program started afresh at the given scale for each test, its drawing
// window checked to be the enlarged size, so that every device pixel of it
// can be read back.
class ScaledPresses : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_GT(ratio_, 0) << "no display scale given, or not a positive number: --scale=" << DisplayScale();
        ProgramTest::SetUp();
    }

    [[nodiscard]] Environment ProgramEnvironment() const override { return {{"QT_SCALE_FACTOR", DisplayScale()}}; }
    [[nodiscard]] testing::AssertionResult ShowsStartUpState() const override;

    // A click on device pixel `device` of the drawing window's client area.
    void Press(TScreenPoint device) { Do({OnDrawingWindow(device.x, device.y), Click(1)}); }
    void PressClear()
    {
        Do({OnPanel({NearestDevicePixel(panel::kClear.x * ratio_), NearestDevicePixel(panel::kClear.y * ratio_)}),
            Click(1)});
    }

    // Every device pixel that shows the surface shows `expected`'s pixel,
    // or the crosshair's where it covers that pixel.
    [[nodiscard]] testing::AssertionResult
    EnlargedSurfaceShows(const ReferenceDrawing& expected, std::optional<TScreenPoint> crosshair = std::nullopt) const;
    [[nodiscard]] testing::AssertionResult
    SurfaceShowsWithCrosshair(const ReferenceDrawing& expected, std::optional<TScreenPoint> crosshair) const override
    {
        return EnlargedSurfaceShows(expected, crosshair);
    }
    // The first device pixel that shows surface pixel `pixel`.
    [[nodiscard]] TScreenPoint DevicePixelShowing(TScreenPoint pixel) const
    {
        return {axis_.DevicePixelsOf(pixel.x).front(), axis_.DevicePixelsOf(pixel.y).front()};
    }

    double ratio_ = GivenScale();
    ScaledAxis axis_{ratio_};
};

// The drawing window is the enlarged size, and its surface is white.
testing::AssertionResult ScaledPresses::ShowsStartUpState() const
{
    const std::optional<ScreenRect> place = GeometryOf(x_, windows_.drawing);
    if (!place)
        return testing::AssertionFailure() << "the drawing window cannot be read";
    const int side = axis_.WindowSide();
    if (place->width != side || place->height != side)
        return testing::AssertionFailure() << "the drawing window is " << Describe(*place) << ", not " << side
                                           << " device pixels square, at ratio " << ratio_;
    return EnlargedSurfaceShows(ReferenceDrawing());
}

testing::AssertionResult ScaledPresses::EnlargedSurfaceShows(const ReferenceDrawing& expected,
                                                             std::optional<TScreenPoint> crosshair) const
{
    const int first = axis_.First();
    const int across = axis_.End() - first;
    testing::AssertionResult shown =
        RectMatches(x_, windows_.drawing, {first, first, across, across}, [&](int x, int y) {
            const int column = *axis_.PixelAt(first + x);
            const int row = *axis_.PixelAt(first + y);
            const std::optional<Rgb> over = crosshair ? CrosshairPixel(*crosshair, column, row) : std::nullopt;
            return over ? *over : expected.PixelAt(column, row);
        });
    if (!shown)
        shown << "\n  (the rectangle is the device pixels that show the surface at ratio " << ratio_ << ")";
    return shown;
}

// Every device pixel of a few surface pixels at both edges and in the
// middle, and the device pixel just outside each edge; along x on a row in
// the middle, and along y likewise.
std::vector<TScreenPoint> EdgeAndMiddlePresses(const ScaledAxis& axis)
{
    std::vector<int> devices;
    for (const int pixel : {0, 1, 2, 250, 251, kSide - 3, kSide - 2, kSide - 1})
        for (const int device : axis.DevicePixelsOf(pixel))
            devices.push_back(device);
    devices.push_back(axis.First() - 1);
    devices.push_back(axis.End());

    const int middle = axis.DevicePixelsOf(200).front();
    std::vector<TScreenPoint> presses;
    for (const int device : devices) {
        presses.push_back({device, middle});
        presses.push_back({middle, device});
    }
    return presses;
}

// Each press on a cleared surface, then four well inside it. The first
// starts a segment, so its control polygon begins at the surface pixel that
// the pressed device pixel shows (a cross alone would not do: none is drawn
// near the edges). A press on a device pixel that shows no surface adds no
// point, and the next four make the segment.
TEST_F(ScaledPresses, EachDevicePixelOfTheEdgesAndMiddleLandsOnThePixelItShows)
{
    const std::vector<TScreenPoint> segment{{100, 100}, {400, 120}, {300, 400}, {150, 350}};
    for (const TScreenPoint at : EdgeAndMiddlePresses(axis_)) {
        SCOPED_TRACE("press at device pixel " + testing::PrintToString(at) + " of the drawing window");
        PressClear();
        ASSERT_TRUE(EnlargedSurfaceShows(ReferenceDrawing())) << "after Clear, before the press";

        ReferenceDrawing expected;
        Press(at);
        const std::optional<int> x = axis_.PixelAt(at.x);
        const std::optional<int> y = axis_.PixelAt(at.y);
        if (x && y)
            expected.Press(*x, *y);
        for (const TScreenPoint pixel : segment) {
            Press({axis_.DevicePixelsOf(pixel.x).front(), axis_.DevicePixelsOf(pixel.y).back()});
            expected.Press(pixel.x, pixel.y);
        }
        ASSERT_TRUE(EnlargedSurfaceShows(expected));
    }
}

// Many presses without Clear, each followed by its repaint: segments, curves
// and crosses drawn in many small steps must leave the screen showing the
// whole drawing enlarged, with no seam or stale row where repaints met.
TEST_F(ScaledPresses, ManyRepaintsLeaveNoSeam)
{
    constexpr int kPresses = 40;
    constexpr int kChecked = 10; // presses between two looks at the screen
    SplitMix64 random(12345);
    const int across = axis_.End() - axis_.First();
    ReferenceDrawing expected;
    for (int i = 1; i <= kPresses; ++i) {
        const TScreenPoint at{axis_.First() + random.NextBelow(across), axis_.First() + random.NextBelow(across)};
        Press(at);
        expected.Press(*axis_.PixelAt(at.x), *axis_.PixelAt(at.y));
        if (i % kChecked == 0) {
            ASSERT_TRUE(EnlargedSurfaceShows(expected)) << "after " << i << " presses";
        }
    }
}

// Points from the keyboard and from presses on device pixels, taking
// turns: the crosshair shows crisp over the enlarged picture from the first
// key, and is gone at the next press, which leaves the picture the presses
// alone would give.
TEST_F(ScaledPresses, KeysAndPressesSetTheSamePointsAndTheCrosshairShowsCrisp)
{
    Do(FocusDrawingWindow() + KeyedPointsAt(FirstOf(kChain, 2)));
    ASSERT_TRUE(EnlargedSurfaceShows(ReferenceDrawingOf(FirstOf(kChain, 2)), kChain[1]));
    Press(DevicePixelShowing(kChain[2]));
    ASSERT_TRUE(EnlargedSurfaceShows(ReferenceDrawingOf(FirstOf(kChain, 3))));
    Do(KeyedPointsAt({kChain[3]}, kChain[1]));
    ASSERT_TRUE(EnlargedSurfaceShows(ReferenceDrawingOf(FirstOf(kChain, 4)), kChain[3]));
    Press(DevicePixelShowing(kChain[4]));
    Do(KeyedPointsAt({kChain[5]}, kChain[3]));
    ASSERT_TRUE(EnlargedSurfaceShows(ReferenceDrawingOf(kChain), kChain[5]));
    // At the edges too, where the enlarged pixels' widths differ.
    Do(CrosshairFromTo(kChain[5], {0, 499}));
    EXPECT_TRUE(EnlargedSurfaceShows(ReferenceDrawingOf(kChain), TScreenPoint{0, 499}));
}

// From the keyboard alone at this scale.
TEST_F(ScaledPresses, KeyboardAloneDrawsChangesTheColorClearsAndExits)
{
    DrawChangeTheColorClearAndExitByKeys();
}

} // namespace
} // namespace curvillon::e2e
