/*
 * Maps Qt key codes and modifier flags to CrosshairKey and KeyModifiers values, in two functions
 * that keep no state.
 */
#include "ui/QtCrosshairKeys.h"

namespace curvillon {

CrosshairKey CrosshairKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return CrosshairKey::Left;
    case Qt::Key_Right:
        return CrosshairKey::Right;
    case Qt::Key_Up:
        return CrosshairKey::Up;
    case Qt::Key_Down:
        return CrosshairKey::Down;
    case Qt::Key_Home:
        return CrosshairKey::Home;
    case Qt::Key_End:
        return CrosshairKey::End;
    case Qt::Key_PageUp:
        return CrosshairKey::PageUp;
    case Qt::Key_PageDown:
        return CrosshairKey::PageDown;
    // Qt gives the main Return key and the keypad's Enter separate codes, so both stand beside
    // Space.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CrosshairKey::Place;
    default:
        return CrosshairKey::Other;
    }
}

KeyModifiers KeyModifiersOf(Qt::KeyboardModifiers modifiers)
{
    // Filled by position: four bools in the wrong order would still compile.
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::MetaModifier)};
}

} // namespace curvillon
