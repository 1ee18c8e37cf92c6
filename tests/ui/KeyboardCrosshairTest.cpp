// Where the keyboard's crosshair goes for each key, and what it covers.
#include "ui/KeyboardCrosshair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace curvillon {
namespace {

using Action = KeyboardCrosshair::Action;
// Valid coordinates run from 0 to 499 on both axes. The literals below depend on this size: the
// start at 250 is half of 500, and the 499 in the edge, End and Page Down rows is the last column
// or row.
constexpr QSize kSurface{500, 500};

// Rows fill these fields by position, and both points have the same type, so swapping them would
// still compile.
struct KeyCase {
    // Becomes the test's name suffix, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    QPoint from; // reached by Home/End/Page keys and arrows first
    int key;
    // Shift lengthens an arrow's step from 1 to 10 and the keypad flag changes nothing, while
    // Ctrl, Alt or Meta makes the key NotMine.
    Qt::KeyboardModifiers modifiers;
    // A held arrow goes on moving, but a held Space yields Held instead of placing again.
    bool autoRepeat;
    // Moved is also expected when an edge keeps the crosshair where it was.
    Action action;
    QPoint to;
};

// Moves a fresh crosshair to `at` with keys alone.
KeyboardCrosshair CrosshairAt(QPoint at)
{
    KeyboardCrosshair crosshair(kSurface);
    // A fresh crosshair starts in the middle, so Home and Page Up first bring it to (0, 0), from
    // where the arrows can count.
    crosshair.Key(Qt::Key_Home, Qt::NoModifier, false);
    crosshair.Key(Qt::Key_PageUp, Qt::NoModifier, false);
    // Each plain arrow moves one pixel, so x presses end in column x. The target must lie on the
    // surface, as presses beyond the edge stop at 499.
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
    // Stops here if the setup missed its start, so that the key under test is not blamed for it.
    ASSERT_EQ(crosshair.Position(), c.from);
    EXPECT_EQ(crosshair.Key(c.key, c.modifiers, c.autoRepeat), c.action);
    EXPECT_EQ(crosshair.Position(), c.to);
}

// In shift_stops_at_right_edge, 495 + 10 would be 505, so the crosshair stops at 499.
INSTANTIATE_TEST_SUITE_P(
    Table, CrosshairKeys,
    testing::Values(
        KeyCase{"left", {250, 250}, Qt::Key_Left, Qt::NoModifier, false, Action::Moved, {249, 250}},
        KeyCase{"right", {250, 250}, Qt::Key_Right, Qt::NoModifier, false, Action::Moved, {251, 250}},
        KeyCase{"up", {250, 250}, Qt::Key_Up, Qt::NoModifier, false, Action::Moved, {250, 249}},
        KeyCase{"down", {250, 250}, Qt::Key_Down, Qt::NoModifier, false, Action::Moved, {250, 251}},
        KeyCase{"shift_left", {250, 250}, Qt::Key_Left, Qt::ShiftModifier, false, Action::Moved, {240, 250}},
        KeyCase{"shift_down", {250, 250}, Qt::Key_Down, Qt::ShiftModifier, false, Action::Moved, {250, 260}},
        KeyCase{"keypad_right", {250, 250}, Qt::Key_Right, Qt::KeypadModifier, false, Action::Moved, {251, 250}},
        KeyCase{"stops_at_left_edge", {0, 7}, Qt::Key_Left, Qt::NoModifier, false, Action::Moved, {0, 7}},
        KeyCase{
            "shift_stops_at_right_edge", {495, 7}, Qt::Key_Right, Qt::ShiftModifier, false, Action::Moved, {499, 7}},
        KeyCase{"stops_at_bottom_edge", {7, 499}, Qt::Key_Down, Qt::NoModifier, false, Action::Moved, {7, 499}},
        KeyCase{"home", {250, 30}, Qt::Key_Home, Qt::NoModifier, false, Action::Moved, {0, 30}},
        KeyCase{"end", {250, 30}, Qt::Key_End, Qt::NoModifier, false, Action::Moved, {499, 30}},
        KeyCase{"page_up", {30, 250}, Qt::Key_PageUp, Qt::NoModifier, false, Action::Moved, {30, 0}},
        KeyCase{"page_down", {30, 250}, Qt::Key_PageDown, Qt::NoModifier, false, Action::Moved, {30, 499}},
        KeyCase{"space", {12, 34}, Qt::Key_Space, Qt::NoModifier, false, Action::Place, {12, 34}},
        KeyCase{"return", {12, 34}, Qt::Key_Return, Qt::NoModifier, false, Action::Place, {12, 34}},
        KeyCase{"enter", {12, 34}, Qt::Key_Enter, Qt::KeypadModifier, false, Action::Place, {12, 34}},
        KeyCase{"space_held", {12, 34}, Qt::Key_Space, Qt::NoModifier, true, Action::Held, {12, 34}},
        KeyCase{"arrow_held_repeats", {12, 34}, Qt::Key_Right, Qt::NoModifier, true, Action::Moved, {13, 34}},
        KeyCase{"ctrl_arrow", {12, 34}, Qt::Key_Left, Qt::ControlModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"alt_space", {12, 34}, Qt::Key_Space, Qt::AltModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"meta_home", {12, 34}, Qt::Key_Home, Qt::MetaModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"tab", {12, 34}, Qt::Key_Tab, Qt::NoModifier, false, Action::NotMine, {12, 34}},
        KeyCase{"letter", {12, 34}, Qt::Key_A, Qt::NoModifier, false, Action::NotMine, {12, 34}}),
    [](const testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(KeyboardCrosshair, StartsHiddenInTheMiddleAndShowsFromTheFirstKeyThatIsItsOwn)
{
    KeyboardCrosshair crosshair(kSurface);
    EXPECT_EQ(crosshair.Position(), QPoint(250, 250));
    EXPECT_FALSE(crosshair.Shown());
    // A letter is NotMine, so it must not reveal the crosshair.
    crosshair.Key(Qt::Key_A, Qt::NoModifier, false);
    EXPECT_FALSE(crosshair.Shown());
    // Space places without moving, which is why the position checked at the end is still the
    // middle.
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
    // The middle has room for whole arms. The two corners and (3, 497), with three columns to its
    // left and two rows below, make the surface cut them.
    for (const QPoint at : {QPoint(250, 250), QPoint(0, 0), QPoint(499, 499), QPoint(3, 497)}) {
        const KeyboardCrosshair crosshair = CrosshairAt(at);
        const std::vector<KeyboardCrosshair::Pixel> pixels = crosshair.Pixels();
        // With no pixels, the loop below would check nothing.
        ASSERT_FALSE(pixels.empty());
        // Contains both its first and last pixels, 0 and 499.
        const QRect surface(QPoint(0, 0), kSurface);
        bool black = false;
        bool white = false;
        for (const auto& pixel : pixels) {
            EXPECT_TRUE(surface.contains(pixel.at)) << pixel.at.x() << ", " << pixel.at.y();
            EXPECT_TRUE(crosshair.Bounds().contains(pixel.at)) << pixel.at.x() << ", " << pixel.at.y();
            EXPECT_NE(pixel.at, at);
            // One pixel of each colour is enough, since a flag once set stays set.
            black = black || pixel.color == Rgb{0, 0, 0};
            white = white || pixel.color == Rgb{255, 255, 255};
        }
        // Both colours must remain even where a corner cuts arms away.
        EXPECT_TRUE(black && white) << "at " << at.x() << ", " << at.y();
    }
}

} // namespace
} // namespace curvillon
