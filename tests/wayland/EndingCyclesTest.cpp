// The program started, drawn on and ended again and again in one weston,
// with busy loops loading the machine beside it: every cycle must end with
// exit code 0 within 5 s of its last ending click, whichever way the user
// ends it. CTest runs it as wayland.ending_cycles (label endings); see
// support/EndingCycles.h for the number of cycles.
//
// Weston places each new window where it likes and raises a window on a
// click, so the two windows may overlap and either may lie on top: a click
// meant for a window first raises it, by its title bar, where another
// covers the place.

// The fixture first: GoogleTest before Xlib, whose macros would break it.
#include "WaylandProgramTest.h"

#include "ProcessProbes.h"

#include "support/BusyLoops.h"
#include "support/EndingCycles.h"
#include "support/TestPoints.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace curvillon::wayland {
namespace {

constexpr auto kEndingLimit = std::chrono::seconds(5);
// A click may go astray (weston's X11 backend misses the pointer's entry
// now and then); a click that left its window shown is given again.
constexpr int kClickTries = 3;
constexpr std::size_t kPointsPerCycle = 4;

bool Contains(const Box& box, ScreenPlace place)
{
    return box.x1 <= place.x && place.x < box.x2 && box.y1 <= place.y && place.y < box.y2;
}

const View* Titled(const std::vector<View>& views, const char* title)
{
    const auto found = std::ranges::find(views, std::string(title), &View::title);
    return found == views.end() ? nullptr : &*found;
}

// `place` of the window titled `title` is what weston shows there: no view
// above it (views are topmost first) covers it.
bool ShownAt(const std::vector<View>& views, const char* title, ScreenPlace place)
{
    for (const View& view : views) {
        if (view.title == title)
            return view.box && Contains(*view.box, place);
        if (view.box && Contains(*view.box, place))
            return false;
    }
    return false;
}

// Places on a window's title bar, left of Qt's buttons, where a click
// raises the window and does nothing else.
std::vector<ScreenPlace> RaiseSpots(const View& window)
{
    std::vector<ScreenPlace> spots;
    if (!window.box || !window.opaque)
        return spots;
    const int middle = (window.box->y1 + window.opaque->y1) / 2;
    for (int x = window.box->x1 + 8; x < window.box->x2 - 80; x += 12)
        spots.push_back({x, middle});
    return spots;
}

class EndingCycles : public WaylandProgramTest {
protected:
    // Weston's top-level windows, painted.
    [[nodiscard]] e2e::Waited<std::vector<View>> Shown()
    {
        return e2e::WaitFor(
            "weston's windows, painted", SessionPatience(), [this] { return weston_->Views(true); },
            [this] { return weston_->Ended(); });
    }

    // Clicks at the place `where` gives in the window titled `title`,
    // raising the window first if another covers that place.
    template <typename Where>
    testing::AssertionResult ClickShown(const char* title, Where where)
    {
        e2e::Waited<std::vector<View>> views = Shown();
        if (!views.value)
            return testing::AssertionFailure() << views.why;
        const View* window = Titled(*views.value, title);
        if (window == nullptr)
            return testing::AssertionFailure() << "no window '" << title << "': " << Describe(*views.value);
        const std::optional<ScreenPlace> place = where(*window);
        if (!place)
            return testing::AssertionFailure() << "no place to click in " << Describe(*window);
        if (!ShownAt(*views.value, title, *place)) {
            const std::vector<ScreenPlace> spots = RaiseSpots(*window);
            const auto spot = std::ranges::find_if(
                spots, [&](ScreenPlace candidate) { return ShownAt(*views.value, title, candidate); });
            if (spot == spots.end())
                return testing::AssertionFailure() << "'" << title << "' is buried: " << Describe(*views.value);
            pointer_->Click(*spot);
            const e2e::Waited<bool> raised = e2e::WaitFor(
                std::string("'") + title + "' raised", SessionPatience(),
                [&]() -> std::optional<bool> {
                    const std::optional<std::vector<View>> now = weston_->Views(true);
                    return now && ShownAt(*now, title, *place) ? std::optional(true) : std::nullopt;
                },
                [this] { return Trouble(); });
            if (!raised.value)
                return testing::AssertionFailure() << raised.why;
        }
        pointer_->Click(*place);
        lastClick_ = std::chrono::steady_clock::now();
        return testing::AssertionSuccess();
    }

