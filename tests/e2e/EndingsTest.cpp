// Ways to end the program, each from a fresh start: every one must end it
// with exit code 0 and without a hang. Those that can first check that the
// program drew the points it was given.

#include "ProgramTest.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/RowName.h"

#include <X11/keysym.h>

#include <functional>

namespace curvillon::e2e {
namespace {

using namespace steps;

class Ending;

struct EndingRow {
    const char* name;
    std::function<void(Ending&)> endProgram;
};

class Ending : public ProgramTest, public testing::WithParamInterface<EndingRow> {
public:
    // The first `count` points of the chain, shown on the surface.
    void DrawChain(std::size_t count)
    {
        Do(ClicksAt(FirstOf(kChain, count)));
        ASSERT_TRUE(SurfaceShows(FirstOf(kChain, count)));
    }

    void ExitAfter(std::size_t points)
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(points));
        ClickControl(panel::kExit);
    }

    void ExitDoubleClicked() { Do(ClicksAt(Points{{60, 300}}) + Steps{OnPanel(panel::kExit), Click(1), Click(1)}); }

    // Presses go on where the drawing window was (it may be gone by then).
    void ExitThenPresses()
    {
        const std::optional<ScreenRect> place = GeometryOf(x_, windows_.drawing);
        ASSERT_TRUE(place);
        Do(ClicksAt(Points{{60, 300}}) + Steps{OnPanel(panel::kExit), Click(1), OnScreen(place->x + 111, place->y + 91),
                                               Click(1), OnScreen(place->x + 221, place->y + 121), Click(3),
                                               OnScreen(place->x + 261, place->y + 261), Click(2)});
    }

    void ClearThenExit()
    {
        Do(ClicksAt(Points{{60, 300}, {110, 90}}) +
           Steps{OnPanel(panel::kClear), Click(1), OnPanel(panel::kExit), Click(1)});
    }

    void ClosePanelAfter(std::size_t points)
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(points));
        ASSERT_TRUE(AskToClose({windows_.panel}));
    }

    void ClosePanelTwiceAfter(std::size_t points)
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(points));
        ASSERT_TRUE(AskToClose({windows_.panel, windows_.panel}));
    }

    void CloseDrawingAndPanelAfter(std::size_t points)
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(points));
        ASSERT_TRUE(AskToClose({windows_.drawing, windows_.panel}));
    }

    void CloseDrawingTwiceThenExit()
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(3));
        ASSERT_TRUE(AskToClose({windows_.drawing, windows_.drawing}));
        ASSERT_TRUE(BecomesUnviewable(x_, windows_.drawing));
        ASSERT_TRUE(StillRunning());
        ClickControl(panel::kExit);
    }

    // Exit is pressed by its place on the screen: the panel may be gone by then.
    void ClosePanelAndExitAtOnce()
    {
        const std::optional<ScreenRect> place = GeometryOf(x_, windows_.panel);
        ASSERT_TRUE(place);
        ASSERT_TRUE(AskToClose({windows_.panel}));
        Do({OnScreen(place->x + panel::kExit.x, place->y + panel::kExit.y), Click(1)});
    }

    // The close requests come while the dialog is up; after it the program
    // must still be there and drawing.
    void ClosePanelDuringDialog()
    {
        ASSERT_NO_FATAL_FAILURE(DrawChain(2));
        Window dialog = None;
        ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
        input_.Chord({XK_Escape});
        input_.Sync();
        ASSERT_TRUE(BecomesUnviewable(x_, dialog));
        Do(ClicksAt(Points{kChain[2], kChain[3]}));
        ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 4)));
        ASSERT_TRUE(StillRunning());
        ASSERT_TRUE(AskToClose({windows_.panel}));
    }

    // The scattered burst and Exit in the same breath.
    void ExitRightAfterABurst() { Do(hostile::BurstThenExit()); }

    void ExitDraggedOffAndBackOn() { Do(hostile::kExitDraggedOffAndBackOn); }

    // A chain set from the keyboard and Exit in the same breath.
    void ExitRightAfterKeys() { Do(hostile::KeysThenExit()); }
};

TEST_P(Ending, EndsWithExitCode0)
{
    GetParam().endProgram(*this);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(EndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, Ending,
    testing::Values(EndingRow{"exit_after_1", [](Ending& ending) { ending.ExitAfter(1); }},
                    EndingRow{"exit_after_2", [](Ending& ending) { ending.ExitAfter(2); }},
                    EndingRow{"exit_after_3", [](Ending& ending) { ending.ExitAfter(3); }},
                    EndingRow{"exit_after_4", [](Ending& ending) { ending.ExitAfter(4); }},
                    EndingRow{"exit_after_6", [](Ending& ending) { ending.ExitAfter(6); }},
                    EndingRow{"exit_double_clicked", [](Ending& ending) { ending.ExitDoubleClicked(); }},
                    EndingRow{"exit_then_presses", [](Ending& ending) { ending.ExitThenPresses(); }},
                    EndingRow{"clear_then_exit", [](Ending& ending) { ending.ClearThenExit(); }},
                    EndingRow{"panel_while_drawing_shown", [](Ending& ending) { ending.ClosePanelAfter(3); }},
                    EndingRow{"panel_twice", [](Ending& ending) { ending.ClosePanelTwiceAfter(1); }},
                    EndingRow{"drawing_and_panel_at_once", [](Ending& ending) { ending.CloseDrawingAndPanelAfter(2); }},
                    EndingRow{"drawing_twice_then_exit", [](Ending& ending) { ending.CloseDrawingTwiceThenExit(); }},
                    EndingRow{"panel_and_exit_at_once", [](Ending& ending) { ending.ClosePanelAndExitAtOnce(); }},
                    EndingRow{"panel_during_dialog", [](Ending& ending) { ending.ClosePanelDuringDialog(); }},
                    EndingRow{"exit_right_after_500_presses", [](Ending& ending) { ending.ExitRightAfterABurst(); }},
                    EndingRow{"exit_right_after_keys", [](Ending& ending) { ending.ExitRightAfterKeys(); }},
                    EndingRow{"exit_dragged_off_and_back_on",
                              [](Ending& ending) { ending.ExitDraggedOffAndBackOn(); }}),
    RowName());

} // namespace
} // namespace curvillon::e2e
