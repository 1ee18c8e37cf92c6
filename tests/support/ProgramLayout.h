#pragma once

// Where the program's controls are, in its windows' client pixels: the one
// place the widget and end-to-end tests take them from.

namespace curvillon {

struct ClientPoint {
    int x = 0;
    int y = 0;
};

struct ClientRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

namespace panel {

inline constexpr int kWidth = 220;
inline constexpr int kHeight = 125;

// The middle of each button.
inline constexpr ClientPoint kClear{46, 20};
inline constexpr ClientPoint kExit{130, 20};
inline constexpr ClientPoint kCurveColor{48, 82};

inline constexpr ClientRect kSwatch{96, 72, 81, 25};

// Below the swatch, clear of every control.
inline constexpr ClientPoint kEmptySpot{200, 110};

} // namespace panel

namespace drawing {

// The surface lies inside a one-pixel border of the window's client area.
inline constexpr int kSurfaceOffset = 1;
inline constexpr int kSurfaceSide = 500;
inline constexpr int kWindowSide = kSurfaceSide + 2 * kSurfaceOffset;

} // namespace drawing

inline constexpr const char* kPanelTitle = "Control Panel";
inline constexpr const char* kDrawingTitle = "Curvillon";
inline constexpr const char* kColorDialogTitle = "Select Color";

} // namespace curvillon