    // Drawing raises the drawing window (a click does); should it then
    // cover the panel's whole title bar, the panel could not be raised
    // again. Such a drawing window is dragged by its title bar to the
    // panel's side, where there is room for it.
    testing::AssertionResult KeepThePanelRaisable(const BothWindows& windows)
    {
        const View& panel = windows.Panel();
        const View& drawing = windows.Drawing();
        if (!Buries(*drawing.box, panel))
            return testing::AssertionSuccess();
        const int width = drawing.box->x2 - drawing.box->x1;
        const int left = panel.box->x2 + 8 + width <= outputWidth_ ? panel.box->x2 + 8 : panel.box->x1 - 8 - width;
        const std::vector<ScreenPlace> spots = RaiseSpots(drawing);
        const auto spot = std::ranges::find_if(
            spots, [&](ScreenPlace candidate) { return ShownAt(windows.views, kDrawingTitle, candidate); });
        if (spot == spots.end())
            return testing::AssertionFailure()
                   << "the drawing window's title bar is covered: " << Describe(windows.views);
        pointer_->Drag(*spot, {spot->x + left - drawing.box->x1, spot->y});
        const e2e::Waited<bool> moved = e2e::WaitFor(
            "the drawing window dragged off the panel", SessionPatience(),
            [&]() -> std::optional<bool> {
                const std::optional<std::vector<View>> now = weston_->Views(true);
                const View* drawn = now ? Titled(*now, kDrawingTitle) : nullptr;
                return drawn != nullptr && drawn->box && !Buries(*drawn->box, panel) ? std::optional(true)
                                                                                     : std::nullopt;
            },
            [this] { return Trouble(); });
        if (!moved.value)
            return testing::AssertionFailure() << moved.why;
        return testing::AssertionSuccess();
    }

    // A window with this box on top would cover every raise spot of `panel`.
    static bool Buries(const Box& box, const View& panel)
    {
        return std::ranges::all_of(RaiseSpots(panel), [&](ScreenPlace spot) { return Contains(box, spot); });
    }

    // Surface points of the chain that the panel does not cover, as many as
    // a cycle draws.
    [[nodiscard]] static std::vector<TScreenPoint> PointsToDraw(const BothWindows& windows)
    {
        std::vector<TScreenPoint> points;
        for (const TScreenPoint& point : kChain) {
            const std::optional<ScreenPlace> place = SurfacePlace(windows.Drawing(), point);
            if (place && !Contains(*windows.Panel().box, *place) && points.size() < kPointsPerCycle)
                points.push_back(point);
        }
        return points;
    }

    static std::optional<ScreenPlace> SurfacePlace(const View& drawing, TScreenPoint point)
    {
        return OnScreen(drawing, {point.x + drawing::kSurfaceOffset, point.y + drawing::kSurfaceOffset});
    }

