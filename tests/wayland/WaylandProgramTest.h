#pragma once

// The fixture of the tests that run the real program in a Wayland session of
// its own (WestonSession), and what they share: finding its two windows
// among weston's views, and clicking where weston shows something.

// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include "FakeInput.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "WestonSession.h"
#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace curvillon::wayland {

// For anything to happen in a session, weston and XWayland starting
// included.
[[nodiscard]] inline std::chrono::seconds SessionPatience()
{
    return e2e::Patience(e2e::kWaylandSessionFactor);
}
inline constexpr const char* kToplevel = "xdg_toplevel";

// Both of the program's windows among weston's views, with the role asked
// for, and the views of that role, topmost first.
struct BothWindows {
    std::vector<View> views;
    std::size_t panel = 0;
    std::size_t drawing = 0;

    [[nodiscard]] const View& Panel() const { return views[panel]; }
    [[nodiscard]] const View& Drawing() const { return views[drawing]; }
};

[[nodiscard]] std::optional<BothWindows> FindBothWindows(const std::vector<View>& all, const std::string& role);

// The middle of the close button Qt draws in a window's title bar: 18 pixels
// square, 8 from the frame's right edge, centred in the bar.
[[nodiscard]] ScreenPlace CloseButton(const View& window);

// A point of a window's inside (client coordinates, as the program lays it
// out) where weston shows it: Qt's frame is drawn around the inside, which
// is the window's opaque part.
[[nodiscard]] std::optional<ScreenPlace> OnScreen(const View& window, ClientPoint point);

// Starts the program under test (--program=PATH) in `weston`'s session.
[[nodiscard]] testing::AssertionResult StartProgramIn(WestonSession& weston,
                                                      const e2e::ProgramProcess::Options& options,
                                                      std::unique_ptr<e2e::ProgramProcess>& program);

// Clicks at `place` on weston's X11 backend, its window at the X display's
// top left. The pointer comes in from `outside` weston's window every time:
// weston takes the pointer's place from the X server only when it enters its
// window and follows motion from there by the difference to the last place
// it knew; should it miss that entry (its window mapped under a pointer
// already there), its pointer stays in the desktop's corner.
class WestonPointer {
public:
    // Fails (Failure()) unless the X display in DISPLAY, with XTest, lies
    // beyond weston's output of `options` on some side.
    explicit WestonPointer(const WestonOptions& options);

    [[nodiscard]] const std::string& Failure() const { return failure_; }
    void Click(ScreenPlace place, unsigned button = 1);
    // Presses the left button at `from`, moves to `to` in steps and lets go.
    void Drag(ScreenPlace from, ScreenPlace to);
    // Clicks at each place in turn, as fast as the X server takes them,
    // having come in once, at the first.
    void ClickEach(const std::vector<ScreenPlace>& places, unsigned button = 1);
    // Brings the pointer in from outside weston's window to `place`, and
    // clicks nothing.
    void MoveTo(ScreenPlace place);

private:
    void ComeInAt(ScreenPlace place);

    e2e::XConnection x_;
    std::unique_ptr<e2e::FakeInput> input_;
    ScreenPlace outside_;
    std::string failure_;
};

class WaylandProgramTest : public testing::Test {
protected:
    // Starts a weston of its own and the program in it, told of an X
    // display (weston's XWayland where it has one, else `display`, if any)
    // and of a Qt platform, if any.
    testing::AssertionResult StartSession(const WestonOptions& options, const std::string& display = {},
                                          const std::string& platform = {});
    // Starts the program (again) in the running weston, as StartSession did.
    testing::AssertionResult StartProgram();
    // The file, in weston's folder, that takes what the program prints on
    // standard error apart from the rest; empty: the one log.
    [[nodiscard]] virtual std::string ProgramErrorLog() const { return {}; }

    void TearDown() override;

    // Why the session cannot go on: weston or the program has ended.
    [[nodiscard]] std::string Trouble();

    // Both windows as Wayland toplevels, painted, the panel uncovered, the
    // program up.
    [[nodiscard]] e2e::Waited<BothWindows> WaylandWindows();

    std::unique_ptr<WestonSession> weston_;
    std::unique_ptr<e2e::ProgramProcess> program_;

private:
    e2e::ProgramProcess::Options programOptions_;
};

} // namespace curvillon::wayland
