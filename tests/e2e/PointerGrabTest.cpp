// While a button is held the X server grabs the pointer for the window that
// took the press: every further press and the release go to that window,
// wherever the pointer is. Only presses taken by the surface with the pointer
// over it are points; a double click may span two windows. The rows are
// support/HostileRows.h's, which the widget suite plays too; whether the
// toolkit paired presses up (a row's `pairs`) is seen there, not here.

#include "ProgramTest.h"

#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

class PointerGrab : public ProgramTest, public testing::WithParamInterface<hostile::StepsRow> {};

// Presses of a button the system keeps from programs are no points at all.
TEST_P(PointerGrab, OnlyTheSurfacesOwnPressesArePoints)
{
    const Points points = PressesOnlyWithheldButtons(GetParam().steps) ? Points{} : GetParam().points;
    Do(GetParam().steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(points, kTail)));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(HostileHeldButton, PointerGrab, testing::ValuesIn(hostile::HeldButtonRows()), RowName());
INSTANTIATE_TEST_SUITE_P(HostileAcrossWindows, PointerGrab, testing::ValuesIn(hostile::AcrossWindowsRows()), RowName());
INSTANTIATE_TEST_SUITE_P(HostileCloseInTime, PointerGrab, testing::ValuesIn(hostile::CloseInTimeRows()), RowName());

} // namespace
} // namespace curvillon::e2e
