/*
 * Runs the real program for one test and gives the test its steps and checks. SetUp refuses to go
 * on without a display, XTest and a program path, then StartProgram launches the program and fills
 * windows_, which the later steps and checks rely on. Input goes out through Do or input_, and the
 * outcome is read back from the screen or from how the process ended. Checks return an
 * AssertionResult, so a caller can pass the first failure on with its reason. The settings at the
 * top are shared by the whole test process, not kept per test.
 */
#include "ProgramTest.h"

#include "ScreenWaits.h"
#include "WindowFrame.h"
#include "WindowSearch.h"
#include "support/CrosshairKeys.h"
#include "support/CrosshairShape.h"
#include "support/ProgramLayout.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace curvillon::e2e {

namespace {

// A static inside a function is built on the first call, so the setters below work however early
// they are called. The two stores after this one are kept the same way.
std::string& DisplayScaleStore()
{
    static std::string scale;
    return scale;
}

std::vector<unsigned>& WithheldButtonsStore()
{
    static std::vector<unsigned> buttons;
    return buttons;
}

SettingsStore& SettingsStoreStore()
{
    static SettingsStore store = SettingsStore::XdgConfig;
    return store;
}

} // namespace

void SetDisplayScale(std::string scale)
{
    DisplayScaleStore() = std::move(scale);
}

const std::string& DisplayScale()
{
    return DisplayScaleStore();
}

void SetWithheldButtons(std::vector<unsigned> buttons)
{
    WithheldButtonsStore() = std::move(buttons);
}

bool IsWithheld(unsigned button)
{
    return std::ranges::find(WithheldButtonsStore(), button) != WithheldButtonsStore().end();
}

void SetSettingsStore(SettingsStore store)
{
    SettingsStoreStore() = store;
}

SettingsStore TheSettingsStore()
{
    return SettingsStoreStore();
}

// True only if there is at least one press and all presses use withheld buttons. A list without
// presses gives false, and so does one withheld click followed by a click with an ordinary button.
// Releases and moves are passed over.
bool PressesOnlyWithheldButtons(const steps::Steps& steps)
{
    bool presses = false;
    for (const steps::Step& step : steps) {
        if (step.kind != steps::Step::Kind::Down && step.kind != steps::Step::Kind::Click)
            continue;
        if (!IsWithheld(step.button))
            return false;
        presses = true;
    }
    return presses;
}

void ProgramTest::SetUp()
{
    ASSERT_NE(x_.Get(), nullptr) << "no X display; run the tests under scripts/lib/with-xvfb";
    ASSERT_TRUE(input_.Available()) << "the X server lacks the XTest extension";
    ASSERT_FALSE(ProgramPath().empty()) << "no program given (--program=PATH)";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
}

void ProgramTest::TearDown()
{
    // program_ is still null if SetUp stopped before the launch, and then there is no output to
    // print.
    if (HasFailure() && program_) {
        std::cerr << "--- program output ---\n" << program_->Output() << "--- end of program output ---\n";
        if (const std::string errors = program_->ErrorOutput(); !errors.empty())
            std::cerr << "--- its standard error ---\n" << errors << "--- end of its standard error ---\n";
    }
}

void ProgramTest::StartProgram(const std::vector<std::string>& arguments)
{
    ASSERT_FALSE(scratch_.Path().empty()) << "no scratch folder";
    // The old program is ended before the new one is made. Assigning the new one directly would
    // start it while the old one still ran, and the search by title below could then find a window
    // of the old program. Tests that start the program repeatedly depend on this.
    program_.reset();
    ProgramProcess::Options options{arguments, ProgramEnvironment(), ProgramRunner()};
    options.errorLog = ProgramErrorLog();
    program_ = std::make_unique<ProgramProcess>(ProgramPath(), options, scratch_.Path());
    ASSERT_TRUE(program_->Started()) << "could not start " << ProgramPath();
    // Both waits write into windows_, so these must succeed before any check that reads the
    // windows.
    ASSERT_TRUE(WaitForWindow(kPanelTitle, windows_.panel));
    ASSERT_TRUE(WaitForWindow(kDrawingTitle, windows_.drawing));
    ASSERT_TRUE(WindowsFitTheScreen());
    // Once both show their start-up state the program is in its event loop.
    ASSERT_TRUE(ShowsStartUpState());
}

