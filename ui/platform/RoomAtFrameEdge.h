#pragma once

class QWidget;

namespace curvillon {

// Gives a top-level window blank room inside its right and bottom edges, as
// wide as its frame there, from the moment it is first shown.
//
// Qt's Wayland plugin draws the window frame itself, and when it tells a
// press on the client area from one on the frame it takes the frame's width
// off the client area's size once too often: presses on the last pixels of
// the client area next to the right and bottom frame reach neither the
// window nor the frame. Without this room those would be the drawing
// surface's last two columns and rows. A layout, if the window has one, keeps
// its widgets where and as large as they were.
void MakeRoomAtFrameEdge(QWidget& window);

} // namespace curvillon
