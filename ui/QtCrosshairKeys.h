#pragma once

#include "interaction/KeyboardCrosshair.h"

#include <Qt>

namespace curvillon {

// Qt's names for the crosshair's keys and modifiers.
[[nodiscard]] CrosshairKey CrosshairKeyOf(int qtKey);
[[nodiscard]] KeyModifiers KeyModifiersOf(Qt::KeyboardModifiers modifiers);

} // namespace curvillon
