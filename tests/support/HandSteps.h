#pragma once

// What a hand does to the program, written as plain data (no Qt, no X): move
// over a place of one of its windows or of the screen, press and release
// buttons, hold modifier keys. The widget tests play steps through a
// simulated hand, the end-to-end tests through the X server.
//
// Places are surface pixels or client pixels of the program's windows;
// buttons are X's button numbers (1 left, 2 middle, 3 right, 4 to 7 the
// wheel, 8 back, 9 forward, 10 the next one); modifiers are bits of kShift,
// kCtrl, kAlt and kSuper; keys are X keysyms (keys::), which the widget
// tests turn into Qt's keys and the end-to-end tests type as they are. Keys
// go where the window system sends them: to the window that has the focus.

#include "core/raster/RasterSurface.h"
#include "support/ProgramLayout.h"

#include <cstddef>
#include <vector>

namespace curvillon::steps {

using Points = std::vector<TScreenPoint>;

[[nodiscard]] inline Points Joined(Points first, const Points& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

[[nodiscard]] inline Points FirstOf(const Points& points, std::size_t count)
{
    return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)};
}

inline constexpr unsigned kShift = 1U;
inline constexpr unsigned kCtrl = 2U;
inline constexpr unsigned kAlt = 4U;
inline constexpr unsigned kSuper = 8U; // X's Mod4, Qt's Meta

// The keys the keyboard draws with, as X's keysyms (X11/keysym.h, which
// the Windows builds of the widget tests do not have).
namespace keys {
inline constexpr unsigned kSpace = 0x0020;
inline constexpr unsigned kReturn = 0xff0d;
inline constexpr unsigned kKeypadEnter = 0xff8d;
inline constexpr unsigned kHome = 0xff50;
inline constexpr unsigned kLeft = 0xff51;
inline constexpr unsigned kUp = 0xff52;
inline constexpr unsigned kRight = 0xff53;
inline constexpr unsigned kDown = 0xff54;
inline constexpr unsigned kPageUp = 0xff55;
inline constexpr unsigned kPageDown = 0xff56;
inline constexpr unsigned kEnd = 0xff57;
} // namespace keys

// Where the pointer goes.
struct Place {
    enum class Over {
        Surface,
        DrawingWindow, // its client area, the border included
        Panel,
        Screen, // outside both windows
    };
    Over over = Over::Screen;
    int x = 0;
    int y = 0;
};

// One thing a hand does.
struct Step {
    enum class Kind {
        Move,
        Down,
        Up,
        Click,
        HoldKeys,
        ReleaseKeys, // all of them
        // `key` pressed, then `repeats` more presses as the keyboard repeats
        // a key held down, then released. Through a real X server the key is
        // held for the server's own repeat, which gives at least as many: a
        // row's outcome must not hang on the exact number.
        Key,
        // Waits for the window `at` is over to have the keyboard focus, as a
        // person waits to see the window active before typing.
        AwaitFocus,
    };
    Kind kind = Kind::Move;
    Place at;
    unsigned button = 0;
    unsigned modifiers = 0;
    unsigned key = 0;
    unsigned repeats = 0;
};

using Steps = std::vector<Step>;

[[nodiscard]] constexpr Step OnSurface(int x, int y)
{
    return {Step::Kind::Move, {Place::Over::Surface, x, y}, 0, 0, 0, 0};
}
[[nodiscard]] constexpr Step OnSurface(TScreenPoint at)
{
    return OnSurface(at.x, at.y);
}
[[nodiscard]] constexpr Step OnDrawingWindow(int x, int y)
{
    return {Step::Kind::Move, {Place::Over::DrawingWindow, x, y}, 0, 0, 0, 0};
}
[[nodiscard]] constexpr Step OnPanel(ClientPoint at)
{
    return {Step::Kind::Move, {Place::Over::Panel, at.x, at.y}, 0, 0, 0, 0};
}
[[nodiscard]] constexpr Step OnScreen(int x, int y)
{
    return {Step::Kind::Move, {Place::Over::Screen, x, y}, 0, 0, 0, 0};
}
[[nodiscard]] constexpr Step Down(unsigned button)
{
    return {Step::Kind::Down, {}, button, 0, 0, 0};
}
[[nodiscard]] constexpr Step Up(unsigned button)
{
    return {Step::Kind::Up, {}, button, 0, 0, 0};
}
[[nodiscard]] constexpr Step Click(unsigned button = 1)
{
    return {Step::Kind::Click, {}, button, 0, 0, 0};
}
[[nodiscard]] constexpr Step HoldKeys(unsigned modifiers)
{
    return {Step::Kind::HoldKeys, {}, 0, modifiers, 0, 0};
}
[[nodiscard]] constexpr Step ReleaseKeys()
{
    return {Step::Kind::ReleaseKeys, {}, 0, 0, 0, 0};
}

[[nodiscard]] constexpr Step AwaitFocus(Place::Over window)
{
    return {Step::Kind::AwaitFocus, {window, 0, 0}, 0, 0, 0, 0};
}
[[nodiscard]] constexpr Step Key(unsigned keysym)
{
    return {Step::Kind::Key, {}, 0, 0, keysym, 0};
}
[[nodiscard]] constexpr Step HeldKey(unsigned keysym, unsigned repeats)
{
    return {Step::Kind::Key, {}, 0, 0, keysym, repeats};
}

[[nodiscard]] inline Steps ClicksAt(const Points& points, unsigned button = 1)
{
    Steps steps;
    for (const TScreenPoint at : points)
        steps.insert(steps.end(), {OnSurface(at), Click(button)});
    return steps;
}

[[nodiscard]] inline Steps operator+(Steps first, const Steps& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace curvillon::steps
