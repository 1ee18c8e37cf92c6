#pragma once

// Whether a window manager runs on the display, read as every desktop's
// manager tells it (the window manager hints, EWMH).

#include "XScreen.h"

namespace curvillon::e2e {

// The window a property of the root window names, or None.
[[nodiscard]] Window RootWindowProperty(const XConnection& x, const char* name);

// A window manager runs on the display and has said so.
[[nodiscard]] bool WindowManagerRunning(const XConnection& x);

} // namespace curvillon::e2e
