// A user's ordinary sessions with the real program: drawing, Clear, the
// color dialog, Exit, the windows closed, arguments given.

#include "ProgramTest.h"
#include "ScreenWaits.h"
#include "WindowFrame.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/RowName.h"

#include <X11/keysym.h>

#include <fstream>

namespace curvillon::e2e {
namespace {

using namespace steps;

// Presses and what the surface must show after them, from the start; then
// the control panel is closed and the program must end with exit code 0.
struct PressRow {
    const char* name;
    Steps steps;
    Points expected;
};

class Presses : public ProgramTest, public testing::WithParamInterface<PressRow> {};

TEST_P(Presses, SurfaceShowsWhatTheCoreDraws)
{
    Do(GetParam().steps);
    EXPECT_TRUE(SurfaceShows(GetParam().expected));
    EXPECT_TRUE(SwatchShows(kStartupCurveColor));
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, Presses,
    testing::Values(PressRow{"draw", ClicksAt(kChain), kChain},
                    // The border around the surface is not part of it; no two
                    // presses come close enough to make a double click.
                    PressRow{"edges",
                             Steps{OnDrawingWindow(0, 0), Click(1)} + ClicksAt(Points{{499, 0}, {0, 0}}) +
                                 Steps{OnDrawingWindow(501, 501), Click(1)} + ClicksAt(Points{{0, 499}, {499, 499}}),
                             {{499, 0}, {0, 0}, {0, 499}, {499, 499}}},
                    PressRow{"any_button",
                             ClicksAt(Points{{60, 300}}, 3) + ClicksAt(Points{{110, 90}}, 2) +
                                 ClicksAt(Points{{220, 120}}, 3) + ClicksAt(Points{{260, 260}}, 2),
                             FirstOf(kChain, 4)},
                    // Both presses of a double click add a point.
                    PressRow{"double_click",
                             ClicksAt(Points{{60, 300}}) + Steps{OnSurface(110, 90), Click(1), Click(1)} +
                                 ClicksAt(Points{{260, 260}}),
                             {{60, 300}, {110, 90}, {110, 90}, {260, 260}}}),
    RowName());

using Scenario = ProgramTest;

// A chain left unfinished before Clear must not carry on after it.
TEST_F(Scenario, Clear)
{
    Do(ClicksAt(FirstOf(kChain, 5)));
    ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 5)));
    ClickControl(panel::kClear);
    ASSERT_TRUE(SurfaceShows(Points{}));
    Do(ClicksAt(kFresh));
    EXPECT_TRUE(SurfaceShows(kFresh));
}

TEST_F(Scenario, ExitButton)
{
    Do(ClicksAt(FirstOf(kChain, 3)));
    ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 3)));
    ClickControl(panel::kExit);
    EXPECT_TRUE(EndsWithExitCode0());
}

// A cancelled dialog changes nothing; a confirmed color shows in the swatch
// and draws the next segment's curve, while crosses and polygons keep theirs.
TEST_F(Scenario, CurveColor)
{
    Window dialog = None;
    ASSERT_TRUE(OpenColorDialog(dialog));
    input_.Chord({XK_Escape});
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));

    ReferenceDrawing expected = ReferenceDrawingOf(FirstOf(kChain, 4));
    Do(ClicksAt(FirstOf(kChain, 4)));
    ASSERT_TRUE(SurfaceShows(expected));

    ASSERT_TRUE(OpenColorDialog(dialog));
    TypeColorAndConfirm("#10a050");
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows({16, 160, 80}));

    Do(ClicksAt(Points{{330, 420}, {450, 380}}));
    expected.SetCurveColor({16, 160, 80});
    expected.Press(330, 420);
    expected.Press(450, 380);
    EXPECT_TRUE(SurfaceShows(expected));
}

