#pragma once

#include "core/raster/PixelRect.h"
#include "core/raster/RasterSurface.h"

#include <cstdint>
#include <vector>

namespace curvillon {

// The keys the crosshair knows, whatever a toolkit calls them.
enum class CrosshairKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Place, // Space, Return or Enter
    Other,
};

// The modifier keys held with a key.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

// Where the keyboard puts the next point on the surface. It starts at the
// surface's centre; the arrow keys move it a pixel (ten with Shift), Home
// and End to the ends of its row, Page Up and Page Down to the ends of its
// column, never past an edge; Space or Enter places a point there. It is
// shown from the first key that moves or uses it until the next mouse press
// on the surface, drawn over the picture, never into it.
class KeyboardCrosshair {
public:
    enum class Action {
        NotMine, // a key this leaves to others
        Moved,   // the crosshair moved or was shown
        Place,   // add a point at Position()
        Held,    // a repeat of a key held down that places a point: nothing
    };

    KeyboardCrosshair(std::int32_t width, std::int32_t height);

    // What a key press means here. A key held down places one point only:
    // its repeats place none. Keys with Ctrl, Alt or Meta are never ours.
    Action Key(CrosshairKey key, KeyModifiers modifiers, bool autoRepeat);

    [[nodiscard]] TScreenPoint Position() const { return position_; }
    [[nodiscard]] bool Shown() const { return shown_; }
    void Hide() { shown_ = false; }

    // One pixel of the crosshair, in surface pixels.
    struct Pixel {
        TScreenPoint at;
        Rgb color;
    };
    // Its pixels, clipped to the surface: black arms with a white rim, so
    // that it shows on every picture, and a gap in the middle, so that the
    // point under it shows too.
    [[nodiscard]] std::vector<Pixel> Pixels() const;
    // The surface pixels it covers.
    [[nodiscard]] TPixelRect Bounds() const;

private:
    std::int32_t width_;
    std::int32_t height_;
    TScreenPoint position_;
    bool shown_ = false;
};

} // namespace curvillon
