// Where the keyboard's crosshair goes for each key, and what it covers.
#include "interaction/KeyboardCrosshair.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace curvillon {
namespace {

using Action = KeyboardCrosshair::Action;
// Width and height alike, so both coordinates run from 0 to 499.
constexpr std::int32_t kSide = 500;
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.shift = true};

// One row of the table: the crosshair is walked to `from`, gets a single key, and must answer with
// `action` and stand at `to`.
struct KeyCase {
    const char* name;
    TScreenPoint from; // reached by Home/End/Page keys and arrows first
    CrosshairKey key;
    KeyModifiers modifiers;
    // True for the repeats of a key held down: an arrow goes on moving, while Place answers Held,
    // so one long press sets one point.
    bool autoRepeat;
    Action action;
    // The same as `from` where the key must leave the crosshair alone.
    TScreenPoint to;
};

// Moves a fresh crosshair to `at` with keys alone.
KeyboardCrosshair CrosshairAt(TScreenPoint at)
{
    KeyboardCrosshair crosshair(kSide, kSide);
    // Home and Page Up first bring it to (0, 0), so the loops below can count from zero wherever a
    // fresh crosshair starts.
    crosshair.Key(CrosshairKey::Home, kNone, false);
    crosshair.Key(CrosshairKey::PageUp, kNone, false);
    // One key per pixel: {12, 34} takes 12 times Right, then 34 times Down. Coordinates must lie
    // on the surface, since the arrows stop at its edges.
    for (int x = 0; x < at.x; ++x)
        crosshair.Key(CrosshairKey::Right, kNone, false);
    for (int y = 0; y < at.y; ++y)
        crosshair.Key(CrosshairKey::Down, kNone, false);
    return crosshair;
}

class CrosshairKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(CrosshairKeys, MoveOrPlaceAsTheKeySays)
{
    const KeyCase& c = GetParam();
    KeyboardCrosshair crosshair = CrosshairAt(c.from);
    // An assertion that ends the case: had the walk missed `from`, what the tested key does would
    // say nothing.
    ASSERT_EQ(crosshair.Position(), c.from);
    EXPECT_EQ(crosshair.Key(c.key, c.modifiers, c.autoRepeat), c.action);
    EXPECT_EQ(crosshair.Position(), c.to);
}

