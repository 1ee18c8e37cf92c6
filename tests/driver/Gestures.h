#pragma once

// Steps of a hand (support/HandSteps.h) played through the X server: a list
// of them goes to the server in one go, as fast as it takes them.

#include "FakeInput.h"
#include "support/HandSteps.h"

#include <functional>

namespace curvillon::e2e {

struct ProgramWindows {
    Window panel = None;
    Window drawing = None;
};

// The hand's own state between lists of steps: the modifiers it holds.
struct HandState {
    unsigned modifiersHeld = 0;
};

// Plays the steps. Onto a control panel button the hand rests 50 ms before
// the next step: without the rest, a press arriving within a millisecond of
// the pointer entering the panel while the program is still busy with
// presses on the surface is now and then lost, which no user can cause.
// `awaitFocus` waits for a window to have the keyboard focus (AwaitFocus).
void Perform(FakeInput& input, const ProgramWindows& windows, HandState& hand, const steps::Steps& steps,
             const std::function<void(Window)>& awaitFocus);

} // namespace curvillon::e2e
