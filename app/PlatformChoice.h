#pragma once

#include <string>

namespace curvillon {

// The environment variables that decide which display Qt talks to; an unset
// variable reads as empty, as Qt reads it.
struct DisplayEnvironment {
    std::string qtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    std::string x11Display;     // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string sessionType;    // XDG_SESSION_TYPE
};

[[nodiscard]] DisplayEnvironment ReadDisplayEnvironment();

// The Qt platform to ask for, or an empty string to leave Qt's own choice.
// A Wayland client cannot place its windows, so where X11 is at hand beside
// Wayland (XWayland) the program runs on X11, unless the user chose a platform.
[[nodiscard]] std::string ChooseQtPlatform(const DisplayEnvironment& environment);

} // namespace curvillon
