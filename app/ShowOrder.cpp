#include "app/ShowOrder.h"

namespace curvillon {

ShowOrder ChooseShowOrder(std::string_view platformName)
{
    // Qt's Wayland plugins are all named "wayland" or "wayland-<variant>"
    // (wayland-egl, wayland-brcm, ...).
    const bool wayland = platformName == "wayland" || platformName.starts_with("wayland-");
    return wayland ? ShowOrder::DrawingFirst : ShowOrder::PanelFirst;
}

} // namespace curvillon
