#pragma once

// Points set from the keyboard, as steps (support/HandSteps.h): the
// crosshair is moved with Shift and the arrows by tens, then by ones, and
// each point is set with a key. The drawing window must have the focus
// first (FocusDrawingWindow).

#include "support/HandSteps.h"
#include "support/TestPoints.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace curvillon::steps {

// Where the crosshair starts: the surface's middle.
inline constexpr TScreenPoint kCrosshairStart{drawing::kSurfaceSide / 2, drawing::kSurfaceSide / 2};

// A press on the drawing window's border, which is no point: the window
// system gives the window the focus, and the window gives it the surface.
// Keys typed before the focus has moved would go to the window that had it.
[[nodiscard]] inline Steps FocusDrawingWindow()
{
    return {OnDrawingWindow(0, 0), Click(), AwaitFocus(Place::Over::DrawingWindow)};
}

// The crosshair moved from `from` to `to`.
[[nodiscard]] inline Steps CrosshairFromTo(TScreenPoint from, TScreenPoint to)
{
    Steps steps;
    const auto along = [&](int distance, unsigned less, unsigned more) {
        const unsigned key = distance < 0 ? less : more;
        const int length = std::abs(distance);
        if (length >= 10) {
            steps.push_back(HoldKeys(kShift));
            for (int i = 0; i < length / 10; ++i)
                steps.push_back(Key(key));
            steps.push_back(ReleaseKeys());
        }
        for (int i = 0; i < length % 10; ++i)
            steps.push_back(Key(key));
    };
    along(to.x - from.x, keys::kLeft, keys::kRight);
    along(to.y - from.y, keys::kUp, keys::kDown);
    return steps;
}

// Each point set in turn with `setKey`, the crosshair starting at `from`.
[[nodiscard]] inline Steps KeyedPointsAt(const Points& points, TScreenPoint from = kCrosshairStart,
                                         unsigned setKey = keys::kSpace)
{
    Steps steps;
    for (const TScreenPoint at : points) {
        steps = steps + CrosshairFromTo(from, at);
        steps.push_back(Key(setKey));
        from = at;
    }
    return steps;
}

// Steps from the keyboard, and the points they must set, no more, no fewer.
struct KeyedRow {
    std::string name;
    Steps steps;
    Points points;
};

// Drawing from the keyboard alone, and mixed with the mouse. Both suites
// play these, and compare with the core's drawing of the same points.
[[nodiscard]] inline std::vector<KeyedRow> KeyedDrawingRows()
{
    constexpr int kLast = drawing::kSurfaceSide - 1;
    const Points firstTwo = FirstOf(kChain, 2);
    const Points middleTwo{kChain[2], kChain[3]};
    const Points lastTwo{kChain[4], kChain[5]};
    Steps toTheCorners = FocusDrawingWindow();
    for (const unsigned key : {keys::kHome, keys::kPageUp, keys::kSpace, keys::kEnd, keys::kSpace, keys::kPageDown,
                               keys::kSpace, keys::kHome, keys::kSpace})
        toTheCorners.push_back(Key(key));
    Steps pastTheEdges = FocusDrawingWindow() + Steps{HoldKeys(kShift)};
    for (int i = 0; i < 30; ++i)
        pastTheEdges = pastTheEdges + Steps{Key(keys::kLeft), Key(keys::kUp)};
    pastTheEdges =
        pastTheEdges + Steps{ReleaseKeys(), Key(keys::kLeft), Key(keys::kUp), Key(keys::kSpace), HoldKeys(kShift)};
    for (int i = 0; i < 60; ++i)
        pastTheEdges = pastTheEdges + Steps{Key(keys::kRight), Key(keys::kDown)};
    pastTheEdges = pastTheEdges + Steps{ReleaseKeys(), Key(keys::kRight), Key(keys::kDown), Key(keys::kSpace)};
    return {
        {"the chain set with Space", FocusDrawingWindow() + KeyedPointsAt(kChain), kChain},
        {"the chain set with Return", FocusDrawingWindow() + KeyedPointsAt(kChain, kCrosshairStart, keys::kReturn),
         kChain},
        {"the chain set with the keypad's Enter",
         FocusDrawingWindow() + KeyedPointsAt(kChain, kCrosshairStart, keys::kKeypadEnter), kChain},
        // A press hides the crosshair and leaves it where it was.
        {"keys and presses taking turns",
         FocusDrawingWindow() + KeyedPointsAt(firstTwo) + ClicksAt(middleTwo) + KeyedPointsAt(lastTwo, kChain[1]),
         kChain},
        {"the corners, with Home, End, Page Up and Page Down",
         toTheCorners,
         {{0, 0}, {kLast, 0}, {kLast, kLast}, {0, kLast}}},
        {"the crosshair stops at the edges", pastTheEdges, {{0, 0}, {kLast, kLast}}},
    };
}

} // namespace curvillon::steps
