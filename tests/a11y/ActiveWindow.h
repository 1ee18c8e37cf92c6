#pragma once

// A window manager's active window, read and changed as a taskbar does it
// (the window manager hints every desktop's manager follows, EWMH).

#include "XScreen.h"

namespace curvillon::a11y {

// The program window the window manager holds active, or None.
[[nodiscard]] Window ActiveWindow(const e2e::XConnection& x);

// Asks the window manager to make `window` (a program's window, not its
// frame) the active one, as a taskbar asks when it is clicked.
void RequestActivation(const e2e::XConnection& x, Window window);

} // namespace curvillon::a11y
