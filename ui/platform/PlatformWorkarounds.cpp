/*
 * Reads the platform's name once and chooses by it: the X11 release filter at construction, the
 * window adaptations in AdaptWindow, the Wayland round trip at destruction.
 */
#include "ui/platform/PlatformWorkarounds.h"

#include "app/PlatformChoice.h"
#include "ui/platform/KeepLogicalSize.h"
#include "ui/platform/ReleaseWherePointerWas.h"
#include "ui/platform/RoomAtFrameEdge.h"
#include "ui/platform/WaylandEnding.h"

#include <QGuiApplication>

namespace curvillon {

namespace {

bool IsX11Platform(const std::string& platform)
{
    return platform == "xcb";
}

} // namespace

// The filter's initializer reads platform_, so platform_ must stay declared before it in the
// class.
PlatformWorkarounds::PlatformWorkarounds()
    : platform_(QGuiApplication::platformName().toStdString()),
      releaseWherePointerWas_(IsX11Platform(platform_) ? InstallReleaseWherePointerWas() : nullptr)
{}

PlatformWorkarounds::~PlatformWorkarounds()
{
    if (IsWaylandPlatform(platform_))
        SettleWaylandConnection();
}

void PlatformWorkarounds::AdaptWindow(QWidget& window) const
{
    if (IsWaylandPlatform(platform_))
        MakeRoomAtFrameEdge(window);
    if (IsX11Platform(platform_))
        KeepLogicalSize(window);
}

} // namespace curvillon
