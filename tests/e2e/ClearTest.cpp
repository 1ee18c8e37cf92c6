// Whatever came before, a Clear leaves a white surface and the next four
// points start a fresh chain in the start-up color: support/HostileRows.h's
// Clear rows, which the widget suite plays too.

#include "ProgramTest.h"

#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

class ClearBetweenPresses : public ProgramTest, public testing::WithParamInterface<hostile::ClearRow> {};

TEST_P(ClearBetweenPresses, StartsAFreshChainOnAWhiteSurface)
{
    Do(GetParam().steps + ClicksAt(kFresh) + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(kFresh, kTail)));
    EXPECT_TRUE(SwatchShows(kStartupCurveColor));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, ClearBetweenPresses, testing::ValuesIn(hostile::ClearRows()), RowName());

} // namespace
} // namespace curvillon::e2e
