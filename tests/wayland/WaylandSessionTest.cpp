// The real program in a Wayland session of its own (WestonSession): where it
// runs, X11 beside Wayland or Wayland alone, and what the user finds there.
// A new case is a TEST_F of Session; CTest learns the cases from this
// program.

// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include "FakeInput.h"
#include "Patience.h"
#include "ProcessProbes.h"
#include "ProgramProcess.h"
#include "WestonSession.h"
#include "WindowSearch.h"
#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace curvillon::wayland {
namespace {

// For anything to happen, weston and XWayland starting included, on a
// loaded machine.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr const char* kDeadDisplay = ":9999";
constexpr const char* kToplevel = "xdg_toplevel";

using Positions = std::map<std::string, ScreenPlace>;

std::string Describe(const Positions& positions)
{
    std::string text;
    for (const auto& [title, place] : positions)
        text += (text.empty() ? "" : ", ") + ("'" + title + "' at " + e2e::Describe(place));
    return "{" + text + "}";
}

// Both of the program's windows among weston's views, with the role asked
// for, and the views of that role, topmost first.
struct BothWindows {
    std::vector<View> views;
    std::size_t panel = 0;
    std::size_t drawing = 0;
};

std::optional<BothWindows> FindBothWindows(const std::vector<View>& all, const std::string& role)
{
    BothWindows found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found.views),
                 [&role](const View& view) { return view.role == role && view.box; });
    const auto titled = [&found](const char* title) -> std::optional<std::size_t> {
        const auto count =
            std::ranges::count_if(found.views, [title](const View& view) { return view.title == title; });
        if (count != 1)
            return std::nullopt;
        return static_cast<std::size_t>(std::ranges::find(found.views, title, &View::title) - found.views.begin());
    };
    const std::optional<std::size_t> panel = titled(kPanelTitle);
    const std::optional<std::size_t> drawing = titled(kDrawingTitle);
    if (!panel || !drawing)
        return std::nullopt;
    found.panel = *panel;
    found.drawing = *drawing;
    return found;
}

// The program's windows on an X display, by title, mapped or not.
std::vector<Window> ProgramWindows(const e2e::XConnection& x)
{
    std::vector<Window> windows = e2e::WindowsTitled(x, kPanelTitle);
    const std::vector<Window> drawing = e2e::WindowsTitled(x, kDrawingTitle);
    windows.insert(windows.end(), drawing.begin(), drawing.end());
    return windows;
}

// Where the program's windows on an X display asked to be put, once both
// have a window there that asked.
std::optional<Positions> RequestedPositions(const e2e::XConnection& x)
{
    Positions found;
    for (const char* title : {kPanelTitle, kDrawingTitle})
        for (const Window window : e2e::WindowsTitled(x, title))
            if (const std::optional<ScreenPlace> place = e2e::RequestedPosition(x, window))
                found.emplace(title, *place);
    return found.size() == 2 ? std::optional(found) : std::nullopt;
}

// An X server listens on the display (its socket in /tmp/.X11-unix, or the
// abstract one of the same name).
bool DisplayAlive(const std::string& display)
{
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    if (std::filesystem::exists(socket))
        return true;
    std::ifstream sockets("/proc/net/unix");
    for (std::string line; std::getline(sockets, line);)
        if (line.ends_with(" @" + socket))
            return true;
    return false;
}

// The middle of the close button Qt draws in the panel's title bar: 18
// pixels square, 8 from the frame's right edge, centred in the bar.
ScreenPlace CloseButton(const View& panel)
{
    const int titleBar = panel.opaque ? panel.opaque->y1 - panel.box->y1 : 30;
    return {panel.box->x2 - 18, panel.box->y1 + titleBar / 2};
}

