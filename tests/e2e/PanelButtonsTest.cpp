// A control panel button acts only when released over itself. Released over
// another window or none, the release still goes to the button (the pointer
// is grabbed while held), and nothing happens: no Exit, no Clear, no dialog.

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

namespace curvillon::e2e {
namespace {

using HostilePanel = ProgramTest;

TEST_F(HostilePanel, ButtonsReleasedOffThemselvesDoNothing)
{
    Do(ClicksAt(FirstOf(kChain, 4)));
    ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 4)));
    Do({OnPanel(panel::kExit), Down(1), OnPanel(panel::kEmptySpot), Up(1), // released elsewhere on the panel
        OnPanel(panel::kClear), Down(1), OnSurface(300, 300), Up(1),       // on the drawing window
        OnPanel(panel::kCurveColor), Down(1), OnScreen(900, 700), Up(1)}); // off both windows
    Do(ClicksAt(Points{kChain[4], kChain[5]}));
    EXPECT_TRUE(SurfaceShows(kChain));
    EXPECT_TRUE(ViewableWindowsTitled(x_, kColorDialogTitle).empty()) << "a color dialog is open";
    EXPECT_TRUE(StillRunning());
    EXPECT_TRUE(NothingHeld());
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

} // namespace
} // namespace curvillon::e2e
