// The program on Wayland with two monitors of different scales: weston's two
// outputs at scales 1 and 2 (weston's scales are whole). The drawing window
// is dragged by its title bar from stop to stop of a table, with a chain
// drawn on the way, as on X11 (TwoMonitorsX11Test.cpp): at each stop the
// monitor whose scale Qt gives the window shows the surface's part on it,
// bit for bit, as the core draws it enlarged at that scale, and a press on
// any device pixel there lands on the surface pixel that device pixel shows.
// The device pixels are read from weston's windows on the X display it runs
// in (TwoMonitors.h), one to one with its outputs' own; the scale Qt gives
// the window, from weston's protocol log (BufferScales), as at whole scales
// weston shows a surface of one scale on an output of another pixel for
// pixel the same as the program would draw it there.
//
// Qt on Wayland gives a window the scale of the first output it entered
// among those it is on: across the edge between the monitors it keeps the
// scale of the one it came from, wherever its centre is; on the other, the
// compositor scales what it drew, which is no longer the program's picture
// pixel for pixel, and is not looked at.

// The fixture first: GoogleTest before Xlib, whose macros would break it.
#include "TwoMonitors.h"

#include "support/HandSteps.h"
#include "support/RowName.h"
#include "support/TestPoints.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace curvillon::wayland {
namespace {

// Each output holds the drawing window and the panel, in logical pixels.
constexpr int kOutputWidth = 800;
constexpr int kOutputHeight = 700;
// Qt's title bar: from the frame's left edge to its buttons at the right.
constexpr int kTitleBarInset = 8;
constexpr int kTitleBarButtons = 80;

// Across the edge, the presses fall on the part of the surface on the
// monitor the window came from. The far corners are pressed too: there Qt's
// own window frame on Wayland would lose presses next to its edge
// (ui/platform/RoomAtFrameEdge.h).
const std::vector<Stop>& Stops()
{
    static const std::vector<Stop> stops{
        {"where it opens, on the first monitor", Where::Opened, 0, steps::FirstOf(kChain, 4)},
        {"across the edge from the first monitor, its centre on the second",
         Where::AcrossCentreOnSecond,
         0,
         {{150, 320}}},
        {"wholly on the second monitor", Where::WhollyOnSecond, 1, {kChain[4], kChain[5], {0, 499}}, true},
        {"across the edge from the second monitor, its centre on the first",
         Where::AcrossCentreOnFirst,
         1,
         {kTail[0], kTail[1]}},
        {"back where it opened", Where::BackOnFirst, 0, {kTail[2], {499, 0}}, true},
    };
    return stops;
}

const View* Titled(const std::vector<View>& views, const char* title)
{
    const auto found = std::ranges::find_if(
        views, [title](const View& view) { return view.role == kToplevel && view.title == title && view.box; });
    return found == views.end() ? nullptr : &*found;
}

class MonitorsWayland : public TwoMonitorsTest, public testing::WithParamInterface<ScalePair> {
protected:
    void SetUp() override
    {
        WestonOptions options;
        options.width = kOutputWidth;
        options.height = kOutputHeight;
        options.config = TwoOutputsConfig(static_cast<int>(GetParam().first), static_cast<int>(GetParam().second));
        ASSERT_TRUE(StartTwoMonitors(options));
        bufferScales_.emplace(*weston_);
        // Before the program starts, or its windows' scales may go unlogged.
        ASSERT_TRUE(bufferScales_->Started(SessionPatience()));
        // Qt takes a window whose frame weston answers more than 100 ms late
        // for one weston has hidden, and repaints it whole once the answer
        // comes. On a busy machine weston answers that late at scale 2, and
        // a press would be charged with that repaint. Weston hides neither
        // window here, so the wait is off (0).
        ASSERT_TRUE(StartProgramWith({{"QT_QPA_PLATFORM", "wayland"}, {"QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0"}}));
        const e2e::Waited<BothWindows> windows = WaylandWindows();
        ASSERT_TRUE(windows.value) << windows.why;
        windows_ = *windows.value;
    }

