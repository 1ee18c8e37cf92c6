// Presses on the control panel that must do nothing. A button acts only
// when released over itself: released over another window or none, the
// release still goes to the button (the pointer is grabbed while held), and
// nothing happens: no Exit, no Clear, no dialog. Presses off the buttons, on
// the panel's edges and empty spots, do nothing either. The rows are
// support/HostileRows.h's, which the widget suite plays too.

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

using HostilePanel = ProgramTest;

TEST_F(HostilePanel, ButtonsReleasedOffThemselvesDoNothing)
{
    Do(ClicksAt(FirstOf(kChain, 4)));
    ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 4)));
    for (const hostile::ReleaseRow& row : hostile::kReleasedOffTheButton)
        Do(hostile::PressedAndReleasedOff(row));
    Do(ClicksAt(Points{kChain[4], kChain[5]}));
    EXPECT_TRUE(SurfaceShows(kChain));
    EXPECT_TRUE(ViewableWindowsTitled(x_, kColorDialogTitle).empty()) << "a color dialog is open";
    EXPECT_TRUE(StillRunning());
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

// While a chain is under way on the surface: its first two points before the
// row, the next two after it.
class OffTheButtons : public ProgramTest, public testing::WithParamInterface<hostile::PanelRow> {};

TEST_P(OffTheButtons, PressesOnThePanelDoNothing)
{
    const Points before = FirstOf(kChain, 2);
    const Points after{kChain[2], kChain[3]};
    Do(ClicksAt(before) + GetParam().steps + ClicksAt(after) + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(Joined(before, after), kTail)));
    EXPECT_TRUE(SwatchShows(kStartupCurveColor));
    EXPECT_TRUE(ViewableWindowsTitled(x_, kColorDialogTitle).empty()) << "a color dialog is open";
    EXPECT_TRUE(StillRunning());
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(HostileOffTheButtons, OffTheButtons, testing::ValuesIn(hostile::OffTheButtonsRows()),
                         RowName());

} // namespace
} // namespace curvillon::e2e