class Session : public testing::Test {
protected:
    // Starts a weston of its own and the program in it, told of an X
    // display (weston's XWayland where it has one, else `display`, if any)
    // and of a Qt platform, if any.
    testing::AssertionResult StartSession(const WestonOptions& options, const std::string& display = {},
                                          const std::string& platform = {})
    {
        weston_ = std::make_unique<WestonSession>(options, kPatience);
        if (!weston_->Failure().empty())
            return testing::AssertionFailure() << weston_->Failure();
        e2e::ProgramProcess::Options program;
        const std::string x11 = options.xwayland ? weston_->X11Display() : display;
        if (!x11.empty())
            program.environment.emplace_back("DISPLAY", x11);
        if (!platform.empty())
            program.environment.emplace_back("QT_QPA_PLATFORM", platform);
        program_ = weston_->Start(CURVILLON_PROGRAM, program);
        if (!program_->Started())
            return testing::AssertionFailure() << "the program (" CURVILLON_PROGRAM ") did not start";
        return testing::AssertionSuccess();
    }

    void TearDown() override
    {
        if (!program_)
            return;
        program_->Stop();
        std::cout << "the program printed: " << std::quoted(program_->Output()) << '\n';
    }

    // Why the session cannot go on: weston or the program has ended.
    [[nodiscard]] std::string Trouble()
    {
        if (std::string ended = weston_->Ended(); !ended.empty())
            return ended;
        if (!program_->Running())
            return "the program ended with " + e2e::Describe(*program_->WaitForEnd(std::chrono::milliseconds(0))) +
                   "; it printed:\n" + program_->Output();
        return {};
    }

    // Both windows as Wayland toplevels, painted, the panel uncovered, the
    // program up; the panel's view.
    [[nodiscard]] e2e::Waited<View> WaylandWindows()
    {
        const e2e::Waited<BothWindows> both = e2e::WaitFor(
            "both windows on Wayland", kPatience,
            [this]() -> std::optional<BothWindows> {
                const std::optional<std::vector<View>> views = weston_->Views(true);
                return views ? FindBothWindows(*views, kToplevel) : std::nullopt;
            },
            [this] { return Trouble(); });
        if (!both.value)
            return {std::nullopt, both.why};
        const BothWindows& found = *both.value;
        std::cout << "on Wayland, topmost first: " << Describe(found.views) << '\n';
        // Topmost first: the drawing window may lie over the panel only
        // where they do not meet.
        if (found.drawing < found.panel && found.views[found.drawing].box->Overlaps(*found.views[found.panel].box))
            return {std::nullopt, "the drawing window lies over the panel: " + Describe(found.views)};
        if (std::string trouble = Trouble(); !trouble.empty())
            return {std::nullopt, trouble};
        return {found.views[found.panel], {}};
    }

    std::unique_ptr<WestonSession> weston_;
    std::unique_ptr<e2e::ProgramProcess> program_;
};

// X11 beside Wayland: the program runs on X11, where it asks for its
// windows' positions.
TEST_F(Session, xwayland)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options));
    const e2e::XConnection x(weston_->X11Display());
    ASSERT_TRUE(x.Opened()) << "cannot open XWayland's display " << weston_->X11Display();

    const e2e::Waited<Positions> found = e2e::WaitFor(
        "both windows on X11 with their positions", kPatience, [&x] { return RequestedPositions(x); },
        [this] { return Trouble(); });
    ASSERT_TRUE(found.value) << found.why;
    std::cout << "on X11, positions asked for: " << Describe(*found.value) << '\n';
    const Positions wanted{{kPanelTitle, panel::kRequestedPosition}, {kDrawingTitle, drawing::kRequestedPosition}};
    EXPECT_TRUE(*found.value == wanted) << "asked for " << Describe(*found.value) << ", not " << Describe(wanted);

    const std::optional<std::vector<View>> views = weston_->Views(false);
    ASSERT_TRUE(views) << "weston-debug did not answer";
    EXPECT_FALSE(FindBothWindows(*views, kToplevel)) << "the windows are Wayland toplevels too: " << Describe(*views);
    EXPECT_EQ(Trouble(), "");
}

