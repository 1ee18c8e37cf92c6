#pragma once

#include "app/ShowOrder.h"

class QWidget;

namespace curvillon {

class PlatformWorkarounds;

// Starts the program's two windows, once both exist: fits each to the
// platform (`workarounds`), then shows them in the order the platform wants.
void StartWindows(const PlatformWorkarounds& workarounds, QWidget& panel, QWidget& drawing);

// Shows the control panel and the drawing window in `order`: the panel, then
// the drawing window at once; or the drawing window, then the panel once the
// drawing window's first frame is out (ShowAfterFirstFrame).
void ShowWindows(QWidget& panel, QWidget& drawing, ShowOrder order);

} // namespace curvillon
