#pragma once

// Input written as a user would give it: move over a place of one of the
// program's windows or of the screen, press or release a button, hold keys.
// A list of gestures goes to the X server in one go, as fast as it takes it.

#include "FakeInput.h"
#include "support/ProgramLayout.h"

#include <span>
#include <vector>

namespace curvillon::e2e {

struct SurfacePoint {
    int x = 0;
    int y = 0;
};

using Points = std::vector<SurfacePoint>;

struct ProgramWindows {
    Window panel = None;
    Window drawing = None;
};

struct Gesture {
    enum class Kind {
        Move,
        ButtonDown,
        ButtonUp,
        Click,
        KeysDown,
        KeysUp,
        Rest,
    };
    // What a move's x and y are relative to.
    enum class Over {
        Surface,
        DrawingWindow, // its client area, the border included
        Panel,
        Screen,
    };

    Kind kind = Kind::Move;
    Over over = Over::Screen;
    int x = 0;
    int y = 0;
    unsigned button = 0;
    int times = 1;
    std::vector<KeySym> keys;
};

using Gestures = std::vector<Gesture>;

[[nodiscard]] Gesture OnSurface(int x, int y);
[[nodiscard]] Gesture OnDrawingWindow(int x, int y);
[[nodiscard]] Gesture OnPanel(int x, int y);
[[nodiscard]] Gesture OnPanel(ClientPoint at);
[[nodiscard]] Gesture OnScreen(int x, int y);
[[nodiscard]] Gesture Down(unsigned button);
[[nodiscard]] Gesture Up(unsigned button);
[[nodiscard]] Gesture Click(unsigned button, int times = 1);
[[nodiscard]] Gesture HoldKeys(std::vector<KeySym> keys);
[[nodiscard]] Gesture ReleaseKeys(std::vector<KeySym> keys);

// Over a control panel button, then a 50 ms rest, as a hand does. Without
// the rest, a press arriving within a millisecond of the pointer entering the
// panel while the program is still busy with presses on the surface is now
// and then lost, which no user can cause; gestures that depend on such a
// press counting use this.
[[nodiscard]] Gestures OntoPanelButton(ClientPoint button);

// A click with `button` on each point in turn.
[[nodiscard]] Gestures ClicksAt(std::span<const SurfacePoint> points, unsigned button = 1);

// `first` followed by `then`.
[[nodiscard]] Gestures operator+(Gestures first, const Gestures& then);

void Perform(FakeInput& input, const ProgramWindows& windows, const Gestures& gestures);

} // namespace curvillon::e2e
