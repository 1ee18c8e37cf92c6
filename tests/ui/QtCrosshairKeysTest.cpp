// Qt's keys and modifiers as the crosshair knows them.
#include "ui/QtCrosshairKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace curvillon {
namespace {

TEST(QtCrosshairKeys, EveryKeyThatSetsAPointIsPlaceAndOthersAreNone)
{
    const std::pair<int, CrosshairKey> keys[] = {
        {Qt::Key_Left, CrosshairKey::Left},     {Qt::Key_Right, CrosshairKey::Right},
        {Qt::Key_Up, CrosshairKey::Up},         {Qt::Key_Down, CrosshairKey::Down},
        {Qt::Key_Home, CrosshairKey::Home},     {Qt::Key_End, CrosshairKey::End},
        {Qt::Key_PageUp, CrosshairKey::PageUp}, {Qt::Key_PageDown, CrosshairKey::PageDown},
        {Qt::Key_Space, CrosshairKey::Place},   {Qt::Key_Return, CrosshairKey::Place},
        {Qt::Key_Enter, CrosshairKey::Place},   {Qt::Key_Tab, CrosshairKey::Other},
        {Qt::Key_A, CrosshairKey::Other},       {Qt::Key_Escape, CrosshairKey::Other},
    };
    for (const auto& [qtKey, key] : keys)
        EXPECT_EQ(CrosshairKeyOf(qtKey), key) << "Qt key " << qtKey;
}

// The keypad's arrows and Enter come with Qt's keypad modifier, which is no
// modifier to the crosshair; Ctrl, Alt and Meta each are.
TEST(QtCrosshairKeys, ModifiersAreShiftControlAltAndMetaOnly)
{
    const auto held = [](Qt::KeyboardModifiers modifiers) {
        const KeyModifiers m = KeyModifiersOf(modifiers);
        return std::array<bool, 4>{m.shift, m.control, m.alt, m.meta};
    };
    EXPECT_EQ(held(Qt::KeypadModifier), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(held(Qt::ShiftModifier | Qt::KeypadModifier), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(held(Qt::ControlModifier), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(held(Qt::AltModifier), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(held(Qt::MetaModifier), (std::array<bool, 4>{false, false, false, true}));
}

} // namespace
} // namespace curvillon
