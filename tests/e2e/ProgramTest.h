#pragma once

// The fixture of the end-to-end tests: the real program, started afresh for
// each test on the display the test runs on (scripts/lib/with-xvfb gives each
// its own), seen and driven through the X server only.
//
// A suite or instantiation named "Hostile..." is a hostile-input test: CTest
// labels it hostile and gives it 120 s instead of 60 (CMakeLists.txt). Its
// rows belong in tests/support/HostileRows.h, which the widget suite plays
// too.

// GoogleTest and the core before Xlib, whose macros (None, Bool, ...) would
// break them.
#include <gtest/gtest.h>

#include "support/HostileRows.h"
#include "support/ReferenceDrawing.h"
#include "support/TestPoints.h"

#include "FakeInput.h"
#include "Gestures.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "ProgramUnderTest.h"
#include "ScratchFolder.h"
#include "XScreen.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace curvillon::e2e {

// The display scale the scaled tests run the program at (--scale=RATIO), as
// QT_SCALE_FACTOR takes it; empty if none was given.
void SetDisplayScale(std::string scale);
[[nodiscard]] const std::string& DisplayScale();
// The pointer buttons the system keeps from programs (--withheld-buttons=
// B,B...): a press of one reaches no program, so it is no point. Windows
// knows five mouse buttons, and Wine passes on X's 1 to 3, 8 and 9 as those,
// and 4 to 7 as the wheel's; none on X11.
void SetWithheldButtons(std::vector<unsigned> buttons);
[[nodiscard]] bool IsWithheld(unsigned button);
// Whether the steps press buttons and every one of them is withheld.
[[nodiscard]] bool PressesOnlyWithheldButtons(const steps::Steps& steps);
// Where the program keeps its settings, and Qt's that all Qt programs share
// (--settings=wine-registry): by default in the XDG config folder
// (XDG_CONFIG_HOME), as a Linux program does; a Windows program under Wine
// in the registry of its Wine prefix, which its runner, scripts/lib/wine-run,
// fills from a file before the run and copies out after it
// (CURVILLON_WINE_REGISTRY_IMPORT, CURVILLON_WINE_REGISTRY_KEEP).
enum class SettingsStore {
    XdgConfig,
    WineRegistry
};
void SetSettingsStore(SettingsStore store);
[[nodiscard]] SettingsStore TheSettingsStore();

class ProgramTest : public testing::Test {
protected:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // On the display in DISPLAY, or on the one named (a fixture's own).
    ProgramTest() = default;
    explicit ProgramTest(const std::string& displayName) : x_(displayName) {}

    void SetUp() override;
    void TearDown() override;

    // Starts the program, waits for both its windows, checks that they lie
    // wholly on the screen and waits for their start-up state
    // (ShowsStartUpState).
    void StartProgram(const std::vector<std::string>& arguments = {});

    // Set on top of this process's environment for the program: a fixture
    // that runs it otherwise (at another display scale, say) says so here.
    [[nodiscard]] virtual Environment ProgramEnvironment() const { return {}; }
    // The file, in the test's scratch folder, that takes what the program
    // prints on standard error apart from the rest; empty: the one log.
    [[nodiscard]] virtual std::string ProgramErrorLog() const { return {}; }
    // The program's windows show their start-up state: by default a white
    // surface and the start-up curve color in the swatch, one device pixel
    // to a logical one.
    [[nodiscard]] virtual testing::AssertionResult ShowsStartUpState() const;

    void Do(const steps::Steps& steps);
    void ClickControl(ClientPoint control) { Do({steps::OnPanel(control), steps::Click(1)}); }

    [[nodiscard]] testing::AssertionResult SurfaceShows(const ReferenceDrawing& expected) const;
    // What the core draws for these presses, all in the start-up curve color.
    [[nodiscard]] testing::AssertionResult SurfaceShows(const steps::Points& points) const;
    [[nodiscard]] testing::AssertionResult SwatchShows(Rgb color) const;
    // No modifier, no lock, no pointer button is held.
    [[nodiscard]] testing::AssertionResult NothingHeld() const;
    [[nodiscard]] testing::AssertionResult AskToClose(std::initializer_list<Window> windows) const;

    // The program ends, within the patience, with exit code 0.
    [[nodiscard]] testing::AssertionResult EndsWithExitCode0() { return EndsWithExitCode0Within(Patience()); }
    [[nodiscard]] testing::AssertionResult EndsWithExitCode0Within(std::chrono::milliseconds limit);
    // Asks the control panel to close, as its title bar's close button does,
    // and the program ends with exit code 0.
    [[nodiscard]] testing::AssertionResult ClosingThePanelEndsWithExitCode0();
    [[nodiscard]] testing::AssertionResult StillRunning() { return KeepsRunningFor(std::chrono::milliseconds(0)); }
    // The program is running, and keeps running for `time` at least.
    [[nodiscard]] testing::AssertionResult KeepsRunningFor(std::chrono::milliseconds time);
    // The program, once started.
    [[nodiscard]] ProgramProcess& Program() { return *program_; }

    // Presses Curve Color and waits for the modal color dialog to show with
    // the keyboard focus (there is no window manager: Qt gives it the focus
    // itself).
    [[nodiscard]] testing::AssertionResult OpenColorDialog(Window& dialog);
    // Waits for the color dialog to show with the keyboard focus.
    [[nodiscard]] testing::AssertionResult WaitForColorDialog(Window& dialog);
    // Opens the color dialog and, while it is up, presses on the part of the
    // surface it leaves uncovered (hostile::kUnderTheDialog), types the
    // drawing keys (hostile::KeysUnderTheDialog) and asks both
    // windows to close: the dialog is modal, so none of it may have any
    // effect, and the keyboard focus must stay on the dialog.
    [[nodiscard]] testing::AssertionResult OpenColorDialogUnderFire(Window& dialog);
    // Picks the color by typing it into the dialog's HTML field, and
    // confirms it.
    void TypeColorAndConfirm(const std::string& html);
    // Picks the color by typing it into the dialog's HTML field.
    void TypeColor(const std::string& html);

    // Gives the window the keyboard focus and raises it, as a window manager
    // does when the user switches to it (Alt+Tab); there is none here. Under
    // Wine, a press on the window's title bar.
    [[nodiscard]] testing::AssertionResult SwitchTo(Window window);
    // The surface shows `expected` and, where given, the keyboard's
    // crosshair over it. One device pixel to a logical one unless a fixture
    // says otherwise.
    [[nodiscard]] virtual testing::AssertionResult
    SurfaceShowsWithCrosshair(const ReferenceDrawing& expected, std::optional<TScreenPoint> crosshair) const;
    // From the keyboard alone: a chain set with keys, its color changed in
    // the dialog reached with Tab, more points in the new color, Clear and
    // Exit, each checked on the screen; the program ends with exit code 0.
    void DrawChangeTheColorClearAndExitByKeys();

    XConnection x_;
    FakeInput input_{x_.Get()};
    ProgramWindows windows_;
    HandState hand_;

private:
    [[nodiscard]] testing::AssertionResult WaitForWindow(const char* title, Window& window);
    // Both windows lie wholly on the screen, so that every pixel of them can
    // be pressed and read back.
    [[nodiscard]] testing::AssertionResult WindowsFitTheScreen() const;

    ScratchFolder scratch_;
    std::unique_ptr<ProgramProcess> program_;
};

} // namespace curvillon::e2e
