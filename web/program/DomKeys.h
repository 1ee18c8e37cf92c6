#pragma once

#include "interaction/KeyboardCrosshair.h"

#include <string_view>

namespace curvillon {

// A browser's name for a key (KeyboardEvent.key) as the crosshair knows it.
[[nodiscard]] CrosshairKey CrosshairKeyOfDomKey(std::string_view key);

} // namespace curvillon