testing::AssertionResult ProgramTest::ShowsStartUpState() const
{
    if (testing::AssertionResult white = SurfaceShows(ReferenceDrawing()); !white)
        return white;
    return SwatchShows(kStartupCurveColor);
}

testing::AssertionResult ProgramTest::WindowsFitTheScreen() const
{
    const std::optional<XWindowAttributes> screen = x_.Attributes(DefaultRootWindow(x_.Get()));
    if (!screen)
        return testing::AssertionFailure() << "the screen cannot be read";
    for (const Window window : {windows_.panel, windows_.drawing}) {
        const std::optional<ScreenRect> place = GeometryOf(x_, window);
        if (!place)
            return testing::AssertionFailure() << "window 0x" << std::hex << window << " cannot be read";
        // A window may touch the right or bottom edge but not pass it: on a screen 1280 wide, x
        // 780 with width 500 fits and x 781 does not. The pointer cannot leave the screen, so
        // places beyond it could not be pressed.
        if (place->x < 0 || place->y < 0 || place->x + place->width > screen->width ||
            place->y + place->height > screen->height)
            return testing::AssertionFailure() << "window " << Describe(*place) << " reaches past the " << screen->width
                                               << "x" << screen->height << " screen";
    }
    return testing::AssertionSuccess();
}

