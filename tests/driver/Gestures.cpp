/*
 * Turns a list of hand steps into fake input calls, running them in list order without waiting
 * between them except where a step awaits focus. Places are translated into window or screen
 * coordinates before the pointer moves. The modifiers held are kept in the caller's HandState, so
 * a key pressed by one list can stay down through the next until a release step. A final sync
 * makes the server take everything before the caller looks at the result.
 */
#include "Gestures.h"

#include <X11/keysym.h>

#include <array>

namespace curvillon::e2e {

namespace {

// The key a hand holds for each modifier bit, in the order it presses them.
constexpr std::array<std::pair<unsigned, KeySym>, 4> kModifierKeys{{
    {steps::kShift, XK_Shift_L},
    {steps::kCtrl, XK_Control_L},
    {steps::kAlt, XK_Alt_L},
    {steps::kSuper, XK_Super_L},
}};

// Surface places count from the surface's corner, so the offset is added on both axes to get
// client coordinates: surface pixel (0, 0) becomes (kSurfaceOffset, kSurfaceOffset) of the drawing
// window.
void MoveOver(FakeInput& input, const ProgramWindows& windows, const steps::Place& place)
{
    switch (place.over) {
    case steps::Place::Over::Surface:
        input.MoveOver(windows.drawing, place.x + drawing::kSurfaceOffset, place.y + drawing::kSurfaceOffset);
        break;
    case steps::Place::Over::DrawingWindow:
        input.MoveOver(windows.drawing, place.x, place.y);
        break;
    case steps::Place::Over::Panel:
        input.MoveOver(windows.panel, place.x, place.y);
        break;
    case steps::Place::Over::Screen:
        input.MoveOnScreen(place.x, place.y);
        break;
    }
}

// Skips a modifier already held, so asking twice presses it once and one release is enough.
void HoldModifiers(FakeInput& input, HandState& hand, unsigned modifiers)
{
    for (const auto& [bit, key] : kModifierKeys) {
        if ((modifiers & bit) == 0 || (hand.modifiersHeld & bit) != 0)
            continue;
        input.KeyDown(key);
        hand.modifiersHeld |= bit;
    }
}

// Walks the table backwards, so keys come up in the reverse of the table's order: with shift and
// alt held, Alt_L is released first, then Shift_L. With nothing held it sends nothing.
void ReleaseModifiers(FakeInput& input, HandState& hand)
{
    for (auto held = kModifierKeys.rbegin(); held != kModifierKeys.rend(); ++held) {
        if ((hand.modifiersHeld & held->first) == 0)
            continue;
        input.KeyUp(held->second);
        hand.modifiersHeld &= ~held->first;
    }
}

} // namespace

void Perform(FakeInput& input, const ProgramWindows& windows, HandState& hand, const steps::Steps& steps,
             const std::function<void(Window)>& awaitFocus)
{
    using Kind = steps::Step::Kind;
    for (const steps::Step& step : steps) {
        switch (step.kind) {
        case Kind::Move:
            MoveOver(input, windows, step.at);
            break;
        case Kind::Down:
            input.ButtonDown(step.button);
            break;
        case Kind::Up:
            input.ButtonUp(step.button);
            break;
        case Kind::Click:
            input.Click(step.button);
            break;
        case Kind::HoldKeys:
            HoldModifiers(input, hand, step.modifiers);
            break;
        case Kind::ReleaseKeys:
            ReleaseModifiers(input, hand);
            break;
        case Kind::Key:
            if (step.repeats > 0) {
                input.HoldKey(step.key, step.repeats);
                break;
            }
            input.KeyDown(step.key);
            input.KeyUp(step.key);
            break;
        case Kind::AwaitFocus:
            input.Sync();
            // The sync comes first so that the wait starts after the server has the input meant to
            // move the focus. Any place other than the panel means the drawing window.
            awaitFocus(step.at.over == steps::Place::Over::Panel ? windows.panel : windows.drawing);
            break;
        }
    }
    input.Sync();
}

} // namespace curvillon::e2e
