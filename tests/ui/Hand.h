#pragma once

#include "support/HandSteps.h"

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <Qt>

class QWindow;

namespace curvillon {

class TControl_Panel;
class TDraw2D;

// A user's hand on the mouse and the keyboard, playing the steps of
// support/HandSteps.h into the program's two windows as the X window system
// would deliver them: a move before every press at a new place, every event
// stamped one millisecond after the last (so presses close together in place
// pair up into double clicks), each button event carrying the modifiers
// held, and, while a button is held, every mouse event going to the window
// that took the first press. X's wheel "buttons" 4 to 7 arrive as the wheel
// events the window system makes of their presses, and add to no button held.
// Keys go to the window with the focus. Presses do not move the focus (no
// window system does it here): a step that waits for the focus asks for it.
//
// Presses on the screen outside both windows reach no window; with no client
// taking them, X then sends the moves and the release that follow to
// whichever window is under the pointer, buttons still held.
class Hand {
public:
    Hand(TControl_Panel& panel, TDraw2D& drawing);
    ~Hand();
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    Hand(Hand&&) = delete;
    Hand& operator=(Hand&&) = delete;

    void Play(const steps::Steps& steps);

    // Lets time pass, so that the next press cannot pair up with the last.
    void Pause();

private:
    void Play(const steps::Step& step);
    void MoveTo(const steps::Place& place);
    void Press(Qt::MouseButton button);
    void Release(Qt::MouseButton button);
    // A wheel event of `angleDelta` (as Qt measures a turn) where the pointer is.
    void Scroll(QPoint angleDelta);
    // Presses and releases the modifier keys one by one, as a hand does.
    void HoldKeys(Qt::KeyboardModifiers keys);
    void ReleaseKeys();
    // To the window with the focus, as the window system sends keys.
    void TypeKey(unsigned keysym, unsigned repeats);

    [[nodiscard]] QWindow* WindowUnderPointer() const;
    [[nodiscard]] QWindow* Receiver() const;
    void Send(QWindow* receiver, QEvent::Type type, Qt::MouseButton button);
    [[nodiscard]] static int Tick();

    TControl_Panel& panel_;
    TDraw2D& drawing_;
    steps::Place place_;
    QPointF global_;
    Qt::MouseButtons held_;
    Qt::KeyboardModifiers keys_;
    QWindow* grab_ = nullptr; // took the first of the buttons held
};

} // namespace curvillon
