// 500 presses as fast as the X server takes them: every one is drawn, and
// after them the program still takes input (a Clear, then a few points).
// support/HostileRows.h's bursts, which the widget suite plays too.

#include "ProgramTest.h"
#include "support/ProgramLayout.h"

#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

class Burst : public ProgramTest, public testing::WithParamInterface<hostile::BurstRow> {};

TEST_P(Burst, IsDrawnInFullAndTheProgramGoesOn)
{
    Do(ClicksAt(GetParam().presses));
    ASSERT_TRUE(SurfaceShows(GetParam().presses));
    Do(Steps{OnPanel(panel::kClear), Click(1)} + ClicksAt(hostile::kAfterBurst));
    EXPECT_TRUE(SurfaceShows(hostile::kAfterBurst));
    EXPECT_TRUE(SwatchShows(kStartupCurveColor));
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, Burst, testing::ValuesIn(hostile::BurstRows()), RowName());

} // namespace
} // namespace curvillon::e2e
