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

// A place on the screen, in its pixels.
struct ScreenPlace {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};

namespace panel {

inline constexpr int kWidth = 220;
inline constexpr int kHeight = 125;

// Where the window asks to be put on the screen, as ui/ControlPanel.cpp
// moves it (its frame's top left).
inline constexpr ScreenPlace kRequestedPosition{6, 77};

// The buttons' captions, which are their accessible names too.
inline constexpr const char* kClearCaption = "Clear";
inline constexpr const char* kExitCaption = "Exit";
inline constexpr const char* kCurveColorCaption = "Curve Color";

// The middle of each button.
inline constexpr ClientPoint kClear{46, 20};
inline constexpr ClientPoint kExit{130, 20};
inline constexpr ClientPoint kCurveColor{48, 82};

inline constexpr ClientRect kSwatch{96, 72, 81, 25};
// The swatch's accessible name; its description names the color.
inline constexpr const char* kSwatchName = "Curve color";

// Below the swatch, clear of every control.
inline constexpr ClientPoint kEmptySpot{200, 110};

} // namespace panel

namespace drawing {

// The surface lies inside a one-pixel border of the window's client area.
inline constexpr int kSurfaceOffset = 1;
inline constexpr int kSurfaceSide = 500;
inline constexpr int kWindowSide = kSurfaceSide + 2 * kSurfaceOffset;

// Where the window asks to be put on the screen, as ui/Graph2D_Bezi.cpp
// moves it (its frame's top left).
inline constexpr ScreenPlace kRequestedPosition{234, 77};

// The surface's accessible name.
inline constexpr const char* kSurfaceName = "Drawing surface";

} // namespace drawing

inline constexpr const char* kPanelTitle = "Control Panel";
inline constexpr const char* kDrawingTitle = "Curvillon";
inline constexpr const char* kColorDialogTitle = "Select Color";

} // namespace curvillon
