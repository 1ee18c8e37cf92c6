// The modal color dialog under fire: while it is up, presses on the part of
// the surface it leaves uncovered and requests to close either window have
// no effect, and the keyboard focus stays on it. A cancel (by Escape or by
// closing the dialog) changes nothing; a color typed into its HTML field and
// confirmed shows in the swatch and draws the next curve. The rounds are
// support/HostileRows.h's, which the widget suite plays too.

#include "ProgramTest.h"
#include "ScreenWaits.h"

#include "support/RowName.h"

#include <X11/keysym.h>

namespace curvillon::e2e {
namespace {

using namespace steps;

class ColorDialogUnderFire : public ProgramTest, public testing::WithParamInterface<hostile::ColorRound> {};

TEST_P(ColorDialogUnderFire, OnlyTheDialogTakesInput)
{
    const hostile::ColorRound& round = GetParam();
    const Points spots = ScatteredPixels(4, round.seed);
    ReferenceDrawing expected;

    Window dialog = None;
    Rgb before = kStartupCurveColor;
    if (round.htmlBefore != nullptr) {
        ASSERT_TRUE(OpenColorDialog(dialog));
        TypeColorAndConfirm(round.htmlBefore);
        ASSERT_TRUE(BecomesUnviewable(x_, dialog));
        before = round.colorBefore;
        ASSERT_TRUE(SwatchShows(before));
        expected.SetCurveColor(before);
    }

    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    if (round.cancel == hostile::Cancel::ByEscape) {
        input_.Chord({XK_Escape});
        input_.Sync();
    } else {
        ASSERT_TRUE(AskToClose({dialog}));
    }
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    Do(ClicksAt(FirstOf(spots, 2)));
    expected.Press(spots[0].x, spots[0].y);
    expected.Press(spots[1].x, spots[1].y);
    ASSERT_TRUE(SurfaceShows(expected));
    // The program has seen the presses after the cancel, so any change the
    // cancel made would show by now.
    ASSERT_TRUE(SwatchShows(before));

    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    TypeColorAndConfirm(round.html);
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows(round.color));
    Do(ClicksAt(Points{spots[2], spots[3]}));
    expected.SetCurveColor(round.color);
    expected.Press(spots[2].x, spots[2].y);
    expected.Press(spots[3].x, spots[3].y);
    EXPECT_TRUE(SurfaceShows(expected));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, ColorDialogUnderFire, testing::ValuesIn(hostile::kColorRounds), RowName());

} // namespace
} // namespace curvillon::e2e
