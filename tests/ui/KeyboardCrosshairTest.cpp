// Where the keyboard's crosshair goes for each key, and what it covers.
#include "ui/KeyboardCrosshair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace curvillon {
namespace {

using Action = KeyboardCrosshair::Action;
// Valid pixels run from 0 to 499 on both axes, and the edge and middle positions expected below
// all follow from this size.
constexpr QSize kSurface{500, 500};

// One row of the table: a start, a single key event and what must come of it. The name becomes
// part of the test's name, so googletest needs it unique and made of letters, digits or
// underscores.
struct KeyCase {
    const char* name;
    QPoint from; // reached by Home/End/Page keys and arrows first
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    Action action;
    // Equal to `from` where the key places, is held, is not the crosshair's, or pushes against an
    // edge.
    QPoint to;
};

// Moves a fresh crosshair to `at` with keys alone.
KeyboardCrosshair CrosshairAt(QPoint at)
{
    KeyboardCrosshair crosshair(kSurface);
    // Home and PageUp bring it to (0, 0) from wherever it starts, so the arrow presses below can
    // be counted from zero.
    crosshair.Key(Qt::Key_Home, Qt::NoModifier, false);
    crosshair.Key(Qt::Key_PageUp, Qt::NoModifier, false);
    // A plain arrow moves one pixel, so {12, 34} takes 12 presses right and then 34 down. A target
    // off the surface is not reached, as the edges stop the moves.
    for (int x = 0; x < at.x(); ++x)
        crosshair.Key(Qt::Key_Right, Qt::NoModifier, false);
    for (int y = 0; y < at.y(); ++y)
        crosshair.Key(Qt::Key_Down, Qt::NoModifier, false);
    return crosshair;
}

class CrosshairKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(CrosshairKeys, MoveOrPlaceAsTheKeySays)
{
    const KeyCase& c = GetParam();
    KeyboardCrosshair crosshair = CrosshairAt(c.from);
    // Stops the row here if the keys did not reach the start, since the checks after it would then
    // say nothing about the key under test.
    ASSERT_EQ(crosshair.Position(), c.from);
    EXPECT_EQ(crosshair.Key(c.key, c.modifiers, c.autoRepeat), c.action);
    EXPECT_EQ(crosshair.Position(), c.to);
}

// Shift makes a step of ten, cut short at the edge: from 495, ten to the right would be 505, so it
// ends at 499. A move that an edge blocks still counts as Moved. A repeated arrow goes on moving,
// but a repeated Space is Held, so holding it down sets one point only. Ctrl, Alt or Meta makes
// even a known key NotMine, while the keypad modifier changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CrosshairKeys,
    testing::Values(
        KeyCase{"Left", {250, 250}, Qt::Key_Left, Qt::NoModifier, false, Action::Moved, {249, 250}},
        KeyCase{"Right", {250, 250}, Qt::Key_Right, Qt::NoModifier, false, Action::Moved, {251, 250}},
        KeyCase{"Up", {250, 250}, Qt::Key_Up, Qt::NoModifier, false, Action::Moved, {250, 249}},
        KeyCase{"Down", {250, 250}, Qt::Key_Down, Qt::NoModifier, false, Action::Moved, {250, 251}},
        KeyCase{"ShiftLeft", {250, 250}, Qt::Key_Left, Qt::ShiftModifier, false, Action::Moved, {240, 250}},
        KeyCase{"ShiftDown", {250, 250}, Qt::Key_Down, Qt::ShiftModifier, false, Action::Moved, {250, 260}},
        KeyCase{"KeypadRight", {250, 250}, Qt::Key_Right, Qt::KeypadModifier, false, Action::Moved, {251, 250}},
        KeyCase{"StopsAtLeftEdge", {0, 7}, Qt::Key_Left, Qt::NoModifier, false, Action::Moved, {0, 7}},
        KeyCase{"ShiftStopsAtRightEdge", {495, 7}, Qt::Key_Right, Qt::ShiftModifier, false, Action::Moved, {499, 7}},
        KeyCase{"StopsAtBottomEdge", {7, 499}, Qt::Key_Down, Qt::NoModifier, false, Action::Moved, {7, 499}},
        KeyCase{"Home", {250, 30}, Qt::Key_Home, Qt::NoModifier, false, Action::Moved, {0, 30}},
        KeyCase{"End", {250, 30}, Qt::Key_End, Qt::NoModifier, false, Action::Moved, {499, 30}},
        KeyCase{"PageUp", {30, 250}, Qt::Key_PageUp, Qt::NoModifier, false, Action::Moved, {30, 0}},
        KeyCase{"PageDown", {30, 250}, Qt::Key_PageDown, Qt::NoModifier, false, Action::Moved, {30, 499}},
        KeyCase{"Space", {12, 34}, Qt::Key_Space, Qt::NoModifier, false, Action::Place, {12, 34}},
        KeyCase{"Return", {12, 34}, Qt::Key_Return, Qt::NoModifier, false, Action::Place, {12, 34}},
        KeyCase{"Enter", {12, 34}, Qt::Key_Enter, Qt::KeypadModifier, false, Action::Place, {12, 34}},
        KeyCase{"SpaceHeld", {12, 34}, Qt::Key_Space, Qt::NoModifier, true, Action::Held, {12, 34}},
        KeyCase{"ArrowHeldRepeats", {12, 34}, Qt::Key_Right, Qt::NoModifier, true, Action::Moved, {13, 34}},
        KeyCase{"CtrlArrow", {12, 34}, Qt::Key_Left, Qt::ControlModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"AltSpace", {12, 34}, Qt::Key_Space, Qt::AltModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"MetaHome", {12, 34}, Qt::Key_Home, Qt::MetaModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"Tab", {12, 34}, Qt::Key_Tab, Qt::NoModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"Letter", {12, 34}, Qt::Key_A, Qt::NoModifier, false, Action::NotMine, {12, 34}}),
    [](const testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(KeyboardCrosshair, StartsHiddenInTheMiddleAndShowsFromTheFirstKeyThatIsItsOwn)
{
    KeyboardCrosshair crosshair(kSurface);
    EXPECT_EQ(crosshair.Position(), QPoint(250, 250));
    EXPECT_FALSE(crosshair.Shown());
    // A key that is not the crosshair's must not bring it into view.
    crosshair.Key(Qt::Key_A, Qt::NoModifier, false);
    EXPECT_FALSE(crosshair.Shown());
    // Space moves nothing, yet it is one of the crosshair's keys, so it shows it.
    crosshair.Key(Qt::Key_Space, Qt::NoModifier, false);
    EXPECT_TRUE(crosshair.Shown());
    crosshair.Hide();
    EXPECT_FALSE(crosshair.Shown());
    EXPECT_EQ(crosshair.Position(), QPoint(250, 250)) << "hiding it does not move it";
}

// Black arms with a white rim, inside its bounds and the surface, leaving
// the pixel it points at as the picture shows it.
TEST(KeyboardCrosshair, CoversItsBoundsOnlyWithBothColoursAndLeavesItsMiddle)
{
    // Besides the middle, two opposite corners and a point 3 pixels from the left edge and 2 from
    // the bottom, where the full shape would not fit on the surface.
    for (const QPoint at : {QPoint(250, 250), QPoint(0, 0), QPoint(499, 499), QPoint(3, 497)}) {
        const KeyboardCrosshair crosshair = CrosshairAt(at);
        const std::vector<KeyboardCrosshair::Pixel> pixels = crosshair.Pixels();
        ASSERT_FALSE(pixels.empty());
        const QRect surface(QPoint(0, 0), kSurface);
        bool black = false;
        bool white = false;
        for (const auto& pixel : pixels) {
            EXPECT_TRUE(surface.contains(pixel.at)) << pixel.at.x() << ", " << pixel.at.y();
            EXPECT_TRUE(crosshair.Bounds().contains(pixel.at)) << pixel.at.x() << ", " << pixel.at.y();
            EXPECT_NE(pixel.at, at);
            // Each flag stays set once its colour has been met, in whatever order the pixels come.
            black = black || pixel.color == Rgb{0, 0, 0};
            white = white || pixel.color == Rgb{255, 255, 255};
        }
        // Both colours must remain even in a corner, where part of the shape is cut off.
        EXPECT_TRUE(black && white) << "at " << at.x() << ", " << at.y();
    }
}

} // namespace
} // namespace curvillon
