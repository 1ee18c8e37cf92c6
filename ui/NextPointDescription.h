#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>

namespace curvillon {

// What a screen reader says of the drawing surface: where the keyboard's
// crosshair is and which point of the segment the next press sets (from the
// chain's click index, -1 before the first point), then how to draw. The
// position comes first, so that it is heard even when the next key cuts the
// rest short.
[[nodiscard]] QString NextPointDescription(QPoint crosshair, std::int32_t clickIndex);

} // namespace curvillon
