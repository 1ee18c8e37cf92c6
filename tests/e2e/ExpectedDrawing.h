#pragma once

#include "support/ReferenceDrawing.h"

#include <cstdint>

namespace curvillon::e2e {

// What the program's surface should show: its start-up state, then the
// presses and color choices made since, drawn by the core itself.
class ExpectedDrawing : public ReferenceDrawing {
public:
    static constexpr std::int32_t kSide = kDrawingSide;

    void ChooseColor(Rgb color) { SetCurveColor(color); }
};

} // namespace curvillon::e2e
