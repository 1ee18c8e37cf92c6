// The real program in a Wayland session of its own (WestonSession): where it
// runs, X11 beside Wayland or Wayland alone, and what the user finds there.
// A new case is a TEST_F of Session; CTest learns the cases from this
// program.

// The fixture first: GoogleTest before Xlib, whose macros (None, Bool, ...)
// would break it.
#include "WaylandProgramTest.h"

#include "ProcessProbes.h"
#include "WindowSearch.h"
#include "XScreen.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace curvillon::wayland {
namespace {

constexpr const char* kDeadDisplay = ":9999";

using Positions = std::map<std::string, ScreenPlace>;

std::string Describe(const Positions& positions)
{
    std::string text;
    for (const auto& [title, place] : positions)
        text += (text.empty() ? "" : ", ") + ("'" + title + "' at " + e2e::Describe(place));
    return "{" + text + "}";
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

using Session = WaylandProgramTest;

// X11 beside Wayland: the program runs on X11, where it asks for its
// windows' positions.
TEST_F(Session, XWayland)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options));
    const e2e::XConnection x(weston_->X11Display());
    ASSERT_TRUE(x.Opened()) << "cannot open XWayland's display " << weston_->X11Display();

    const e2e::Waited<Positions> found = e2e::WaitFor(
        "both windows on X11 with their positions", SessionPatience(), [&x] { return RequestedPositions(x); },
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
TEST_F(Session, WaylandOnly)
{
    WestonOptions options;
    options.backend = WestonOptions::Backend::X11;
    WestonPointer pointer(options);
    ASSERT_EQ(pointer.Failure(), "");
    ASSERT_TRUE(StartSession(options));

    const e2e::Waited<BothWindows> windows = WaylandWindows();
    ASSERT_TRUE(windows.value) << windows.why;
    std::cout << "on Wayland, topmost first: " << Describe(windows.value->views) << '\n';
    const ScreenPlace close = CloseButton(windows.value->Panel());

    // Should a click go astray, the next one comes two seconds later: once
    // the panel is closed, a click there lands on the drawing window or the
    // desktop, and neither ends the program.
    const auto clickAndWait = [&]() -> std::optional<e2e::ProcessEnd> {
        if (program_->Running())
            pointer.Click(close);
        return program_->WaitForEnd(std::chrono::seconds(2));
    };
    const e2e::Waited<e2e::ProcessEnd> end =
        e2e::WaitFor("the program ends after a click on the panel's close button at " + e2e::Describe(close),
                     SessionPatience(), clickAndWait, [this] { return weston_->Ended(); });
    ASSERT_TRUE(end.value) << end.why << "\nweston shows:\n"
                           << weston_->SceneGraph().value_or("(no answer)") << "\nthe program's threads:\n"
                           << ThreadStacks(program_->Pid(), weston_->Folder());
    EXPECT_TRUE(end.value->Succeeded()) << "the program ended with " << e2e::Describe(*end.value);
    EXPECT_EQ(program_->Output(), "") << "the program printed warnings on Wayland";
}

// DISPLAY names an X server that is not there: Wayland, and up.
TEST_F(Session, DeadDisplay)
{
    if (DisplayAlive(kDeadDisplay))
        GTEST_SKIP() << "display " << kDeadDisplay << " is alive here";
    ASSERT_TRUE(StartSession({}, kDeadDisplay));
    const e2e::Waited<BothWindows> windows = WaylandWindows();
    EXPECT_TRUE(windows.value) << windows.why;
}

// QT_QPA_PLATFORM=wayland beside X11: Wayland, as the user chose.
TEST_F(Session, ChosenWayland)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options, {}, "wayland"));
    const e2e::Waited<BothWindows> windows = WaylandWindows();
    ASSERT_TRUE(windows.value) << windows.why;
    const e2e::XConnection x(weston_->X11Display());
    ASSERT_TRUE(x.Opened()) << "cannot open XWayland's display " << weston_->X11Display();
    EXPECT_EQ(ProgramWindows(x).size(), 0U) << "windows on X11 too";
}

// QT_QPA_PLATFORM=offscreen in a session with X11 and Wayland: offscreen.
TEST_F(Session, ChosenOffscreen)
{
    WestonOptions options;
    options.xwayland = true;
    ASSERT_TRUE(StartSession(options, {}, "offscreen"));
    // Qt loads the one platform plugin it runs on.
    const e2e::Waited<std::set<std::string>> plugins = e2e::WaitFor(
        "a Qt platform plugin", SessionPatience(),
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
