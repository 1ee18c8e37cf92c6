// Presses on the real program's surface at display scales above 1, whole and
// fractional (QT_SCALE_FACTOR), checked on the screen: every surface pixel is
// enlarged to whole device pixels, and a press on any device pixel lands on
// the surface pixel that device pixel shows. The enlarged windows need a
// bigger screen than the other tests: CMakeLists.txt gives each row one that
// holds them.

// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include "Gestures.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "ProgramTest.h"
#include "ScratchFolder.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"
#include "XScreen.h"
#include "support/CaseName.h"
#include "support/ProgramLayout.h"
#include "support/ReferenceDrawing.h"
#include "support/SplitMix64.h"
#include "support/ValuePrinters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace curvillon::e2e {
namespace {

using namespace steps;

constexpr int kSide = drawing::kSurfaceSide;

int NearestDevicePixel(double device)
{
    return static_cast<int>(std::lround(device));
}

// Which surface pixel each device pixel along either axis of the drawing
// window shows, worked out here from its definition rather than taken from
// the program: the device pixels between the surface's logical edges, each
// rounded to the nearest device pixel, show the surface; each of them shows
// the surface pixel under its centre, and those that rounding pushes past an
// edge show the edge pixel.
class ScaledAxis {
public:
    explicit ScaledAxis(double ratio)
        : windowSide_(NearestDevicePixel(ratio * drawing::kWindowSide)),
          first_(NearestDevicePixel(ratio * drawing::kSurfaceOffset)),
          end_(NearestDevicePixel(ratio * (drawing::kSurfaceOffset + kSide)))
    {
        // Worked out once: a look at the screen compares every device pixel.
        for (int device = first_; device < end_; ++device) {
            const double centre = (device + 0.5) / ratio - drawing::kSurfaceOffset;
            shown_.push_back(std::clamp(static_cast<int>(std::floor(centre)), 0, kSide - 1));
        }
    }

    // Device pixels across the drawing window's client area.
    [[nodiscard]] int WindowSide() const { return windowSide_; }
    // The device pixels [First(), End()) show the surface.
    [[nodiscard]] int First() const { return first_; }
    [[nodiscard]] int End() const { return end_; }

    [[nodiscard]] std::optional<int> PixelAt(int device) const
    {
        if (device < first_ || device >= end_)
            return std::nullopt;
        return shown_[static_cast<std::size_t>(device - first_)];
    }

    // The device pixels that show surface pixel `pixel`, in order.
    [[nodiscard]] std::vector<int> DevicePixelsOf(int pixel) const
    {
        std::vector<int> devices;
        for (int device = first_; device < end_; ++device)
            if (PixelAt(device) == pixel)
                devices.push_back(device);
        return devices;
    }

private:
    int windowSide_;
    int first_;
    int end_;
    std::vector<int> shown_; // from First() on
};

struct ScaledRow {
    const char* name;
    const char* ratio; // as QT_SCALE_FACTOR takes it
};

void PrintTo(const ScaledRow& row, std::ostream* os)
{
    *os << "ratio " << row.ratio;
}

// The program started afresh at the row's ratio for each test, its windows
// found and its drawing window checked to be the enlarged size and wholly on
// the screen, so that every device pixel of it can be read back.
class ScaledPresses : public testing::TestWithParam<ScaledRow> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click on device pixel `device` of the drawing window's client area.
    void Press(TScreenPoint device)
    {
        Perform(input_, windows_, hand_, {OnDrawingWindow(device.x, device.y), Click(1)});
    }
    void PressClear()
    {
        const ClientPoint clear{NearestDevicePixel(panel::kClear.x * ratio_),
                                NearestDevicePixel(panel::kClear.y * ratio_)};
        Perform(input_, windows_, hand_, {OnPanel(clear), Click(1)});
    }

    // Every device pixel that shows the surface shows `expected`'s pixel.
    [[nodiscard]] testing::AssertionResult SurfaceShows(const ReferenceDrawing& expected) const;

    double ratio_ = std::strtod(GetParam().ratio, nullptr);
    ScaledAxis axis_{ratio_};

private:
    [[nodiscard]] testing::AssertionResult WaitForWindow(const char* title, Window& window) const;
    [[nodiscard]] testing::AssertionResult DrawingWindowFits() const;

    XConnection x_;
    FakeInput input_{x_.Get()};
    HandState hand_;
    ProgramWindows windows_;
    ScratchFolder scratch_;
    std::unique_ptr<ProgramProcess> program_;
};

