// The program on X11 through XWayland, with two monitors of different
// scales: weston's two outputs, which XWayland shows as two RandR monitors,
// and Qt's scale for each named in QT_SCREEN_SCALE_FACTORS (XWayland 22
// draws X clients one X pixel to a logical pixel of weston's, so the outputs
// themselves are at scale 1 and an X pixel is a device pixel). The drawing
// window is dragged by its title bar from stop to stop of a table, with a
// chain drawn on the way: at each stop it shows the same picture, the
// core's, bit for bit, enlarged at the scale Qt gives it there, and a press
// on any device pixel lands on the surface pixel that device pixel shows.
//
// Weston 10's X window manager moves a window's frame and tells the window
// nothing, though ICCCM (4.2.3) has it send a synthetic ConfigureNotify
// with the window's new place; Qt learns where its window is, and so on
// which monitor, only from that. After each drag the test sends the window
// what weston owes it, as any other window manager would.

// The fixture first: GoogleTest before Xlib, whose macros would break it.
#include "TwoMonitors.h"

#include "WindowSearch.h"
#include "XScreen.h"
#include "support/HandSteps.h"
#include "support/RowName.h"
#include "support/TestPoints.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace curvillon::wayland {
namespace {

// Each output holds the drawing window at scale 2, frame included.
constexpr int kOutputWidth = 1100;
constexpr int kOutputHeight = 1150;
// Weston's frame: its title bar's middle above the client area.
constexpr int kTitleBarAbove = 14;
constexpr int kTitleBarInset = 40; // past the window menu's icon
constexpr int kTitleBarButtons = 80;
// The role weston's scene graph gives an X11 window.
constexpr const char* kXWaylandRole = "(null)";
// A drag's end may be off by as much, where it falls short.
constexpr int kSlack = 8;

// The names XWayland gives its monitors, left to right.
std::vector<std::string> MonitorNames(const e2e::XConnection& x)
{
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(x.Get(), DefaultRootWindow(x.Get()), True, &count);
    std::vector<std::pair<int, std::string>> found;
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(x.Get(), monitors[i].name);
        found.emplace_back(monitors[i].x, name != nullptr ? name : "");
        if (name != nullptr)
            XFree(name);
    }
    if (monitors != nullptr)
        XRRFreeMonitors(monitors);
    std::ranges::sort(found);
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const auto& [left, name] : found)
        names.push_back(name);
    return names;
}

