#pragma once

// What weston shows, as its scene graph tells it (weston-debug scene-graph):
// the top-level windows in the order it stacks them, and whether its desktop
// is up and painted.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curvillon::wayland {

// A rectangle on weston's outputs, from (x1, y1) to (x2, y2), the far
// corner outside it.
struct Box {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    [[nodiscard]] bool Overlaps(const Box& other) const
    {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }
    friend bool operator==(const Box&, const Box&) = default;
};

// A top-level window weston shows: its role (xdg_toplevel for a Wayland
// client's, another for an X11 one's), its title, where it is, frame
// included, and where its opaque inside is, if weston knows.
struct View {
    std::string role;
    std::string title;
    std::optional<Box> box;
    std::optional<Box> opaque;
};

[[nodiscard]] std::string Describe(const Box& box);
[[nodiscard]] std::string Describe(const View& view);
[[nodiscard]] std::string Describe(const std::vector<View>& views);

// The top-level windows, topmost first: weston lists its layers from the
// top down, and each layer's views likewise.
[[nodiscard]] std::vector<View> TopLevelViews(std::string_view sceneGraph);

// The desktop shell has put up its background and, at the output's top
// left, its panel, which weston leaves out of a window's room.
[[nodiscard]] bool DesktopUp(std::string_view sceneGraph);

// Every output has been painted since the last change: weston picks the
// window under the pointer from what it painted last, not from its layers.
[[nodiscard]] bool AllPainted(std::string_view sceneGraph);

} // namespace curvillon::wayland
