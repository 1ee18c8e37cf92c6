// Taps on the control panel's buttons, each row's pointer arriving, pressing,
// releasing and going on at once, beside busy loops: every tap acts. The
// rows are support/HostileRows.h's, which the widget suite plays too.

#include "ProgramTest.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"

#include "support/BusyLoops.h"
#include "support/RowName.h"

#include <X11/keysym.h>

namespace curvillon::e2e {
namespace {

using namespace steps;
using hostile::PanelButton;

class Taps : public ProgramTest, public testing::WithParamInterface<hostile::TapRow> {
protected:
    BusyLoops load_{2};
};

TEST_P(Taps, EveryTapActs)
{
    const hostile::TapRow& row = GetParam();
    Do(row.Steps());
    if (row.Taps(PanelButton::Exit)) {
        EXPECT_TRUE(EndsWithExitCode0());
        return;
    }
    if (row.Taps(PanelButton::CurveColor)) {
        Window dialog = None;
        ASSERT_TRUE(WaitForColorDialog(dialog));
        input_.Chord({XK_Escape});
        ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    }
    // Points after the taps show what the taps did: a Clear starts them on a
    // white surface as a fresh chain, else they go on with the chain.
    Do(ClicksAt(kFresh));
    EXPECT_TRUE(SurfaceShows(Joined(row.Shown(), kFresh)));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(HostileTaps, Taps, testing::ValuesIn(hostile::TapRows()), RowName());

} // namespace
} // namespace curvillon::e2e
