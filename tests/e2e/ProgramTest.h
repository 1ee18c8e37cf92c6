#pragma once

// The fixture of the end-to-end tests: the real program, started afresh for
// each test on the display the test runs on (scripts/with-xvfb gives each
// its own), seen and driven through the X server only.

// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include "ExpectedDrawing.h"
#include "FakeInput.h"
#include "Gestures.h"
#include "ProgramProcess.h"
#include "ScratchFolder.h"
#include "XScreen.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace curvillon::e2e {

// The program under test, as given on the command line (--program=PATH), and
// what runs it if it is built for another machine (--program-runner=COMMAND).
void SetProgramPath(std::string path);
[[nodiscard]] const std::string& ProgramPath();
void SetProgramRunner(std::vector<std::string> runner);
[[nodiscard]] const std::vector<std::string>& ProgramRunner();

// The curve color the program starts with, shown in the swatch.
inline constexpr Rgb kStartupCurveColor{0, 0, 200};

// Six points: a segment, its continuation, and the crosses.
inline const Points kChain{{60, 300}, {110, 90}, {220, 120}, {260, 260}, {330, 420}, {450, 380}};

// Three presses far from any test's own: whatever a test did to the chain,
// one point more or less changes which of these the last segment is built
// from.
inline const Points kTail{{420, 40}, {470, 250}, {380, 470}};

[[nodiscard]] ExpectedDrawing DrawingOf(const Points& points);
[[nodiscard]] Points Joined(Points first, const Points& then);
[[nodiscard]] Points FirstOf(const Points& points, std::size_t count);

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program, waits for both its windows and for their start-up
    // state: a white surface and the start-up curve color in the swatch.
    void StartProgram(const std::vector<std::string>& arguments = {});

    void Do(const Gestures& gestures) { Perform(input_, windows_, gestures); }
    void ClickControl(ClientPoint control) { Do({OnPanel(control), Click(1)}); }

    [[nodiscard]] testing::AssertionResult SurfaceShows(const ExpectedDrawing& expected) const;
    [[nodiscard]] testing::AssertionResult SurfaceShows(const Points& points) const;
    [[nodiscard]] testing::AssertionResult SwatchShows(Rgb color) const;
    // No modifier, no lock, no pointer button is held.
    [[nodiscard]] testing::AssertionResult NothingHeld() const;
    [[nodiscard]] testing::AssertionResult AskToClose(std::initializer_list<Window> windows) const;

    // The program ends, within the patience, with exit code 0.
    [[nodiscard]] testing::AssertionResult EndsWithExitCode0();
    [[nodiscard]] testing::AssertionResult StillRunning() { return KeepsRunningFor(std::chrono::milliseconds(0)); }
    // The program is running, and keeps running for `time` at least.
    [[nodiscard]] testing::AssertionResult KeepsRunningFor(std::chrono::milliseconds time);

    // Presses Curve Color and waits for the modal color dialog to show with
    // the keyboard focus (there is no window manager: Qt gives it the focus
    // itself).
    [[nodiscard]] testing::AssertionResult OpenColorDialog(Window& dialog);
    // Opens the color dialog and, while it is up, presses on the part of the
    // surface it leaves uncovered and asks both windows to close: the dialog
    // is modal, so none of it may have any effect, and the keyboard focus
    // must stay on the dialog.
    [[nodiscard]] testing::AssertionResult OpenColorDialogUnderFire(Window& dialog);
    // Picks the color by typing it into the dialog's HTML field, and
    // confirms it.
    void TypeColorAndConfirm(const std::string& html);

    XConnection x_;
    FakeInput input_{x_.Get()};
    ProgramWindows windows_;

private:
    [[nodiscard]] testing::AssertionResult WaitForWindow(const char* title, Window& window);

    ScratchFolder scratch_;
    std::unique_ptr<ProgramProcess> program_;
};

} // namespace curvillon::e2e