    // Clicks at the place `where` gives in the window titled `title` until
    // the window has gone from the screen; false if it stays.
    template <typename Where>
    testing::AssertionResult ClickUntilGone(const char* title, Where where)
    {
        for (int tries = 0; tries < kClickTries; ++tries) {
            if (testing::AssertionResult clicked = ClickShown(title, where); !clicked)
                return clicked;
            const e2e::Waited<bool> gone = e2e::WaitFor(
                std::string("'") + title + "' gone", kEndingLimit,
                [&]() -> std::optional<bool> {
                    const std::optional<std::vector<View>> now = weston_->Views(false);
                    return now && Titled(*now, title) == nullptr ? std::optional(true) : std::nullopt;
                },
                [] { return std::string(); });
            if (gone.value)
                return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "'" << title << "' is still shown after " << kClickTries << " clicks";
    }

    testing::AssertionResult Close(const char* title)
    {
        return ClickUntilGone(title, [](const View& window) { return std::optional(CloseButton(window)); });
    }

    // Takes the last ending step the way asked: the program is then to end.
    testing::AssertionResult End(endings::Way way)
    {
        switch (way) {
        case endings::Way::Exit:
            return ClickUntilGone(kPanelTitle, [](const View& panel) { return OnScreen(panel, panel::kExit); });
        case endings::Way::ClosePanel:
            return Close(kPanelTitle);
        case endings::Way::CloseDrawingThenPanel:
            if (testing::AssertionResult closed = Close(kDrawingTitle); !closed)
                return closed;
            if (std::string trouble = Trouble(); !trouble.empty())
                return testing::AssertionFailure() << "after the drawing window was closed: " << trouble;
            return Close(kPanelTitle);
        }
        return testing::AssertionFailure() << "no such way";
    }

    std::optional<WestonPointer> pointer_;
    int outputWidth_ = 0;
    std::chrono::steady_clock::time_point lastClick_;
};

TEST_F(EndingCycles, StartDrawEnd)
{
    const int cycles = endings::CyclesToRun();
    ASSERT_GT(cycles, 0) << "CURVILLON_ENDING_CYCLES holds no number of cycles";
    WestonOptions options;
    options.backend = WestonOptions::Backend::X11;
    options.width = 1600;
    options.height = 1200;
    outputWidth_ = options.width;
    pointer_.emplace(options);
    ASSERT_EQ(pointer_->Failure(), "");
    ASSERT_TRUE(StartSession(options));

    const BusyLoops load(2);
    endings::EndingTimes times;
    int moved = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle + 1) + " of " + std::to_string(cycles));
        if (cycle > 0) {
            ASSERT_TRUE(StartProgram());
        }
        e2e::Waited<BothWindows> windows = WaylandWindows();
        ASSERT_TRUE(windows.value) << windows.why;
        if (Buries(*windows.value->Drawing().box, windows.value->Panel())) {
            ASSERT_TRUE(KeepThePanelRaisable(*windows.value));
            ++moved;
            windows = WaylandWindows();
            ASSERT_TRUE(windows.value) << windows.why;
        }
        const std::vector<TScreenPoint> points = PointsToDraw(*windows.value);
        ASSERT_FALSE(points.empty()) << "every point lies under the panel: " << Describe(windows.value->views);
        for (const TScreenPoint& point : points)
            ASSERT_TRUE(ClickShown(kDrawingTitle, [&](const View& drawing) { return SurfacePlace(drawing, point); }));
        ASSERT_EQ(Trouble(), "") << "after " << points.size() << " points";

        const endings::Way way = endings::WayOfCycle(cycle);
        SCOPED_TRACE(std::string("ended by ") + endings::Describe(way));
        if (testing::AssertionResult ended = End(way); !ended) {
            // A program that hangs on its way out can leave its windows on
            // the screen, its last requests never sent: tell that from lost
            // clicks.
            const std::optional<e2e::ProcessEnd> end = program_->WaitForEnd(std::chrono::milliseconds(0));
            FAIL() << ended.message() << "\n"
                   << (end ? "the program has ended: " + e2e::Describe(*end)
                           : "the program is still running; its threads:\n" +
                                 ThreadStacks(program_->Pid(), weston_->Folder()));
        }
        const auto sinceLastClick = [this] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastClick_);
        };
        const std::optional<e2e::ProcessEnd> end =
            program_->WaitForEnd(std::max(std::chrono::milliseconds(0), kEndingLimit - sinceLastClick()));
        ASSERT_TRUE(end) << "the program is still running " << kEndingLimit.count()
                         << " s after the click that closed its windows; weston shows:\n"
                         << weston_->SceneGraph().value_or("(no answer)") << "\nthe program's threads:\n"
                         << ThreadStacks(program_->Pid(), weston_->Folder());
        ASSERT_TRUE(end->Succeeded()) << "the program ended with " << e2e::Describe(*end);
        times.Add(way, sinceLastClick());
        ASSERT_EQ(program_->Output(), "") << "the program printed warnings";
    }
    times.Report(std::cout, "Wayland");
    std::cout << "cycles whose drawing window was dragged off the panel first: " << moved << '\n';
}

} // namespace
} // namespace curvillon::wayland
