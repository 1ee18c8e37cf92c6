#pragma once

#include <string>
#include <string_view>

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

// The system the program is built for, as far as the choice goes.
enum class OperatingSystem {
    Unix,
    Windows
};
#if defined(_WIN32)
inline constexpr OperatingSystem kThisSystem = OperatingSystem::Windows;
#else
inline constexpr OperatingSystem kThisSystem = OperatingSystem::Unix;
#endif

// The Qt platform to ask for, or an empty string to leave Qt's own choice.
// A Wayland client cannot place its windows, so where X11 is at hand beside
// Wayland (XWayland) the program runs on X11, unless the user chose a platform.
// Windows has one platform, Qt's own choice there, whatever display variables
// a Unix parent left in the environment (Wine passes them on).
[[nodiscard]] std::string ChooseQtPlatform(const DisplayEnvironment& environment, OperatingSystem system = kThisSystem);

// Whether `platformName` (QGuiApplication::platformName()) is one of Qt's
// Wayland plugins, all named "wayland" or "wayland-<variant>" (wayland-egl,
// wayland-brcm, ...).
[[nodiscard]] bool IsWaylandPlatform(std::string_view platformName);

} // namespace curvillon
