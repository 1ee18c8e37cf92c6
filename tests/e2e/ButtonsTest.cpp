// Every button X delivers, under every combination of four modifier keys
// and with the caps and num locks on: pointer buttons add a point, the
// wheel's "buttons" 4 to 7 scroll and add none.

#include "ProgramTest.h"
#include "Scatter.h"
#include "ScreenWaits.h"

#include "support/CaseName.h"

#include <X11/keysym.h>

#include <array>
#include <cstdint>
#include <vector>

namespace curvillon::e2e {
namespace {

struct ModifierRow {
    const char* name;
    KeySym key;
    unsigned mask; // as the X server reports it held
};

// The combination tests below mean something only if the keys they hold
// reach the X server as the modifiers they stand for.
class ModifierKey : public ProgramTest, public testing::WithParamInterface<ModifierRow> {};

TEST_P(ModifierKey, ReachesTheServerAsItsModifier)
{
    input_.KeyDown(GetParam().key);
    input_.Sync();
    EXPECT_TRUE(HeldStateIs(x_, GetParam().mask));
    input_.KeyUp(GetParam().key);
    input_.Sync();
    EXPECT_TRUE(NothingHeld());
}

constexpr std::array kModifierKeys{
    ModifierRow{"shift", XK_Shift_L, ShiftMask},
    ModifierRow{"ctrl", XK_Control_L, ControlMask},
    ModifierRow{"alt", XK_Alt_L, Mod1Mask},
    ModifierRow{"super", XK_Super_L, Mod4Mask},
};

INSTANTIATE_TEST_SUITE_P(Hostile, ModifierKey, testing::ValuesIn(kModifierKeys), CaseName());

struct LockRow {
    const char* name;
    KeySym lock;       // NoSymbol: no lock on
    unsigned lockMask; // as the X server reports the lock on
    std::uint64_t firstSeed;
};

constexpr std::array<unsigned, 6> kPointerButtons{1, 2, 3, 8, 9, 10};
constexpr std::array<unsigned, 4> kWheelButtons{4, 5, 6, 7};

// The keys held for combination `combo`, one bit per modifier.
std::vector<KeySym> ModifiersOf(unsigned combo)
{
    constexpr std::array<KeySym, 4> kKeys{XK_Shift_L, XK_Control_L, XK_Alt_L, XK_Super_L};
    std::vector<KeySym> keys;
    for (unsigned bit = 0; bit < kKeys.size(); ++bit)
        if ((combo >> bit & 1U) != 0)
            keys.push_back(kKeys[bit]);
    return keys;
}

class LockedButtons : public ProgramTest, public testing::WithParamInterface<LockRow> {
protected:
    void ToggleLock()
    {
        if (GetParam().lock == NoSymbol)
            return;
        input_.Chord({GetParam().lock});
        input_.Sync();
    }
};

TEST_P(LockedButtons, PointerButtonsAddPointsUnderEveryModifierCombination)
{
    ToggleLock();
    ASSERT_TRUE(HeldStateIs(x_, GetParam().lockMask));

    Gestures gestures;
    Points expected;
    constexpr unsigned kCombinations = 16;
    for (unsigned combo = 0; combo < kCombinations; ++combo) {
        const Points spots = Scatter(kPointerButtons.size() + kWheelButtons.size(), GetParam().firstSeed + combo);
        const std::vector<KeySym> held = ModifiersOf(combo);
        gestures.push_back(HoldKeys(held));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const bool pointer = i < kPointerButtons.size();
            gestures.push_back(OnSurface(spots[i].x, spots[i].y));
            gestures.push_back(Click(pointer ? kPointerButtons[i] : kWheelButtons[i - kPointerButtons.size()]));
            if (pointer)
                expected.push_back(spots[i]);
        }
        gestures.push_back(ReleaseKeys(held));
    }
    Do(gestures + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(expected, kTail)));
    EXPECT_TRUE(HeldStateIs(x_, GetParam().lockMask));

    ToggleLock();
    EXPECT_TRUE(NothingHeld());
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

constexpr std::array kLocks{
    LockRow{"no_lock", NoSymbol, 0, 1},
    LockRow{"caps_lock", XK_Caps_Lock, LockMask, 17},
    LockRow{"num_lock", XK_Num_Lock, Mod2Mask, 33},
};

INSTANTIATE_TEST_SUITE_P(Hostile, LockedButtons, testing::ValuesIn(kLocks), CaseName());

} // namespace
} // namespace curvillon::e2e
