/*
 * Turns input written as data into calls on FakeInput. Small builder functions fill in Gesture
 * values, the list functions join them, and Perform plays a finished list from front to back
 * against the windows it is given. Nothing reaches the X server while a list is being built, so a
 * test can put a whole scenario together first and send it without pauses of its own.
 */
#include "Gestures.h"

#include <chrono>
#include <thread>
#include <utility>

namespace curvillon::e2e {

namespace {

constexpr auto kHandRest = std::chrono::milliseconds(50);

Gesture Move(Gesture::Over over, int x, int y)
{
    return {Gesture::Kind::Move, over, x, y, 0, 1, {}};
}

// Perform reads the place only for a Move, so the Screen and 0, 0 filled in here are never used: a
// button acts wherever the pointer was left.
Gesture WithButton(Gesture::Kind kind, unsigned button, int times = 1)
{
    return {kind, Gesture::Over::Screen, 0, 0, button, times, {}};
}

void MoveOver(FakeInput& input, const ProgramWindows& windows, const Gesture& move)
{
    // Surface points count from the surface's own corner, which lies kSurfaceOffset inside the
    // drawing window both ways. The other three places are passed on as they are.
    switch (move.over) {
    case Gesture::Over::Surface:
        input.MoveOver(windows.drawing, move.x + drawing::kSurfaceOffset, move.y + drawing::kSurfaceOffset);
        break;
    case Gesture::Over::DrawingWindow:
        input.MoveOver(windows.drawing, move.x, move.y);
        break;
    case Gesture::Over::Panel:
        input.MoveOver(windows.panel, move.x, move.y);
        break;
    case Gesture::Over::Screen:
        input.MoveOnScreen(move.x, move.y);
        break;
    }
}

} // namespace

Gesture OnSurface(int x, int y)
{
    return Move(Gesture::Over::Surface, x, y);
}

Gesture OnDrawingWindow(int x, int y)
{
    return Move(Gesture::Over::DrawingWindow, x, y);
}

Gesture OnPanel(int x, int y)
{
    return Move(Gesture::Over::Panel, x, y);
}

Gesture OnPanel(ClientPoint at)
{
    return OnPanel(at.x, at.y);
}

Gesture OnScreen(int x, int y)
{
    return Move(Gesture::Over::Screen, x, y);
}

Gesture Down(unsigned button)
{
    return WithButton(Gesture::Kind::ButtonDown, button);
}

Gesture Up(unsigned button)
{
    return WithButton(Gesture::Kind::ButtonUp, button);
}

Gesture Click(unsigned button, int times)
{
    return WithButton(Gesture::Kind::Click, button, times);
}

Gesture HoldKeys(std::vector<KeySym> keys)
{
    return {Gesture::Kind::KeysDown, Gesture::Over::Screen, 0, 0, 0, 1, std::move(keys)};
}

Gesture ReleaseKeys(std::vector<KeySym> keys)
{
    return {Gesture::Kind::KeysUp, Gesture::Over::Screen, 0, 0, 0, 1, std::move(keys)};
}

Gestures OntoPanelButton(ClientPoint button)
{
    return {OnPanel(button), {Gesture::Kind::Rest, Gesture::Over::Screen, 0, 0, 0, 1, {}}};
}

Gestures ClicksAt(std::span<const SurfacePoint> points, unsigned button)
{
    Gestures gestures;
    for (const SurfacePoint point : points) {
        gestures.push_back(OnSurface(point.x, point.y));
        gestures.push_back(Click(button));
    }
    return gestures;
}

// `first` is taken by value, so in a chain such as a + b + c the temporary list is moved along and
// grows, while the named lists stay unchanged.
Gestures operator+(Gestures first, const Gestures& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

void Perform(FakeInput& input, const ProgramWindows& windows, const Gestures& gestures)
{
    for (const Gesture& gesture : gestures) {
        switch (gesture.kind) {
        case Gesture::Kind::Move:
            MoveOver(input, windows, gesture);
            break;
        case Gesture::Kind::ButtonDown:
            input.ButtonDown(gesture.button);
            break;
        case Gesture::Kind::ButtonUp:
            input.ButtonUp(gesture.button);
            break;
        case Gesture::Kind::Click:
            input.Click(gesture.button, gesture.times);
            break;
        case Gesture::Kind::KeysDown:
            for (const KeySym key : gesture.keys)
                input.KeyDown(key);
            break;
        case Gesture::Kind::KeysUp:
            // Released in the reverse of the listed order: keys given as Control, A let go of A
            // first, so the modifier outlasts the key it modifies.
            for (auto key = gesture.keys.rbegin(); key != gesture.keys.rend(); ++key)
                input.KeyUp(*key);
            break;
        case Gesture::Kind::Rest:
            // Synced before the sleep, so that the rest comes after the move instead of delaying
            // it together with what follows.
            input.Sync();
            std::this_thread::sleep_for(kHandRest);
            break;
        }
    }
    input.Sync();
}

} // namespace curvillon::e2e