// Shift makes an arrow's step ten pixels, cut at the edge: from 495, Shift and Right would reach
// 505 and stop at 499. An arrow pressed at the edge still answers Moved, though the position
// stays. With Control, Alt or Meta even the crosshair's own keys are NotMine. The names become
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CrosshairKeys,
    testing::Values(
        KeyCase{"Left", {250, 250}, CrosshairKey::Left, kNone, false, Action::Moved, {249, 250}},
        KeyCase{"Right", {250, 250}, CrosshairKey::Right, kNone, false, Action::Moved, {251, 250}},
        KeyCase{"Up", {250, 250}, CrosshairKey::Up, kNone, false, Action::Moved, {250, 249}},
        KeyCase{"Down", {250, 250}, CrosshairKey::Down, kNone, false, Action::Moved, {250, 251}},
        KeyCase{"ShiftLeft", {250, 250}, CrosshairKey::Left, kShift, false, Action::Moved, {240, 250}},
        KeyCase{"ShiftDown", {250, 250}, CrosshairKey::Down, kShift, false, Action::Moved, {250, 260}},
        KeyCase{"StopsAtLeftEdge", {0, 7}, CrosshairKey::Left, kNone, false, Action::Moved, {0, 7}},
        KeyCase{"ShiftStopsAtRightEdge", {495, 7}, CrosshairKey::Right, kShift, false, Action::Moved, {499, 7}},
        KeyCase{"StopsAtBottomEdge", {7, 499}, CrosshairKey::Down, kNone, false, Action::Moved, {7, 499}},
        KeyCase{"Home", {250, 30}, CrosshairKey::Home, kNone, false, Action::Moved, {0, 30}},
        KeyCase{"End", {250, 30}, CrosshairKey::End, kNone, false, Action::Moved, {499, 30}},
        KeyCase{"PageUp", {30, 250}, CrosshairKey::PageUp, kNone, false, Action::Moved, {30, 0}},
        KeyCase{"PageDown", {30, 250}, CrosshairKey::PageDown, kNone, false, Action::Moved, {30, 499}},
        KeyCase{"Place", {12, 34}, CrosshairKey::Place, kNone, false, Action::Place, {12, 34}},
        KeyCase{"PlaceHeld", {12, 34}, CrosshairKey::Place, kNone, true, Action::Held, {12, 34}},
        KeyCase{"ArrowHeldRepeats", {12, 34}, CrosshairKey::Right, kNone, true, Action::Moved, {13, 34}},
        KeyCase{
            "CtrlArrow", {12, 34}, CrosshairKey::Left, KeyModifiers{.control = true}, false, Action::NotMine, {12, 34}},
        KeyCase{"AltPlace", {12, 34}, CrosshairKey::Place, KeyModifiers{.alt = true}, false, Action::NotMine, {12, 34}},
        KeyCase{"MetaHome", {12, 34}, CrosshairKey::Home, KeyModifiers{.meta = true}, false, Action::NotMine, {12, 34}},
        KeyCase{"Letter", {12, 34}, CrosshairKey::Other, kNone, false, Action::NotMine, {12, 34}}),
    [](const testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(KeyboardCrosshair, StartsHiddenInTheMiddleAndShowsFromTheFirstKeyThatIsItsOwn)
{
    KeyboardCrosshair crosshair(kSide, kSide);
    EXPECT_EQ(crosshair.Position(), (TScreenPoint{250, 250}));
    EXPECT_FALSE(crosshair.Shown());
    // A key that is not its own must not bring it up.
    crosshair.Key(CrosshairKey::Other, kNone, false);
    EXPECT_FALSE(crosshair.Shown());
    // Place moves nothing, so showing depends on the key being its own, not on a change of
    // position.
    crosshair.Key(CrosshairKey::Place, kNone, false);
    EXPECT_TRUE(crosshair.Shown());
    crosshair.Hide();
    EXPECT_FALSE(crosshair.Shown());
    EXPECT_EQ(crosshair.Position(), (TScreenPoint{250, 250})) << "hiding it does not move it";
}

// Black arms with a white rim, inside its bounds and the surface, leaving
// the pixel it points at as the picture shows it.
TEST(KeyboardCrosshair, CoversItsBoundsOnlyWithBothColoursAndLeavesItsMiddle)
{
    // The middle, two opposite corners, and a spot near the lower left. By the shape in
    // support/CrosshairShape.h, at {3, 497} the left arm keeps only its pixel at x 0, and the
    // lower arm would start at y 500, off the surface.
    for (const TScreenPoint at :
         {TScreenPoint{250, 250}, TScreenPoint{0, 0}, TScreenPoint{499, 499}, TScreenPoint{3, 497}}) {
        const KeyboardCrosshair crosshair = CrosshairAt(at);
        const std::vector<KeyboardCrosshair::Pixel> pixels = crosshair.Pixels();
        ASSERT_FALSE(pixels.empty());
        const TPixelRect bounds = crosshair.Bounds();
        const auto inside = [](TScreenPoint p, const TPixelRect& r) {
            // Right and bottom are exclusive: a rectangle from 0 to 10 holds 0 to 9.
            return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
        };
        // Collected over all pixels, since one pixel has only one color; both must turn up even
        // where the edges cut arms away.
        bool black = false;
        bool white = false;
        for (const auto& pixel : pixels) {
            EXPECT_TRUE(IsInside(pixel.at, kSide, kSide)) << pixel.at.x << ", " << pixel.at.y;
            EXPECT_TRUE(inside(pixel.at, bounds)) << pixel.at.x << ", " << pixel.at.y;
            EXPECT_NE(pixel.at, at);
            black = black || pixel.color == Rgb{0, 0, 0};
            white = white || pixel.color == Rgb{255, 255, 255};
        }
        EXPECT_TRUE(black && white) << "at " << at.x << ", " << at.y;
    }
}

} // namespace
} // namespace curvillon