    // Weston may have put the panel over the drawing window: a click on
    // the drawing window's title bar raises it.
    testing::AssertionResult RaiseDrawingWindow(const BothWindows& windows)
    {
        if (windows.drawing < windows.panel || !windows.Drawing().box->Overlaps(*windows.Panel().box))
            return testing::AssertionSuccess();
        const std::optional<std::pair<Box, TitleBar>> drawing = WindowPlace(kDrawingTitle);
        if (!drawing)
            return testing::AssertionFailure() << WindowsState();
        const TitleBar& bar = drawing->second;
        const Box& panel = *windows.Panel().box;
        const int x = panel.x1 - bar.left > bar.right - panel.x2 ? bar.left : bar.right;
        pointer_->Click(MonitorOf({x, bar.y, x + 1, bar.y + 1}).Under(x, bar.y));
        const e2e::Waited<bool> raised = e2e::WaitFor(
            "the drawing window raised", SessionPatience(),
            [this]() -> std::optional<bool> {
                const std::optional<std::vector<View>> views = weston_->Views(true);
                const std::optional<BothWindows> both = views ? FindBothWindows(*views, kToplevel) : std::nullopt;
                return both && both->drawing < both->panel ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        if (!raised.value)
            return testing::AssertionFailure() << raised.why;
        return testing::AssertionSuccess();
    }

    std::optional<std::pair<Box, TitleBar>> WindowPlace(const char* title) override
    {
        const std::optional<std::vector<View>> views = weston_->Views(false);
        const View* window = views ? Titled(*views, title) : nullptr;
        if (window == nullptr || !window->opaque)
            return std::nullopt;
        const Box& box = *window->box;
        return std::pair(*window->opaque, TitleBar{(box.y1 + window->opaque->y1) / 2, box.x1 + kTitleBarInset,
                                                   box.x2 - kTitleBarButtons});
    }

    // The monitor of scale `ratio` the window's client area lies on, and the
    // device pixel of that monitor where the client area's corner is.
    std::optional<std::pair<const Monitor*, ScreenPlace>> OnMonitorOf(const char* title, double ratio)
    {
        const std::optional<std::pair<Box, TitleBar>> window = WindowPlace(title);
        if (!window)
            return std::nullopt;
        const Box& client = window->first;
        for (const Monitor& monitor : Monitors())
            if (monitor.scale == ratio && client.x1 < monitor.area.x2 && monitor.area.x1 < client.x2)
                return std::pair(&monitor, ScreenPlace{(client.x1 - monitor.area.x1) * monitor.scale,
                                                       (client.y1 - monitor.area.y1) * monitor.scale});
        return std::nullopt;
    }

    // Qt has given the window that scale, and it lies on a monitor of it.
    std::optional<SurfaceLook> LookAt(const char* title, double ratio, ClientRect device) override
    {
        if (bufferScales_->Of(title) != std::optional(static_cast<int>(ratio)))
            return std::nullopt;
        const auto on = OnMonitorOf(title, ratio);
        if (!on)
            return std::nullopt;
        const auto& [monitor, corner] = *on;
        const int left = std::max(device.x, -corner.x);
        const int right =
            std::min(device.x + device.width, (monitor->area.x2 - monitor->area.x1) * monitor->scale - corner.x);
        const int top = std::max(device.y, -corner.y);
        const int bottom =
            std::min(device.y + device.height, (monitor->area.y2 - monitor->area.y1) * monitor->scale - corner.y);
        if (left >= right || top >= bottom)
            return std::nullopt;
        return SurfaceLook{monitor->window, corner, {left, top, right - left, bottom - top}};
    }

    const e2e::XConnection& LookDisplay() const override { return *outer_; }

    std::optional<ScreenPlace> PressPlace(const char* title, double ratio, TScreenPoint device) override
    {
        const auto on = OnMonitorOf(title, ratio);
        if (!on)
            return std::nullopt;
        const auto& [monitor, corner] = *on;
        const ScreenPlace pixel{corner.x + device.x, corner.y + device.y};
        if (pixel.x < 0 || pixel.y < 0 || pixel.x >= (monitor->area.x2 - monitor->area.x1) * monitor->scale ||
            pixel.y >= (monitor->area.y2 - monitor->area.y1) * monitor->scale)
            return std::nullopt;
        return monitor->Pixel(pixel.x, pixel.y);
    }

    void BeforeLook(const char* title) override
    {
        if (const std::optional<std::pair<Box, TitleBar>> window = WindowPlace(title))
            ParkPointerOff(window->first);
    }

    std::string WindowsState() override
    {
        const std::optional<std::vector<View>> views = weston_->Views(false);
        std::string state = "weston shows " + (views ? Describe(*views) : std::string("nothing (no answer)"));
        for (const char* title : {kDrawingTitle, kPanelTitle}) {
            const std::optional<int> scale = bufferScales_->Of(title);
            state += std::string("; '") + title + "''s buffer scale is " +
                     (scale ? std::to_string(*scale) : std::string("unknown"));
        }
        return state;
    }

    // What the program tells weston to repaint of its buffer
    // (damage_buffer, in weston's protocol log), less the window's frame,
    // must lie within the change's device pixels. Where weston changes the
    // window's state during the press (a configure: seen on a busy machine
    // as the window became active only then), Qt repaints the window whole,
    // which is no press's cost: that press is not counted, and a point 20
    // pixels on is pressed instead.
    testing::AssertionResult PressRepaintsOnlyWhatChanged(double ratio, TScreenPoint pixel) override
    {
        constexpr int kPresses = 3;
        for (int press = 0; press < kPresses; ++press, pixel.x += 20) {
            bufferScales_->ForgetDamage(kDrawingTitle);
            const e2e::Waited<PressChange> change = PressAndSeeTheChange(ratio, pixel);
            if (!change.value)
                return testing::AssertionFailure() << change.why;
            // Shown, so committed.
            if (testing::AssertionResult shown = SurfaceShowsAt(ratio); !shown)
                return shown;
            if (bufferScales_->ConfiguredSinceForgot(kDrawingTitle)) {
                std::cout << "weston changed the drawing window's state during the press at "
                          << testing::PrintToString(pixel) << ": pressed again\n";
                continue;
            }
            return DamageWithin(ratio, change.value->box);
        }
        return testing::AssertionFailure() << "weston changed the drawing window's state during each of " << kPresses
                                           << " presses; " << WindowsState();
    }

    testing::AssertionResult DamageWithin(double ratio, const Box& box)
    {
        const std::optional<std::vector<View>> views = weston_->Views(false);
        const View* drawing = views ? Titled(*views, kDrawingTitle) : nullptr;
        if (drawing == nullptr || !drawing->opaque)
            return testing::AssertionFailure() << WindowsState();
        const auto scale = static_cast<int>(ratio);
        const ScreenPlace frame{(drawing->opaque->x1 - drawing->box->x1) * scale,
                                (drawing->opaque->y1 - drawing->box->y1) * scale};
        const std::vector<Box> damage = bufferScales_->DamageCommitted(kDrawingTitle);
        if (damage.empty())
            return testing::AssertionFailure() << "the press repainted nothing; " << WindowsState();
        int area = 0;
        for (const Box& rect : damage) {
            const Box inClient{rect.x1 - frame.x, rect.y1 - frame.y, rect.x2 - frame.x, rect.y2 - frame.y};
            if (inClient.x1 < box.x1 - 1 || inClient.y1 < box.y1 - 1 || inClient.x2 > box.x2 + 1 ||
                inClient.y2 > box.y2 + 1)
                return testing::AssertionFailure()
                       << "the press repainted device pixels " << Describe(inClient)
                       << " of the client area, more than one device pixel beyond " << Describe(box)
                       << ", the device pixels that show what it changed, at scale " << ratio;
            area += (inClient.x2 - inClient.x1) * (inClient.y2 - inClient.y1);
        }
        std::cout << "at scale " << ratio << " the press repainted " << area << " device pixels, its change's box "
                  << (box.x2 - box.x1) * (box.y2 - box.y1) << '\n';
        return testing::AssertionSuccess();
    }

    std::optional<BufferScales> bufferScales_;
    BothWindows windows_; // as they opened
};

TEST_P(MonitorsWayland, DrawingWindowFromStopToStop)
{
    ASSERT_TRUE(RaiseDrawingWindow(windows_));
    DrawFromStopToStop(Stops(), GetParam());
}

TEST_P(MonitorsWayland, PressRepaintsWhatChangedBeforeAndAfterAMove)
{
    ASSERT_TRUE(RaiseDrawingWindow(windows_));
    PressCostBeforeAndAfterAMove(GetParam());
}

TEST_P(MonitorsWayland, PanelOnTheSecondMonitor)
{
    UseThePanelOnTheSecondMonitor(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, MonitorsWayland,
                         testing::Values(ScalePair{"1 and 2", 1, 2}, ScalePair{"2 and 1", 2, 1}), RowName());

} // namespace
} // namespace curvillon::wayland