// Wayland alone: both windows appear, the panel uncovered, and a click on
// the panel's close button ends the program with 0, having printed nothing.
// Weston runs on its X11 backend inside the display in DISPLAY, for input.
TEST_F(Session, wayland_only)
{
    const e2e::XConnection x;
    ASSERT_TRUE(x.Opened()) << "weston needs an X display to take input from (scripts/lib/with-xvfb)";
    e2e::FakeInput input(x.Get());
    ASSERT_TRUE(input.Available()) << "the X display lacks the XTest extension";
    WestonOptions options;
    options.backend = WestonOptions::Backend::X11;
    // The pointer comes in from outside weston's window every time. Weston's
    // X11 backend takes the pointer's place from the X server only when the
    // pointer enters its window and follows motion from there by the
    // difference to the last place it knew; should it miss that entry (its
    // window mapped under a pointer already there), its pointer stays in the
    // desktop's corner, and every click would go there. Its window sits at
    // the display's top left, so the display's far corner is outside.
    const ScreenPlace outside{DisplayWidth(x.Get(), DefaultScreen(x.Get())) - 1,
                              DisplayHeight(x.Get(), DefaultScreen(x.Get())) - 1};
    ASSERT_TRUE(outside.x >= options.width || outside.y >= options.height)
        << "the X display is no larger than weston's output (scripts/lib/with-xvfb --screen)";
    ASSERT_TRUE(StartSession(options));

    const e2e::Waited<View> panel = WaylandWindows();
    ASSERT_TRUE(panel.value) << panel.why;
    const ScreenPlace close = CloseButton(*panel.value);

    // Should a click go astray, the next one comes two seconds later: once
    // the panel is closed, a click there lands on the drawing window or the
    // desktop, and neither ends the program.
    const auto clickAndWait = [&]() -> std::optional<e2e::ProcessEnd> {
        if (program_->Running()) {
            input.MoveOnScreen(outside.x, outside.y);
            input.Sync();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            input.MoveOnScreen(close.x, close.y);
            input.Sync();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            input.Click(1);
            input.Sync();
        }
        return program_->WaitForEnd(std::chrono::seconds(2));
    };
    const e2e::Waited<e2e::ProcessEnd> end =
        e2e::WaitFor("the program ends after a click on the panel's close button at " + e2e::Describe(close), kPatience,
                     clickAndWait, [this] { return weston_->Ended(); });
    ASSERT_TRUE(end.value) << end.why << "\nweston shows:\n"
                           << weston_->SceneGraph().value_or("(no answer)") << "\nthe program's threads:\n"
                           << ThreadStacks(program_->Pid(), weston_->Folder());
    EXPECT_TRUE(end.value->Succeeded()) << "the program ended with " << e2e::Describe(*end.value);
    EXPECT_EQ(program_->Output(), "") << "the program printed warnings on Wayland";
}

// DISPLAY names an X server that is not there: Wayland, and up.
TEST_F(Session, dead_display)
{
    if (DisplayAlive(kDeadDisplay))
        GTEST_SKIP() << "display " << kDeadDisplay << " is alive here";
    ASSERT_TRUE(StartSession({}, kDeadDisplay));
    const e2e::Waited<View> panel = WaylandWindows();
    EXPECT_TRUE(panel.value) << panel.why;
}

// QT_QPA_PLATFORM=wayland beside X11: Wayland, as the user chose.
TEST_F(Session, chosen_wayland)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options, {}, "wayland"));
    const e2e::Waited<View> panel = WaylandWindows();
    ASSERT_TRUE(panel.value) << panel.why;
    const e2e::XConnection x(weston_->X11Display());
    ASSERT_TRUE(x.Opened()) << "cannot open XWayland's display " << weston_->X11Display();
    EXPECT_EQ(ProgramWindows(x).size(), 0U) << "windows on X11 too";
}

// QT_QPA_PLATFORM=offscreen in a session with X11 and Wayland: offscreen.
TEST_F(Session, chosen_offscreen)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options, {}, "offscreen"));
    // Qt loads the one platform plugin it runs on.
    const e2e::Waited<std::set<std::string>> plugins = e2e::WaitFor(
        "a Qt platform plugin", kPatience,
        [this]() -> std::optional<std::set<std::string>> {
            std::set<std::string> loaded = QtPlatformPlugins(program_->Pid());
            return loaded.empty() ? std::nullopt : std::optional(loaded);
        },
        [this] { return Trouble(); });
    ASSERT_TRUE(plugins.value) << plugins.why;
    EXPECT_EQ(*plugins.value, std::set<std::string>{"offscreen"});
    EXPECT_EQ(Trouble(), "");
}

} // namespace
} // namespace curvillon::wayland
