/*
 * Turns a platform name into a show order: "wayland-egl" gives DrawingFirst, "xcb" gives
 * PanelFirst.
 */
#include "app/ShowOrder.h"

#include "app/PlatformChoice.h"

namespace curvillon {

ShowOrder ChooseShowOrder(std::string_view platformName)
{
    return IsWaylandPlatform(platformName) ? ShowOrder::DrawingFirst : ShowOrder::PanelFirst;
}

} // namespace curvillon
