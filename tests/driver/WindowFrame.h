#pragma once

// The frame a system draws around each of a program's top-level windows
// itself, inside the window the X server knows (Wine's windows: their
// borders and title bar are part of the X window). Every place the tests
// read or press is in a window's client area, inside that frame; without a
// window manager on X11 there is no frame and the client area is the window.

namespace curvillon::e2e {

// In device pixels.
struct WindowFrame {
    int side = 0; // the border's width at the left, right and bottom
    int top = 0;  // the border and the title bar above the client area
};

// The frame of every top-level window in this run; none unless set.
void SetWindowFrame(WindowFrame frame);
[[nodiscard]] WindowFrame TheWindowFrame();

// The frame Wine draws around a resizable window at a display scale (1.5
// for 150 %), with its default metrics: a border of 3 pixels and 1 scaled
// (BorderWidth), and above the client area that border and a title bar of
// 18 pixels scaled and 1 (CaptionHeight), each scaled as Windows' MulDiv
// does, to the nearest pixel with halves up.
[[nodiscard]] WindowFrame WineFrame(double scale);

} // namespace curvillon::e2e
