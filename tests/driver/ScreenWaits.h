#pragma once

// What the tests wait for on the display. The program answers input in its
// own time, so each check polls until the display shows what it expects,
// which is how a test learns that its input has been handled, and fails with
// a report of the last thing it saw once its patience (Patience.h) has run
// out.

// GoogleTest and the core before Xlib, whose macros (None, Bool, ...) would
// break them.
#include <gtest/gtest.h>

#include "support/ReferenceDrawing.h"
#include "support/ValuePrinters.h"

#include "Patience.h"
#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <chrono>
#include <functional>
#include <initializer_list>

namespace curvillon::e2e {

// What a rectangle of a window should show: the color of each pixel, by its
// place relative to the rectangle's corner.
using Expectation = std::function<Rgb(int x, int y)>;

// Every pixel of the rectangle of the window's client area is what
// `expected` says.
[[nodiscard]] testing::AssertionResult RectMatches(const XConnection& x, Window window, ClientRect rect,
                                                   const Expectation& expected);

// The drawing window's surface shows exactly `expected`, every pixel.
[[nodiscard]] testing::AssertionResult SurfaceShows(const XConnection& x, Window drawing,
                                                    const ReferenceDrawing& expected);

// Every pixel of the rectangle of the window's client area is `color`.
[[nodiscard]] testing::AssertionResult RectShows(const XConnection& x, Window window, ClientRect rect, Rgb color);

// The window is unmapped or gone.
[[nodiscard]] testing::AssertionResult BecomesUnviewable(const XConnection& x, Window window);

// The X server shows the window at the point of its client area: no other
// window lies over it there, so a press there is the window's. A window
// manager takes a closed window's frame off the screen in its own time,
// after the window itself is unmapped.
[[nodiscard]] testing::AssertionResult ShownAt(const XConnection& x, Window window, ClientPoint at);

// The modifier and lock state the X server reports is exactly `mask`
// (ShiftMask, LockMask, ... Mod5Mask) and no pointer button is held.
[[nodiscard]] testing::AssertionResult HeldStateIs(const XConnection& x, unsigned mask);

// The keyboard focus is on the top-level window.
[[nodiscard]] testing::AssertionResult FocusIsOn(const XConnection& x, Window window);

// The program has handled every event the X server gave it before this call,
// input included: the window (any of the program's) is sent a _NET_WM_PING,
// which Qt answers in turn with the events before it. Input with no visible
// effect can be waited for this way.
[[nodiscard]] testing::AssertionResult CaughtUp(const XConnection& x, Window window);

// Asks each window to close as a window manager's close button does
// (WM_DELETE_WINDOW, which each must offer), all back to back, before the
// program can act on the first. A window may be named twice.
[[nodiscard]] testing::AssertionResult AskToClose(const XConnection& x, std::initializer_list<Window> windows);

} // namespace curvillon::e2e