TEST_F(Scenario, CloseDrawingWindowFirst)
{
    Do(ClicksAt(FirstOf(kChain, 4)));
    ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 4)));
    ASSERT_TRUE(AskToClose({windows_.drawing}));
    ASSERT_TRUE(BecomesUnviewable(x_, windows_.drawing));
    ASSERT_TRUE(KeepsRunningFor(std::chrono::milliseconds(500)));
    ASSERT_EQ(ViewableWindowsTitled(x_, kPanelTitle).size(), 1U) << "the control panel went away";
    // Clear with the drawing window hidden must not bring it back or end anything.
    ClickControl(panel::kClear);
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

// The drawing window's one-pixel border, black in the program's own palette.
testing::AssertionResult BorderIsBlack(const XConnection& x, Window drawing)
{
    constexpr int kSide = drawing::kWindowSide;
    for (const ClientRect edge : {ClientRect{0, 0, kSide, 1}, ClientRect{0, kSide - 1, kSide, 1},
                                  ClientRect{0, 0, 1, kSide}, ClientRect{kSide - 1, 0, 1, kSide}})
        if (testing::AssertionResult shown = RectShows(x, drawing, edge, {0, 0, 0}); !shown)
            return shown;
    return testing::AssertionSuccess();
}

// Both windows open side by side where the program puts them, the panel at
// (6, 77) and the drawing window at (234, 77), at their sizes. Where the
// system frames the windows (Windows), that is where the frame's top and the
// client area's left edge lie: the client area is as far below it as the
// frame's top is high. Without a window manager on X11 there is no frame.
TEST_F(Scenario, WindowsOpenWhereTheyBelong)
{
    const std::optional<ScreenRect> panelPlace = GeometryOf(x_, windows_.panel);
    const std::optional<ScreenRect> drawingPlace = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(panelPlace && drawingPlace);
    const int frameTop = TheWindowFrame().top;
    const ScreenRect panelWanted{panel::kRequestedPosition.x, panel::kRequestedPosition.y + frameTop, panel::kWidth,
                                 panel::kHeight};
    const ScreenRect drawingWanted{drawing::kRequestedPosition.x, drawing::kRequestedPosition.y + frameTop,
                                   drawing::kWindowSide, drawing::kWindowSide};
    EXPECT_EQ(Describe(*panelPlace), Describe(panelWanted)) << "the control panel's client area";
    EXPECT_EQ(Describe(*drawingPlace), Describe(drawingWanted)) << "the drawing window's client area";
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

// Arguments change nothing, Qt's own options included: started with them,
// the program shows the windows it shows without, under the same titles
// (StartProgram finds them by those), where they were and as they looked.
TEST_F(Scenario, CommandLine)
{
    ASSERT_TRUE(BorderIsBlack(x_, windows_.drawing));
    const std::optional<ScreenRect> panelPlace = GeometryOf(x_, windows_.panel);
    const std::optional<ScreenRect> drawingPlace = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(panelPlace && drawingPlace);
    ASSERT_TRUE(ClosingThePanelEndsWithExitCode0());

    const ScratchFolder folder;
    const std::string styleSheet = (folder.Path() / "red.qss").string();
    std::ofstream(styleSheet) << "* { color: red; background: red; border: 3px solid red; }\n";
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({"-stylesheet", styleSheet, "-reverse", "-title", "X", "-qwindowtitle", "X", "-geometry",
                      "300x200+400+300", "-qwindowgeometry", "300x200+400+300", "-style", "windows", "-platform",
                      "offscreen", "-display", ":9999", "--", styleSheet}));
    EXPECT_TRUE(BorderIsBlack(x_, windows_.drawing));
    const std::optional<ScreenRect> panelPlaceAgain = GeometryOf(x_, windows_.panel);
    const std::optional<ScreenRect> drawingPlaceAgain = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(panelPlaceAgain && drawingPlaceAgain);
    EXPECT_EQ(Describe(*panelPlaceAgain), Describe(*panelPlace)) << "the control panel moved or changed its size";
    EXPECT_EQ(Describe(*drawingPlaceAgain), Describe(*drawingPlace)) << "the drawing window moved or changed its size";
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

} // namespace
} // namespace curvillon::e2e
