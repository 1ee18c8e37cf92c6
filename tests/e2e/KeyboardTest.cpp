// Drawing from the keyboard through the real X server: the drawing window
// is given the focus by a press on its border, keys typed with XTest set
// the points that presses set, and the crosshair shows over the picture
// until the next press. The rows are support/CrosshairKeys.h's and
// support/HostileRows.h's, which the widget suite plays too.

#include "ProgramTest.h"
#include "ScreenWaits.h"

#include "support/CrosshairKeys.h"
#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

class KeyedDrawing : public ProgramTest, public testing::WithParamInterface<KeyedRow> {};

// A press on the surface after the row hides the crosshair, so the surface
// shows the drawing alone.
TEST_P(KeyedDrawing, SetsThePointsPressesSet)
{
    Do(GetParam().steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(GetParam().points, kTail)));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyedDrawing, testing::ValuesIn(KeyedDrawingRows()), RowName());

class HostileKeys : public ProgramTest, public testing::WithParamInterface<hostile::StepsRow> {};

TEST_P(HostileKeys, DoOnlyWhatTheyAreFor)
{
    Do(GetParam().steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(GetParam().points, kTail)));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileKeys, testing::ValuesIn(hostile::KeyRows()), RowName());

using Crosshair = ProgramTest;

// Shown from the first key, over the picture, wherever it goes, and gone at
// the next press.
TEST_F(Crosshair, ShowsOverThePictureUntilAPress)
{
    const Points segment = FirstOf(kChain, 4);
    Do(ClicksAt(segment) + FocusDrawingWindow());
    ASSERT_TRUE(SurfaceShows(segment));
    TScreenPoint at = kCrosshairStart;
    for (const TScreenPoint to : {kChain[3], TScreenPoint{0, 0}, TScreenPoint{499, 499}, TScreenPoint{131, 97}}) {
        Do(CrosshairFromTo(at, to));
        at = to;
        EXPECT_TRUE(SurfaceShowsWithCrosshair(ReferenceDrawingOf(segment), at))
            << "with the crosshair at (" << at.x << ", " << at.y << ")";
    }
    Do(ClicksAt({kChain[4]}));
    EXPECT_TRUE(SurfaceShows(FirstOf(kChain, 5)));
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

// From the keyboard alone, one device pixel to a logical one (the scaled
// tests do it at each display scale).
TEST_F(Crosshair, KeyboardAloneDrawsChangesTheColorClearsAndExits)
{
    DrawChangeTheColorClearAndExitByKeys();
}

} // namespace
} // namespace curvillon::e2e
