#pragma once

class QWidget;

namespace curvillon {

// Shows `later` once `first`, a window already shown, is on screen and its
// first frame has gone out to the window system: from the event loop, after
// the first expose of `first`. At once should `first` be on screen already,
// or not shown at all.
void ShowAfterFirstFrame(QWidget& later, QWidget& first);

} // namespace curvillon
