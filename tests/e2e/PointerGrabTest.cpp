// While a button is held the X server grabs the pointer for the window that
// took the press: every further press and the release go to that window,
// wherever the pointer is. Only presses taken by the surface with the pointer
// over it are points; a double click may span two windows.

#include "ProgramTest.h"
#include "support/ProgramLayout.h"

#include "support/CaseName.h"

namespace curvillon::e2e {
namespace {

struct GrabRow {
    const char* name;
    Gestures gestures;
    Points expected; // before the tail
};

class PointerGrab : public ProgramTest, public testing::WithParamInterface<GrabRow> {};

TEST_P(PointerGrab, OnlyTheSurfacesOwnPressesArePoints)
{
    Do(GetParam().gestures + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(GetParam().expected, kTail)));
    EXPECT_TRUE(NothingHeld());
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

// A second button pressed while the first is held.
INSTANTIATE_TEST_SUITE_P(
    HostileHeldButton, PointerGrab,
    testing::Values(GrabRow{"hold_1_on_the_surface_press_3_on_the_border",
                            {OnSurface(100, 100), Down(1), OnDrawingWindow(0, 200), Click(3), Up(1)},
                            {{100, 100}}},
                    GrabRow{"hold_1_on_the_surface_press_3_over_the_control_panel",
                            {OnSurface(100, 100), Down(1), OnPanel(panel::kEmptySpot), Click(3), Up(1)},
                            {{100, 100}}},
                    GrabRow{"hold_1_on_the_surface_press_3_off_both_windows",
                            {OnSurface(100, 100), Down(1), OnScreen(900, 700), Click(3), Up(1)},
                            {{100, 100}}},
                    // These presses go to the window that took the first one
                    // and never reach the surface.
                    GrabRow{"hold_1_on_the_border_press_3_on_the_surface",
                            {OnDrawingWindow(0, 200), Down(1), OnSurface(200, 200), Click(3), Up(1)},
                            {}},
                    GrabRow{"hold_1_over_the_control_panel_press_3_on_the_surface",
                            {OnPanel(panel::kEmptySpot), Down(1), OnSurface(200, 200), Click(3), Up(1)},
                            {}},
                    GrabRow{"three_buttons_held_together_on_the_surface",
                            {OnSurface(100, 100), Down(1), OnSurface(300, 300), Down(3), OnSurface(150, 400), Down(2),
                             Up(2), Up(3), Up(1)},
                            {{100, 100}, {300, 300}, {150, 400}}}),
    CaseName());

// Presses and drags from one window, or none, to another; two presses close
// in time and place make a double click even across windows.
INSTANTIATE_TEST_SUITE_P(HostileAcrossWindows, PointerGrab,
                         testing::Values(GrabRow{"double_click_from_the_border_onto_the_surface",
                                                 {OnDrawingWindow(0, 101), Click(1), OnSurface(0, 100), Click(1)},
                                                 {{0, 100}}},
                                         GrabRow{"double_click_from_the_surface_onto_the_border",
                                                 {OnSurface(0, 100), Click(1), OnDrawingWindow(0, 101), Click(1)},
                                                 {{0, 100}}},
                                         GrabRow{"double_click_from_the_control_panel_onto_the_surface",
                                                 {OnPanel(panel::kEmptySpot), Click(1), OnSurface(199, 109), Click(1)},
                                                 {{199, 109}}},
                                         GrabRow{"double_click_from_the_surface_onto_the_control_panel",
                                                 {OnSurface(199, 109), Click(1), OnPanel(panel::kEmptySpot), Click(1)},
                                                 {{199, 109}}},
                                         GrabRow{"press_drag_across_the_surface_release",
                                                 {OnSurface(100, 100), Down(1), OnSurface(300, 300), Up(1)},
                                                 {{100, 100}}},
                                         GrabRow{"press_drag_off_the_window_release",
                                                 {OnSurface(100, 100), Down(1), OnScreen(900, 700), Up(1)},
                                                 {{100, 100}}},
                                         GrabRow{"press_on_the_border_drag_onto_the_surface_release",
                                                 {OnDrawingWindow(0, 200), Down(1), OnSurface(200, 200), Up(1)},
                                                 {}},
                                         GrabRow{"press_off_the_window_drag_onto_the_surface_release",
                                                 {OnScreen(900, 700), Down(1), OnSurface(200, 200), Up(1)},
                                                 {}}),
                         CaseName());

} // namespace
} // namespace curvillon::e2e