std::string Decimal(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Qt's scale for each monitor, left to right.
struct ScalePair {
    const char* name;
    double first = 1;
    double second = 1;
};

void PrintTo(const ScalePair& pair, std::ostream* out)
{
    *out << pair.name;
}

// Where a stop puts the drawing window.
enum class Where {
    Opened,               // where it opened, on the first monitor
    AcrossCentreOnFirst,  // across the edge, its centre on the first
    AcrossCentreOnSecond, // across the edge, its centre on the second
    WhollyOnSecond,
    BackOnFirst, // where it opened
};

struct Stop {
    const char* what;
    Where where;
    // The monitor whose scale Qt gives the window there: the one that
    // holds its centre.
    int scaleOf;
    std::vector<TScreenPoint> presses;
    // And before them a press on the device pixel just right of the
    // surface, on the window's border, which adds no point.
    bool offTheSurface = false;
};

// In this order: a window across the edge keeps its centre on the first
// monitor only while it is as narrow as the first monitor's scale makes
// it; grown at the second monitor's, it would leave the first monitor
// altogether, were it dragged back to put its centre there, as soon as it
// shrank. The corners' pixels are pressed too.
const std::vector<Stop>& Stops()
{
    static const std::vector<Stop> stops{
        {"where it opens, on the first monitor", Where::Opened, 0, steps::FirstOf(kChain, 4)},
        {"across the edge, its centre on the first monitor", Where::AcrossCentreOnFirst, 0, {kChain[4]}},
        {"across the edge, its centre on the second monitor", Where::AcrossCentreOnSecond, 1, {kChain[5], kTail[0]}},
        {"wholly on the second monitor", Where::WhollyOnSecond, 1, {kTail[1], {0, 499}}, true},
        {"back where it opened", Where::BackOnFirst, 0, {kTail[2], {499, 0}}, true},
    };
    return stops;
}

class MonitorsX11 : public TwoMonitorsTest, public testing::WithParamInterface<ScalePair> {
protected:
    void SetUp() override
    {
        WestonOptions options;
        options.xwayland = true;
        options.width = kOutputWidth;
        options.height = kOutputHeight;
        options.config = TwoOutputsConfig(1, 1);
        ASSERT_TRUE(StartTwoMonitors(options));
        x_.emplace(weston_->X11Display());
        ASSERT_TRUE(x_->Opened()) << "cannot open XWayland's display " << weston_->X11Display();
        const std::vector<std::string> names = MonitorNames(*x_);
        ASSERT_EQ(names.size(), 2U) << "XWayland shows " << names.size() << " monitors";
        std::cout << "XWayland's monitors, left to right: " << names[0] << ", " << names[1] << '\n';
        scales_ = {GetParam().first, GetParam().second};
        ASSERT_TRUE(StartProgramWith({{"DISPLAY", weston_->X11Display()},
                                      {"QT_SCREEN_SCALE_FACTORS", names[0] + "=" + Decimal(scales_[0]) + ";" +
                                                                      names[1] + "=" + Decimal(scales_[1])}}));
        std::string why;
        const std::optional<Window> drawing = e2e::WaitForWindowTitled(
            *x_, kDrawingTitle, kPatience, [this] { return Trouble().empty(); }, why);
        ASSERT_TRUE(drawing) << why;
        drawing_ = *drawing;
        // Shown on X11 is not yet shown by weston, where the pointer is.
        const e2e::Waited<BothWindows> shown = e2e::WaitFor(
            "both windows shown by weston", kPatience,
            [this]() -> std::optional<BothWindows> {
                const std::optional<std::vector<View>> views = weston_->Views(true);
                return views ? FindBothWindows(*views, kXWaylandRole) : std::nullopt;
            },
            [this] { return Trouble(); });
        ASSERT_TRUE(shown.value) << shown.why;
    }

    std::optional<std::pair<Box, TitleBar>> DrawingWindow() override
    {
        const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, drawing_);
        if (!at)
            return std::nullopt;
        const Box client{at->x, at->y, at->x + at->width, at->y + at->height};
        return std::pair(client,
                         TitleBar{at->y - kTitleBarAbove, at->x + kTitleBarInset, client.x2 - kTitleBarButtons});
    }

    // The window is the size the scale makes it: Qt has taken that scale.
    std::optional<e2e::ScreenRect> DrawingAt(double ratio)
    {
        const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, drawing_);
        const int side = e2e::ScaledAxis(ratio).WindowSide();
        return at && at->width == side && at->height == side ? at : std::nullopt;
    }

    std::optional<SurfaceLook> LookAt(double ratio) override
    {
        if (!DrawingAt(ratio))
            return std::nullopt;
        const e2e::ScaledAxis axis(ratio);
        const int across = axis.End() - axis.First();
        return SurfaceLook{drawing_, {0, 0}, {axis.First(), axis.First(), across, across}};
    }

    const e2e::XConnection& LookDisplay() const override { return *x_; }

    std::string DrawingState() override
    {
        const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, drawing_);
        return "the drawing window's client area is " + (at ? e2e::Describe(*at) : std::string("gone"));
    }

    std::optional<ScreenPlace> PressPlace(double ratio, TScreenPoint device) override
    {
        const std::optional<e2e::ScreenRect> at = DrawingAt(ratio);
        if (!at)
            return std::nullopt;
        // XWayland's root window is weston's logical space.
        const double x = at->x + device.x;
        const double y = at->y + device.y;
        for (const Monitor& monitor : Monitors())
            if (monitor.Holds(x, y))
                return monitor.Under(x, y);
        return std::nullopt;
    }

    // What weston owes the window once it has settled: its place on the
    // root window.
    testing::AssertionResult Moved() override
    {
        const e2e::Waited<e2e::ScreenRect> settled = e2e::WaitFor(
            "the drawing window to stay where it was dragged", kPatience,
            [this]() -> std::optional<e2e::ScreenRect> {
                const std::optional<e2e::ScreenRect> before = e2e::GeometryOf(*x_, drawing_);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const std::optional<e2e::ScreenRect> after = e2e::GeometryOf(*x_, drawing_);
                return before && after && *before == *after ? after : std::nullopt;
            },
            [this] { return Trouble(); });
        if (!settled.value)
            return testing::AssertionFailure() << settled.why;
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = drawing_;
        event.xconfigure.window = drawing_;
        event.xconfigure.x = settled.value->x;
        event.xconfigure.y = settled.value->y;
        event.xconfigure.width = settled.value->width;
        event.xconfigure.height = settled.value->height;
        event.xconfigure.above = None;
        e2e::lastXError = 0;
        XSendEvent(x_->Get(), drawing_, False, StructureNotifyMask, &event);
        XSync(x_->Get(), False);
        if (e2e::lastXError != 0)
            return testing::AssertionFailure() << "the window's ConfigureNotify: X error " << e2e::lastXError;
        return testing::AssertionSuccess();
    }

    // The client area's left edge for the stop.
    [[nodiscard]] int LeftAt(Where where, int width) const
    {
        switch (where) {
        case Where::Opened:
        case Where::BackOnFirst:
            return opened_;
        case Where::AcrossCentreOnFirst:
            return AcrossTheEdge(Monitors()[0], width);
        case Where::AcrossCentreOnSecond:
            return AcrossTheEdge(Monitors()[1], width);
        case Where::WhollyOnSecond:
            return Monitors()[1].area.x1 + 2 * kSlack;
        }
        return opened_;
    }

    std::optional<e2e::XConnection> x_; // XWayland's display
    Window drawing_ = None;
    std::vector<double> scales_;
    int opened_ = 0;
};

