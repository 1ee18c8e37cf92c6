#pragma once

// Finding the program's windows on the display, as a user sees them: by
// title, by focus, by where they are.

#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curvillon::e2e {

// Viewable windows anywhere on the display whose title (_NET_WM_NAME, else
// WM_NAME) is exactly `title`.
[[nodiscard]] std::vector<Window> ViewableWindowsTitled(const XConnection& x, std::string_view title);

// Windows anywhere on the display titled `title`, mapped or not.
[[nodiscard]] std::vector<Window> WindowsTitled(const XConnection& x, std::string_view title);

// Waits for exactly one viewable window titled `title` while `keepWaiting`
// says so, `patience` at most; nothing, with the reason in `why`, if none or
// more than one show.
[[nodiscard]] std::optional<Window> WaitForWindowTitled(const XConnection& x, std::string_view title,
                                                        std::chrono::milliseconds patience,
                                                        const std::function<bool()>& keepWaiting, std::string& why);

// The window's title, empty if it has none or is gone.
[[nodiscard]] std::string TitleOf(const XConnection& x, Window window);

// The top-level window (a child of the root: there is no window manager)
// that holds the keyboard focus, or None.
[[nodiscard]] Window FocusedTopLevel(const XConnection& x);

// Where a window's client area lies on the screen, and how large it is.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Where a window asked to be put on the screen (WM_NORMAL_HINTS, the place
// given by the program or by the user); nothing if it named none.
[[nodiscard]] std::optional<ScreenPlace> RequestedPosition(const XConnection& x, Window window);

[[nodiscard]] std::optional<ScreenRect> GeometryOf(const XConnection& x, Window window);

[[nodiscard]] std::string Describe(const ScreenRect& rect);
[[nodiscard]] std::string Describe(const ScreenPlace& place);

} // namespace curvillon::e2e
