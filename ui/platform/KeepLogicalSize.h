#pragma once

class QWidget;

namespace curvillon {

// Keeps a top-level window's size in logical pixels when it moves to a
// monitor of another scale. Qt on X11 keeps the window's size in device
// pixels there and changes its logical size instead: moved from a monitor
// at 100 % to one at 200 %, the drawing window would show a quarter of its
// surface at twice the size, and moved back the surface in a corner of a
// window twice as large. Wayland and Windows keep the logical size
// themselves, and then this changes nothing.
void KeepLogicalSize(QWidget& window);

} // namespace curvillon
