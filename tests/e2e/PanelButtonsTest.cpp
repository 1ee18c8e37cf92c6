// A control panel button acts only when released over itself. Released over
// another window or none, the release still goes to the button (the pointer
// is grabbed while held), and nothing happens: no Exit, no Clear, no dialog.
// All of support/HostileRows.h's kReleasedOffTheButton in one run.

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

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

} // namespace
} // namespace curvillon::e2e