void ScaledPresses::SetUp()
{
    ASSERT_NE(x_.Get(), nullptr) << "no X display; run the tests under scripts/with-xvfb";
    ASSERT_TRUE(input_.Available()) << "the X server lacks the XTest extension";
    ASSERT_FALSE(ProgramPath().empty()) << "no program given (--program=PATH)";
    ASSERT_FALSE(scratch_.Path().empty()) << "no scratch folder";
    program_ = std::make_unique<ProgramProcess>(
        ProgramPath(), ProgramProcess::Options{{}, {{"QT_SCALE_FACTOR", GetParam().ratio}}, ProgramRunner()},
        scratch_.Path());
    ASSERT_TRUE(program_->Started()) << "could not start " << ProgramPath();
    ASSERT_TRUE(WaitForWindow(kPanelTitle, windows_.panel));
    ASSERT_TRUE(WaitForWindow(kDrawingTitle, windows_.drawing));
    ASSERT_TRUE(DrawingWindowFits());
    ASSERT_TRUE(SurfaceShows(ReferenceDrawing()));
}

void ScaledPresses::TearDown()
{
    if (HasFailure() && program_)
        std::cerr << "--- program output ---\n" << program_->Output() << "--- end of program output ---\n";
}

testing::AssertionResult ScaledPresses::WaitForWindow(const char* title, Window& window) const
{
    std::string why;
    const std::optional<Window> found = WaitForWindowTitled(
        x_, title, Patience(), [this] { return program_->Running(); }, why);
    if (!found)
        return testing::AssertionFailure() << why;
    window = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult ScaledPresses::DrawingWindowFits() const
{
    const std::optional<ScreenRect> place = GeometryOf(x_, windows_.drawing);
    const std::optional<XWindowAttributes> screen = x_.Attributes(DefaultRootWindow(x_.Get()));
    if (!place || !screen)
        return testing::AssertionFailure() << "the drawing window or the screen cannot be read";
    const int side = axis_.WindowSide();
    if (place->width != side || place->height != side)
        return testing::AssertionFailure() << "the drawing window is " << Describe(*place) << ", not " << side
                                           << " device pixels square, at ratio " << ratio_;
    if (place->x < 0 || place->y < 0 || place->x + side > screen->width || place->y + side > screen->height)
        return testing::AssertionFailure() << "the drawing window, " << Describe(*place) << ", reaches past the "
                                           << screen->width << "x" << screen->height << " screen";
    return testing::AssertionSuccess();
}

testing::AssertionResult ScaledPresses::SurfaceShows(const ReferenceDrawing& expected) const
{
    const int first = axis_.First();
    const int across = axis_.End() - first;
    testing::AssertionResult shown =
        RectMatches(x_, windows_.drawing, {first, first, across, across}, [&](int x, int y) {
            return expected.PixelAt(*axis_.PixelAt(first + x), *axis_.PixelAt(first + y));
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
TEST_P(ScaledPresses, EachDevicePixelOfTheEdgesAndMiddleLandsOnThePixelItShows)
{
    const std::vector<TScreenPoint> segment{{100, 100}, {400, 120}, {300, 400}, {150, 350}};
    for (const TScreenPoint at : EdgeAndMiddlePresses(axis_)) {
        SCOPED_TRACE("press at device pixel " + testing::PrintToString(at) + " of the drawing window");
        PressClear();
        ASSERT_TRUE(SurfaceShows(ReferenceDrawing())) << "after Clear, before the press";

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
        ASSERT_TRUE(SurfaceShows(expected));
    }
}

// Many presses without Clear, each followed by its repaint: segments, curves
// and crosses drawn in many small steps must leave the screen showing the
// whole drawing enlarged, with no seam or stale row where repaints met.
TEST_P(ScaledPresses, ManyRepaintsLeaveNoSeam)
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
            ASSERT_TRUE(SurfaceShows(expected)) << "after " << i << " presses";
        }
    }
}

// At 2 every surface pixel takes two device pixels; at 1.5 every other one
// does, at 1.25 one in four and at 1.75 three in four, the rest one.
INSTANTIATE_TEST_SUITE_P(Scaled, ScaledPresses,
                         testing::Values(ScaledRow{"2", "2"}, ScaledRow{"1_5", "1.5"}, ScaledRow{"1_25", "1.25"},
                                         ScaledRow{"1_75", "1.75"}),
                         CaseName());

} // namespace
} // namespace curvillon::e2e
