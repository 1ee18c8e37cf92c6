// Every button X delivers, under every combination of four modifier keys
// and with the caps and num locks on: pointer buttons add a point, the
// wheel's "buttons" 4 to 7 scroll and add none, and so do the buttons the
// system keeps from programs (ProgramTest.h). The buttons and modifiers
// are support/HostileRows.h's, which the widget suite presses too.

#include "ProgramTest.h"
#include "ScreenWaits.h"

#include "support/RowName.h"

#include <X11/keysym.h>

#include <array>
#include <cstdint>
#include <vector>

namespace curvillon::e2e {
namespace {

using namespace steps;

struct ModifierRow {
    const char* name;
    unsigned modifier; // as a hand holds it
    unsigned mask;     // as the X server reports it held
};

// The combination tests below mean something only if the keys they hold
// reach the X server as the modifiers they stand for.
class ModifierKey : public ProgramTest, public testing::WithParamInterface<ModifierRow> {};

TEST_P(ModifierKey, ReachesTheServerAsItsModifier)
{
    Do({HoldKeys(GetParam().modifier)});
    EXPECT_TRUE(HeldStateIs(x_, GetParam().mask));
    Do({ReleaseKeys()});
    EXPECT_TRUE(NothingHeld());
}

constexpr std::array kModifierKeys{
    ModifierRow{"shift", kShift, ShiftMask},
    ModifierRow{"ctrl", kCtrl, ControlMask},
    ModifierRow{"alt", kAlt, Mod1Mask},
    ModifierRow{"super", kSuper, Mod4Mask},
};

INSTANTIATE_TEST_SUITE_P(Hostile, ModifierKey, testing::ValuesIn(kModifierKeys), RowName());

struct LockRow {
    const char* name;
    KeySym lock;       // NoSymbol: no lock on
    unsigned lockMask; // as the X server reports the lock on
    std::uint64_t firstSeed;
};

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

    // The pointer's buttons, then the wheel's.
    std::vector<unsigned> buttons;
    buttons.reserve(hostile::kPointerButtons.size() + hostile::kWheelButtons.size());
    for (const hostile::NamedButton& named : hostile::kPointerButtons)
        buttons.push_back(named.button);
    buttons.insert(buttons.end(), hostile::kWheelButtons.begin(), hostile::kWheelButtons.end());

    Steps steps;
    Points expected;
    for (unsigned combo = 0; combo < hostile::kModifierCombinations; ++combo) {
        const Points spots = ScatteredPixels(buttons.size(), GetParam().firstSeed + combo);
        steps.push_back(HoldKeys(combo));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            steps.insert(steps.end(), {OnSurface(spots[i]), Click(buttons[i])});
            if (i < hostile::kPointerButtons.size() && !IsWithheld(buttons[i]))
                expected.push_back(spots[i]);
        }
        steps.push_back(ReleaseKeys());
    }
    Do(steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(expected, kTail)));
    EXPECT_TRUE(HeldStateIs(x_, GetParam().lockMask));

    ToggleLock();
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

constexpr std::array kLocks{
    LockRow{"no_lock", NoSymbol, 0, 1},
    LockRow{"caps_lock", XK_Caps_Lock, LockMask, 17},
    LockRow{"num_lock", XK_Num_Lock, Mod2Mask, 33},
};

INSTANTIATE_TEST_SUITE_P(Hostile, LockedButtons, testing::ValuesIn(kLocks), RowName());

} // namespace
} // namespace curvillon::e2e
