#pragma once

#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"

namespace curvillon {

// The program's two windows, made as main makes them (neither shows itself)
// and shown as it shows them on X11 and Qt's offscreen platform: the panel
// first, then the drawing window over it. The drawing window goes first at
// the end (the members' order), as it holds on to the panel.
class ProgramWindows {
public:
    ProgramWindows();

    // Shows both and waits until the drawing window, shown last, is exposed;
    // false if it never was.
    [[nodiscard]] bool Show();

    [[nodiscard]] TControl_Panel& Panel() { return panel_; }
    [[nodiscard]] TDraw2D& Drawing() { return drawing_; }

private:
    TControl_Panel panel_;
    TDraw2D drawing_;
};

} // namespace curvillon
