#include "app/PlatformChoice.h"

#include <cstdlib>

namespace curvillon {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

DisplayEnvironment ReadDisplayEnvironment()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
            Variable("XDG_SESSION_TYPE")};
}

std::string ChooseQtPlatform(const DisplayEnvironment& environment, OperatingSystem system)
{
    if (system == OperatingSystem::Windows)
        return {};
    // Qt turns to Wayland on either sign, so either one makes it a Wayland
    // session. An X server nested in one (DISPLAY pointing at it) is X11 too.
    const bool wayland = !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    if (!environment.qtPlatform.empty() || !wayland || environment.x11Display.empty())
        return {};
    // Should the X server not answer, Wayland is still better than nothing.
    return "xcb;wayland";
}

bool IsWaylandPlatform(std::string_view platformName)
{
    return platformName == "wayland" || platformName.starts_with("wayland-");
}

} // namespace curvillon
