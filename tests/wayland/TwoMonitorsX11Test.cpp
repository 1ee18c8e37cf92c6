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

#include "ScreenWaits.h"
#include "WindowSearch.h"
#include "XScreen.h"
#include "support/HandSteps.h"
#include "support/RowName.h"
#include "support/TestPoints.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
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

// The corner of the window's parent, the frame weston's X window manager
// holds it in, on the root window.
std::optional<ScreenPlace> FrameOrigin(const e2e::XConnection& x, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x.Get(), window, &root, &parent, &children, &count) == 0)
        return std::nullopt;
    if (children != nullptr)
        XFree(children);
    ScreenPlace corner;
    Window child = 0;
    if (XTranslateCoordinates(x.Get(), parent, root, 0, 0, &corner.x, &corner.y, &child) == 0)
        return std::nullopt;
    return corner;
}

std::string Decimal(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Qt on X11 gives a window the scale of the monitor that holds its centre.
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
        ASSERT_TRUE(StartProgramWith({{"DISPLAY", weston_->X11Display()},
                                      {"QT_SCREEN_SCALE_FACTORS", names[0] + "=" + Decimal(GetParam().first) + ";" +
                                                                      names[1] + "=" + Decimal(GetParam().second)}}));
        for (const char* title : {kDrawingTitle, kPanelTitle}) {
            std::string why;
            const std::optional<Window> window = e2e::WaitForWindowTitled(
                *x_, title, SessionPatience(), [this] { return Trouble().empty(); }, why);
            ASSERT_TRUE(window) << why;
            windows_[title] = *window;
        }
        // Shown on X11 is not yet shown by weston, where the pointer is.
        const e2e::Waited<BothWindows> shown = e2e::WaitFor(
            "both windows shown by weston", SessionPatience(),
            [this]() -> std::optional<BothWindows> {
                const std::optional<std::vector<View>> views = weston_->Views(true);
                return views ? FindBothWindows(*views, kXWaylandRole) : std::nullopt;
            },
            [this] { return Trouble(); });
        ASSERT_TRUE(shown.value) << shown.why;
        for (const char* title : {kDrawingTitle, kPanelTitle})
            ASSERT_TRUE(FrameWhereWestonShows(title));
    }

    std::optional<std::pair<Box, TitleBar>> WindowPlace(const char* title) override
    {
        const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, windows_.at(title));
        if (!at)
            return std::nullopt;
        const Box client{at->x, at->y, at->x + at->width, at->y + at->height};
        return std::pair(client,
                         TitleBar{at->y - kTitleBarAbove, at->x + kTitleBarInset, client.x2 - kTitleBarButtons});
    }

    // The window is the size the scale makes it: Qt has given it that scale.
    std::optional<e2e::ScreenRect> WindowAt(const char* title, double ratio)
    {
        const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, windows_.at(title));
        const ClientRect size = LogicalClientSize(title);
        return at && at->width == e2e::NearestDevicePixel(ratio * size.width) &&
                       at->height == e2e::NearestDevicePixel(ratio * size.height)
                   ? at
                   : std::nullopt;
    }

    std::optional<SurfaceLook> LookAt(const char* title, double ratio, ClientRect device) override
    {
        if (!WindowAt(title, ratio))
            return std::nullopt;
        return SurfaceLook{windows_.at(title), {0, 0}, device};
    }

    const e2e::XConnection& LookDisplay() const override { return *x_; }

    std::string WindowsState() override
    {
        std::string state;
        for (const auto& [title, window] : windows_) {
            const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*x_, window);
            state += (state.empty() ? "" : ", ") + ("'" + title + "''s client area is ") +
                     (at ? e2e::Describe(*at) : std::string("gone"));
        }
        return state;
    }

    std::optional<ScreenPlace> PressPlace(const char* title, double ratio, TScreenPoint device) override
    {
        const std::optional<e2e::ScreenRect> at = WindowAt(title, ratio);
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
    testing::AssertionResult Moved(const char* title) override
    {
        const Window window = windows_.at(title);
        // Weston answers each request in turn, after the input it had by
        // then: once it has answered twice, it has taken in the whole drag.
        for (int round = 0; round < 2; ++round)
            if (!weston_->SceneGraph())
                return testing::AssertionFailure() << "weston-debug did not answer";
        if (testing::AssertionResult placed = FrameWhereWestonShows(title); !placed)
            return placed;
        const std::optional<e2e::ScreenRect> settled = e2e::GeometryOf(*x_, window);
        if (!settled)
            return testing::AssertionFailure() << "'" << title << "' is gone";
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = settled->x;
        event.xconfigure.y = settled->y;
        event.xconfigure.width = settled->width;
        event.xconfigure.height = settled->height;
        event.xconfigure.above = None;
        e2e::lastXError = 0;
        XSendEvent(x_->Get(), window, False, StructureNotifyMask, &event);
        XSync(x_->Get(), False);
        if (e2e::lastXError != 0)
            return testing::AssertionFailure() << "the window's ConfigureNotify: X error " << e2e::lastXError;
        return testing::AssertionSuccess();
    }

    // Weston moves a window's view at once, and the X window that frame
    // and view stand for only when it next paints: till then X has the
    // window, and sends presses to it, at its old place.
    testing::AssertionResult FrameWhereWestonShows(const char* title)
    {
        const Window window = windows_.at(title);
        std::string seen;
        const e2e::Waited<bool> agreed = e2e::WaitFor(
            std::string("X to have '") + title + "''s frame where weston shows it", SessionPatience(),
            [&]() -> std::optional<bool> {
                const std::optional<ScreenPlace> frame = FrameOrigin(*x_, window);
                const std::optional<std::vector<View>> views = weston_->Views(false);
                if (!frame || !views)
                    return std::nullopt;
                const auto view = std::ranges::find(*views, std::string(title), &View::title);
                if (view == views->end() || !view->box)
                    return std::nullopt;
                seen = "X has the frame at " + testing::PrintToString(*frame) + ", weston shows " + Describe(*view);
                return frame->x == view->box->x1 && frame->y == view->box->y1 ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        if (!agreed.value)
            return testing::AssertionFailure() << agreed.why << "; " << seen;
        return testing::AssertionSuccess();
    }

    // The window's device pixels are painted over from outside with a color
    // the drawing never uses, the press made, and every device pixel no
    // longer of that color was painted by the program.
    testing::AssertionResult PressRepaintsOnlyWhatChanged(double ratio, TScreenPoint pixel) override;

    std::optional<e2e::XConnection> x_; // XWayland's display
    std::map<std::string, Window> windows_;
};

// Never drawn: neither white, nor the marker's or polygon's color, nor the
// start-up curve color (ui/WindowDevicePixels.h has the same).
constexpr Rgb kUnpainted{1, 254, 3};

// Paints the whole of a window's client area in `color`, from this client.
bool PaintOver(const e2e::XConnection& x, Window window, Rgb color)
{
    const std::optional<XWindowAttributes> attributes = x.Attributes(window);
    if (!attributes)
        return false;
    const Visual* visual = attributes->visual;
    const auto channel = [](unsigned long mask, std::uint8_t value) {
        return static_cast<unsigned long>(value) << std::countr_zero(mask);
    };
    XGCValues values{};
    values.foreground =
        channel(visual->red_mask, color.r) | channel(visual->green_mask, color.g) | channel(visual->blue_mask, color.b);
    GC gc = XCreateGC(x.Get(), window, GCForeground, &values);
    XFillRectangle(x.Get(), window, gc, 0, 0, static_cast<unsigned>(attributes->width),
                   static_cast<unsigned>(attributes->height));
    XFreeGC(x.Get(), gc);
    XSync(x.Get(), False);
    return true;
}

// The first device pixel painted (no longer kUnpainted) more than one
// device pixel beyond `box`, or painted with anything but the surface pixel
// it shows; empty if none. Counts the painted ones.
std::string FaultOfRepaint(const e2e::Capture& shown, const e2e::ScaledAxis& axis, const Box& box,
                           const ReferenceDrawing& expected, int& count)
{
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            if (shown.At(x, y) == kUnpainted)
                continue;
            ++count;
            const std::string at = "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (x < box.x1 - 1 || x > box.x2 || y < box.y1 - 1 || y > box.y2)
                return at + " was painted, more than one device pixel beyond " + Describe(box) +
                       ", the device pixels that show what the press changed";
            const std::optional<int> column = axis.PixelAt(x);
            const std::optional<int> row = axis.PixelAt(y);
            if (column && row && shown.At(x, y) != expected.PixelAt(*column, *row))
                return at + " shows " + testing::PrintToString(shown.At(x, y)) + ", not surface pixel (" +
                       std::to_string(*column) + ", " + std::to_string(*row) + ")";
        }
    return {};
}

testing::AssertionResult MonitorsX11::PressRepaintsOnlyWhatChanged(double ratio, TScreenPoint pixel)
{
    const Window window = windows_.at(kDrawingTitle);
    const e2e::ScaledAxis axis(ratio);
    const int side = axis.WindowSide();
    if (!PaintOver(*x_, window, kUnpainted))
        return testing::AssertionFailure() << "the drawing window is gone";
    const e2e::Waited<PressChange> change = PressAndSeeTheChange(ratio, pixel);
    if (!change.value)
        return testing::AssertionFailure() << change.why;
    const Box& box = change.value->box;
    const auto showsChange = [&](int x, int y) {
        const std::optional<int> column = axis.PixelAt(x);
        const std::optional<int> row = axis.PixelAt(y);
        return column && row && change.value->Changed(*column, *row);
    };
    // Painted once every device pixel that shows a change is painted; then
    // whatever else the same paint covered is there too.
    std::string why;
    const e2e::Waited<bool> painted = e2e::WaitFor(
        "the press's repaint", SessionPatience(),
        [&]() -> std::optional<bool> {
            const std::optional<e2e::Capture> shown = x_->Read(window, 0, 0, side, side, why);
            if (!shown)
                return std::nullopt;
            for (int y = box.y1; y < box.y2; ++y)
                for (int x = box.x1; x < box.x2; ++x)
                    if (showsChange(x, y) && shown->At(x, y) == kUnpainted)
                        return std::nullopt;
            return true;
        },
        [this] { return Trouble(); });
    if (!painted.value)
        return testing::AssertionFailure() << painted.why << (why.empty() ? "" : ": " + why);
    if (testing::AssertionResult caughtUp = e2e::CaughtUp(*x_, window); !caughtUp)
        return caughtUp;
    const std::optional<e2e::Capture> shown = x_->Read(window, 0, 0, side, side, why);
    if (!shown)
        return testing::AssertionFailure() << why;
    int count = 0;
    if (std::string fault = FaultOfRepaint(*shown, axis, box, expected_, count); !fault.empty())
        return testing::AssertionFailure() << fault << ", at scale " << ratio;
    std::cout << "at scale " << ratio << " the press repainted " << count << " device pixels, its change's box "
              << (box.x2 - box.x1) * (box.y2 - box.y1) << '\n';
    return testing::AssertionSuccess();
}

TEST_P(MonitorsX11, DrawingWindowFromStopToStop)
{
    DrawFromStopToStop(Stops(), GetParam());
}

TEST_P(MonitorsX11, PressRepaintsWhatChangedBeforeAndAfterAMove)
{
    PressCostBeforeAndAfterAMove(GetParam());
}

TEST_P(MonitorsX11, PanelOnTheSecondMonitor)
{
    UseThePanelOnTheSecondMonitor(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, MonitorsX11,
                         testing::Values(ScalePair{"1 and 2", 1, 2}, ScalePair{"1 and 1.5", 1, 1.5}), RowName());

} // namespace
} // namespace curvillon::wayland
