#pragma once

#include <string_view>

namespace curvillon {

// Which of the two windows is shown first.
enum class ShowOrder {
    PanelFirst,   // the panel, then the drawing window at once
    DrawingFirst, // the drawing window, then the panel once the drawing window is on screen
};

// Where the program places its windows itself (X11, offscreen), the panel is
// shown first. A Wayland compositor places them where it likes, possibly one
// over the other, and puts the window mapped last on top: there the panel
// comes last, so that the drawing window never hides it. `platformName` is
// QGuiApplication::platformName().
[[nodiscard]] ShowOrder ChooseShowOrder(std::string_view platformName);

} // namespace curvillon
