#pragma once

namespace curvillon {

// How the program's windows appear to a screen reader (AT-SPI on Linux).
//
// Qt takes a window built straight on QWidget for a mere client area (a
// "filler"), so a screen reader would not announce the control panel and the
// drawing window as windows. Installed once the application exists, before
// the windows are made, this gives each the role of a window (a "frame"),
// named by its title. It also leaves the drawing window's border panel out:
// it is decoration, and an unnamed frame inside the window would only be
// read out as one more, empty, window; the drawing surface sits straight in
// the drawing window instead, a canvas labelled by where the keyboard's next
// point goes, which a screen reader reads again at each move of the
// crosshair and each point set.
void InstallAccessibleWindows();

} // namespace curvillon
