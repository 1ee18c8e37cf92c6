// A press while another button is held goes, on X, to the window that took
// the first press (the pointer is grabbed). Only presses with the pointer
// over the surface, taken by the surface, are points.

#include "ProgramLayout.h"
#include "ProgramTest.h"

#include "support/CaseName.h"

namespace curvillon::e2e {
namespace {

struct HeldButtonRow {
    const char* name;
    Gestures gestures;
    Points expected; // before the tail
};

class HeldButton : public ProgramTest, public testing::WithParamInterface<HeldButtonRow> {};

TEST_P(HeldButton, OnlyTheSurfacesOwnPressesArePoints)
{
    Do(GetParam().gestures + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(GetParam().expected, kTail)));
    EXPECT_TRUE(NothingHeld());
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HeldButton,
    testing::Values(HeldButtonRow{"hold_1_on_the_surface_press_3_on_the_border",
                                  {OnSurface(100, 100), Down(1), OnDrawingWindow(0, 200), Click(3), Up(1)},
                                  {{100, 100}}},
                    HeldButtonRow{"hold_1_on_the_surface_press_3_over_the_control_panel",
                                  {OnSurface(100, 100), Down(1), OnPanel(panel::kEmptySpot), Click(3), Up(1)},
                                  {{100, 100}}},
                    HeldButtonRow{"hold_1_on_the_surface_press_3_off_both_windows",
                                  {OnSurface(100, 100), Down(1), OnScreen(900, 700), Click(3), Up(1)},
                                  {{100, 100}}},
                    // While a button is held the X server gives every press to the
                    // window that took the first one: these never reach the surface.
                    HeldButtonRow{"hold_1_on_the_border_press_3_on_the_surface",
                                  {OnDrawingWindow(0, 200), Down(1), OnSurface(200, 200), Click(3), Up(1)},
                                  {}},
                    HeldButtonRow{"hold_1_over_the_control_panel_press_3_on_the_surface",
                                  {OnPanel(panel::kEmptySpot), Down(1), OnSurface(200, 200), Click(3), Up(1)},
                                  {}}),
    CaseName());

} // namespace
} // namespace curvillon::e2e
