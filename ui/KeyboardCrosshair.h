#pragma once

#include "core/raster/RasterSurface.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace curvillon {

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

    explicit KeyboardCrosshair(QSize surface);

    // What a key press means here. A key held down places one point only:
    // its repeats place none. Keys with Ctrl, Alt or Meta are never ours.
    Action Key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    [[nodiscard]] QPoint Position() const { return position_; }
    [[nodiscard]] bool Shown() const { return shown_; }
    void Hide() { shown_ = false; }

    // One pixel of the crosshair, in surface pixels.
    struct Pixel {
        QPoint at;
        Rgb color;
    };
    // Its pixels, clipped to the surface: black arms with a white rim, so
    // that it shows on every picture, and a gap in the middle, so that the
    // point under it shows too.
    [[nodiscard]] std::vector<Pixel> Pixels() const;
    // The surface pixels it covers.
    [[nodiscard]] QRect Bounds() const;

private:
    QSize surface_;
    QPoint position_;
    bool shown_ = false;
};

} // namespace curvillon
