#pragma once

#include <cstdint>
#include <map>

namespace curvillon {

// Which pointer events a page turns into presses, as the desktop's window
// system does. A browser gives a `pointerdown` for a pointer's first button
// only; a second button pressed while one is held comes as a `pointermove`
// whose buttons gained a bit. As on the desktop, while any button is held
// every further press goes to where the first went: a chord begun on the
// surface adds a point wherever a further button goes down over the
// surface, and a chord begun anywhere else adds none. Each touch and pen is
// a pointer of its own.
class PagePresses {
public:
    enum class Event {
        Down,
        Move,
        Up
    };

    // Whether this event of pointer `pointer`, whose buttons are now
    // `buttons` (the bits of PointerEvent.buttons), presses a button over
    // the surface: `overSurface` tells whether its position shows a surface
    // pixel.
    [[nodiscard]] bool IsPress(Event event, std::int32_t pointer, std::uint32_t buttons, bool overSurface);

private:
    struct Held {
        std::uint32_t buttons = 0;
        bool onSurface = false; // where its first button went down
    };
    std::map<std::int32_t, Held> held_;
};

} // namespace curvillon