TEST_P(MonitorsX11, DrawingWindowFromStopToStop)
{
    const std::optional<std::pair<Box, TitleBar>> opened = DrawingWindow();
    ASSERT_TRUE(opened);
    opened_ = opened->first.x1;
    ASSERT_TRUE(SurfaceShowsAt(scales_[0])) << "at start-up";
    bool lastAcross = false;
    for (const Stop& stop : Stops()) {
        SCOPED_TRACE(stop.what);
        const double ratio = scales_[static_cast<std::size_t>(stop.scaleOf)];
        if (stop.where != Where::Opened) {
            const std::optional<std::pair<Box, TitleBar>> now = DrawingWindow();
            ASSERT_TRUE(now);
            ASSERT_TRUE(MoveDrawingWindowTo(LeftAt(stop.where, now->first.x2 - now->first.x1), kSlack));
        }
        ASSERT_TRUE(SurfaceShowsAt(ratio)) << "once moved, before any press";
        // First, so that a point it added would bend what the presses draw.
        if (stop.offTheSurface) {
            const e2e::ScaledAxis axis(ratio);
            ASSERT_TRUE(PressOffTheSurface(ratio, {axis.End(), axis.DevicePixelsOf(250).front()}));
        }
        for (const TScreenPoint pixel : stop.presses) {
            ASSERT_TRUE(PressPixel(ratio, pixel, lastAcross));
            lastAcross = !lastAcross;
        }
        ASSERT_TRUE(SurfaceShowsAt(ratio)) << "after " << stop.presses.size() << " presses";
    }
    EXPECT_EQ(Trouble(), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, MonitorsX11,
                         testing::Values(ScalePair{"1 and 2", 1, 2}, ScalePair{"1 and 1.5", 1, 1.5}), RowName());

} // namespace
} // namespace curvillon::wayland
