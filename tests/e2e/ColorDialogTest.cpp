// The modal color dialog under fire: while it is up, presses on the part of
// the surface it leaves uncovered and requests to close either window have
// no effect, and the keyboard focus stays on it. A cancel (by Escape or by
// closing the dialog) changes nothing; a color typed into its HTML field and
// confirmed shows in the swatch and draws the next curve.

#include "ProgramTest.h"
#include "Scatter.h"
#include "ScreenWaits.h"

#include "support/CaseName.h"

#include <X11/keysym.h>

#include <array>
#include <cstdint>

namespace curvillon::e2e {
namespace {

enum class Cancel {
    ByEscape,
    ByClosingTheDialog,
};

struct ColorDialogRow {
    const char* name;
    Cancel cancel;
    const char* html;
    Rgb color;
    std::uint64_t seed; // of the four points pressed around the dialog
};

class ColorDialogUnderFire : public ProgramTest, public testing::WithParamInterface<ColorDialogRow> {};

TEST_P(ColorDialogUnderFire, OnlyTheDialogTakesInput)
{
    const ColorDialogRow& row = GetParam();
    const Points spots = Scatter(4, row.seed);
    ExpectedDrawing expected;

    Window dialog = None;
    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    if (row.cancel == Cancel::ByEscape) {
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
    ASSERT_TRUE(SwatchShows(kStartupCurveColor));

    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    TypeColorAndConfirm(row.html);
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows(row.color));
    Do(ClicksAt(Points{spots[2], spots[3]}));
    expected.ChooseColor(row.color);
    expected.Press(spots[2].x, spots[2].y);
    expected.Press(spots[3].x, spots[3].y);
    EXPECT_TRUE(SurfaceShows(expected));
    EXPECT_TRUE(NothingHeld());
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

// The surface's white, the crosses' and the control polygon's colors, and
// colors one step from black and from white.
constexpr std::array kRounds{
    ColorDialogRow{"black", Cancel::ByEscape, "#000000", {0, 0, 0}, 100},
    ColorDialogRow{"white", Cancel::ByClosingTheDialog, "#ffffff", {255, 255, 255}, 101},
    ColorDialogRow{"polygon_red", Cancel::ByEscape, "#c80000", {200, 0, 0}, 102},
    ColorDialogRow{"cross_blue", Cancel::ByClosingTheDialog, "#0000c8", {0, 0, 200}, 103},
    ColorDialogRow{"near_black", Cancel::ByEscape, "#010203", {1, 2, 3}, 104},
    ColorDialogRow{"near_white", Cancel::ByClosingTheDialog, "#fefdfc", {254, 253, 252}, 105},
    ColorDialogRow{"green", Cancel::ByEscape, "#00ff00", {0, 255, 0}, 106},
    ColorDialogRow{"grey", Cancel::ByClosingTheDialog, "#808080", {128, 128, 128}, 107},
    ColorDialogRow{"mixed", Cancel::ByEscape, "#123456", {18, 52, 86}, 108},
    ColorDialogRow{"magenta", Cancel::ByClosingTheDialog, "#ff00ff", {255, 0, 255}, 109},
};

INSTANTIATE_TEST_SUITE_P(Hostile, ColorDialogUnderFire, testing::ValuesIn(kRounds), CaseName());

} // namespace
} // namespace curvillon::e2e
