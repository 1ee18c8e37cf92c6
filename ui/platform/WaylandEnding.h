#pragma once

namespace curvillon {

// On Wayland, waits until the compositor has answered every request sent so
// far; elsewhere does nothing. Called once the windows are gone and before
// the application object is, it leaves Qt's Wayland reader with no read that
// it has yet to take up when Qt stops it.
//
// Why: Qt 6.4's Wayland reader thread, when told to stop, may leave a read
// that the main thread prepared for it and that it had not yet started;
// libwayland then waits for that read forever, and Qt's second reader thread
// with it, in its read of the compositor's last answers, while the main
// thread waits for that thread to end: the program never ends. Once the
// compositor has answered everything, the reader holds no such read.
void SettleWaylandConnection();

} // namespace curvillon