// `window` is written only on success; after a failure it keeps its old value.
testing::AssertionResult ProgramTest::WaitForWindow(const char* title, Window& window)
{
    std::string why;
    const std::optional<Window> found = WaitForWindowTitled(
        x_, title, Patience(), [this] { return program_->Running(); }, why);
    if (!found) {
        // Asked again after the wait has failed, so that the report tells a program that ended
        // from one that runs without showing the window.
        const bool ended = !program_->Running();
        return testing::AssertionFailure() << why << (ended ? " (the program has ended)" : "");
    }
    window = *found;
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramTest::SurfaceShows(const ReferenceDrawing& expected) const
{
    // The namespace has to be named, as the member of the same name hides the free function.
    // AskToClose below needs it for the same reason.
    return e2e::SurfaceShows(x_, windows_.drawing, expected);
}

testing::AssertionResult ProgramTest::SurfaceShows(const steps::Points& points) const
{
    return SurfaceShows(ReferenceDrawingOf(points));
}

testing::AssertionResult ProgramTest::SwatchShows(Rgb color) const
{
    return RectShows(x_, windows_.panel, panel::kSwatch, color);
}

testing::AssertionResult ProgramTest::NothingHeld() const
{
    return HeldStateIs(x_, 0);
}

testing::AssertionResult ProgramTest::AskToClose(std::initializer_list<Window> windows) const
{
    return e2e::AskToClose(x_, windows);
}

// Fails in two ways: the program is still running at the limit, or it ended with another code or
// by a signal, since Succeeded needs a normal exit as well as code 0.
testing::AssertionResult ProgramTest::EndsWithExitCode0Within(std::chrono::milliseconds limit)
{
    const std::optional<ProcessEnd> end = program_->WaitForEnd(limit);
    if (!end)
        return testing::AssertionFailure() << "the program is still running " << limit.count() << " ms later";
    if (!end->Succeeded())
        return testing::AssertionFailure() << "the program ended with " << Describe(*end) << ", expected exit code 0";
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramTest::ClosingThePanelEndsWithExitCode0()
{
    if (testing::AssertionResult asked = AskToClose({windows_.panel}); !asked)
        return asked;
    return EndsWithExitCode0();
}

// Here running out of time is the success, so a passing call takes the whole of `time`.
testing::AssertionResult ProgramTest::KeepsRunningFor(std::chrono::milliseconds time)
{
    const std::optional<ProcessEnd> end = program_->WaitForEnd(time);
    if (end)
        return testing::AssertionFailure() << "the program ended on its own, with " << Describe(*end);
    return testing::AssertionSuccess();
}

testing::AssertionResult ProgramTest::OpenColorDialog(Window& dialog)
{
    Do({steps::OnPanel(panel::kCurveColor), steps::Click(1)});
    return WaitForColorDialog(dialog);
}

// Finding the window is not enough: keys go to whatever has the focus, so anything typed before
// the dialog has it could land in another window.
testing::AssertionResult ProgramTest::WaitForColorDialog(Window& dialog)
{
    if (testing::AssertionResult shown = WaitForWindow(kColorDialogTitle, dialog); !shown)
        return shown;
    return FocusIsOn(x_, dialog);
}

// Leaves the dialog open and focused on success, and the caller has to dismiss it. The steps build
// on each other: open, check that the presses will miss the dialog, send them with the keys, ask
// both main windows to close, then wait until the program has caught up.
testing::AssertionResult ProgramTest::OpenColorDialogUnderFire(Window& dialog)
{
    if (testing::AssertionResult opened = OpenColorDialog(dialog); !opened)
        return opened;
    // Checked against the dialog's real place each time.
    const std::optional<ScreenRect> dialogPlace = GeometryOf(x_, dialog);
    const std::optional<ScreenRect> drawingPlace = GeometryOf(x_, windows_.drawing);
    if (!dialogPlace || !drawingPlace)
        return testing::AssertionFailure() << "the color dialog or the drawing window is gone";
    steps::Steps presses;
    for (const hostile::PressWith& press : hostile::kUnderTheDialog) {
        const TScreenPoint at = press.at;
        // Both places are screen positions, so the surface point is moved by the drawing window's
        // corner and the surface's offset in it. With that window at x 600, surface x 100 is
        // tested at 700 + kSurfaceOffset.
        if (dialogPlace->Contains(drawingPlace->x + drawing::kSurfaceOffset + at.x,
                                  drawingPlace->y + drawing::kSurfaceOffset + at.y))
            return testing::AssertionFailure()
                   << "the color dialog covers surface pixel (" << at.x << ", " << at.y << ")";
        // Only collected here and sent after the loop, so a covered point fails the call before a
        // single press has gone out.
        presses.insert(presses.end(), {steps::OnSurface(at), steps::Click(press.button)});
    }
    // And the drawing keys, which go to the dialog, never to the surface.
    Do(presses + hostile::KeysUnderTheDialog());
    if (testing::AssertionResult asked = AskToClose({windows_.panel, windows_.drawing}); !asked)
        return asked;
    // A press on a window the dialog blocks has Qt activate that window, and
    // then the dialog again: the focus is where it stays only once the
    // program has handled every press.
    if (testing::AssertionResult caughtUp = CaughtUp(x_, dialog); !caughtUp)
        return caughtUp;
    return FocusIsOn(x_, dialog);
}

void ProgramTest::TypeColorAndConfirm(const std::string& html)
{
    TypeColor(html);
    input_.Chord({XK_Return});
    input_.Sync();
}

// Types the color but does not confirm it, so the dialog stays open.
void ProgramTest::TypeColor(const std::string& html)
{
    // Alt+H is the shortcut of the HTML field in Qt's color dialog. Ctrl+A then selects what the
    // field holds, so that the typed text replaces it instead of being added to it.
    input_.Chord({XK_Alt_L, XK_h});
    input_.Chord({XK_Control_L, XK_a});
    input_.Type(html);
    input_.Sync();
}

void ProgramTest::Do(const steps::Steps& steps)
{
    // The focus check is an EXPECT, so a wrong focus is recorded as a failure while the remaining
    // steps are still played.
    Perform(input_, windows_, hand_, steps, [this](Window window) { EXPECT_TRUE(FocusIsOn(x_, window)); });
}

testing::AssertionResult ProgramTest::SwitchTo(Window window)
{
    const WindowFrame frame = TheWindowFrame();
    if (frame.top > 0) {
        // Wine manages its windows itself and takes no focus it did not give:
        // a press on the middle of the title bar it draws (its corners hold
        // the window menu and the buttons) stands in for the switch.
        const std::optional<ScreenRect> place = GeometryOf(x_, window);
        if (!place)
            return testing::AssertionFailure() << "the window to switch to cannot be read";
        // The place counts from the window's own corner, so a negative y lies above it, in the
        // title bar. For a width of 300, a side of 4 and a top of 30 the press lands at (146,
        // -15).
        input_.MoveOver(window, place->width / 2 - frame.side, -frame.top / 2);
        input_.Click(1);
        input_.Sync();
    } else {
        // Without a drawn frame the focus is set directly. XSync has the server handle both
        // requests before the focus is checked.
        XRaiseWindow(x_.Get(), window);
        XSetInputFocus(x_.Get(), window, RevertToParent, CurrentTime);
        XSync(x_.Get(), False);
    }
    return FocusIsOn(x_, window);
}

// Without a crosshair this compares the surface with the drawing alone.
testing::AssertionResult ProgramTest::SurfaceShowsWithCrosshair(const ReferenceDrawing& expected,
                                                                std::optional<TScreenPoint> crosshair) const
{
    const ClientRect surface{drawing::kSurfaceOffset, drawing::kSurfaceOffset, drawing::kSurfaceSide,
                             drawing::kSurfaceSide};
    return RectMatches(x_, windows_.drawing, surface, [&](int px, int py) {
        // CrosshairPixel gives a color only where the crosshair covers the pixel; elsewhere the
        // expected drawing shows through.
        const std::optional<Rgb> over = crosshair ? CrosshairPixel(*crosshair, px, py) : std::nullopt;
        return over ? *over : expected.PixelAt(px, py);
    });
}

// Plays one session in a fixed order, with `expected` kept in step by hand: what is keyed into the
// program is also pressed into it. Focus and crosshair carry over from one part to the next, so a
// step added or dropped shifts the Tab counts and the starting points after it.
void ProgramTest::DrawChangeTheColorClearAndExitByKeys()
{
    using namespace steps;
    // The same color as the "#10a050" typed below: 0x10 is 16, 0xa0 is 160 and 0x50 is 80. The two
    // must be changed together.
    constexpr Rgb kGreen{16, 160, 80};
    // The panel's buttons in the order Tab takes them.
    const Steps tab{Key(XK_Tab)};

    ReferenceDrawing expected;
    for (const TScreenPoint at : FirstOf(kChain, 4))
        expected.Press(at.x, at.y);
    Do(FocusDrawingWindow() + KeyedPointsAt(FirstOf(kChain, 4)));
    ASSERT_TRUE(SurfaceShowsWithCrosshair(expected, kChain[3]));

    // The panel's focus starts on Clear, its first button.
    ASSERT_TRUE(SwitchTo(windows_.panel));
    // The first Tab goes from Clear to Exit, the second to Curve Color, and Space presses it.
    Do(tab + tab + Steps{Key(keys::kSpace)});
    Window dialog = None;
    ASSERT_TRUE(WaitForColorDialog(dialog));
    TypeColorAndConfirm("#10a050");
    // The main windows stay blocked while the dialog is up, so the switch to the drawing window
    // has to wait until it is gone.
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));

    // The new color shows in the next curve.
    ASSERT_TRUE(SwitchTo(windows_.drawing));
    // The crosshair was left on kChain[3], so the key moves are counted from there and not from
    // its starting place.
    Do(KeyedPointsAt({kChain[4], kChain[5]}, kChain[3]));
    // Set after the first four presses and before the next two, the order in which the program got
    // them; set any earlier, the reference would draw its first curve in green too.
    expected.SetCurveColor(kGreen);
    expected.Press(kChain[4].x, kChain[4].y);
    expected.Press(kChain[5].x, kChain[5].y);
    ASSERT_TRUE(SurfaceShowsWithCrosshair(expected, kChain[5]));

    // From Curve Color, Tab comes round to Clear, then to Exit.
    ASSERT_TRUE(SwitchTo(windows_.panel));
    Do(tab + Steps{Key(keys::kSpace)});
    // Clear takes away the drawing but not the crosshair, so an empty reference is expected with
    // the crosshair still on the last point.
    ASSERT_TRUE(SurfaceShowsWithCrosshair(ReferenceDrawing(), kChain[5]));
    Do(tab + Steps{Key(keys::kSpace)});
    EXPECT_TRUE(EndsWithExitCode0());
}

} // namespace curvillon::e2e
