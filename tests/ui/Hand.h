#pragma once

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <Qt>

class QWindow;

namespace curvillon {

class TControl_Panel;
class TDraw2D;

// Where the pointer rests: on a pixel of the drawing surface, on a pixel of
// one of the two windows' client areas (logical pixels), or on the screen
// outside both windows.
struct Spot {
    enum class Over {
        Surface,
        DrawingWindow,
        Panel,
        Screen,
    };
    Over over;
    QPoint at;
};

inline Spot OnSurface(QPoint pixel)
{
    return {Spot::Over::Surface, pixel};
}
inline Spot OnSurface(int x, int y)
{
    return OnSurface({x, y});
}
inline Spot OnDrawingWindow(QPoint pixel)
{
    return {Spot::Over::DrawingWindow, pixel};
}
inline Spot OnDrawingWindow(int x, int y)
{
    return OnDrawingWindow({x, y});
}
inline Spot OnPanel(QPoint pixel)
{
    return {Spot::Over::Panel, pixel};
}
inline Spot OnPanel(int x, int y)
{
    return OnPanel({x, y});
}
inline Spot OnScreen(int x, int y)
{
    return {Spot::Over::Screen, {x, y}};
}

// A user's hand on the mouse and the modifier keys, reaching the program's
// two windows as the X window system would deliver it: a move before every
// press at a new place, every event stamped one millisecond after the last
// (so presses close together in place pair up into double clicks), each
// button event carrying the modifiers held, and, while a button is held,
// every mouse event going to the window that took the first press.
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

    void MoveTo(Spot spot);
    void Press(Qt::MouseButton button);
    void Release(Qt::MouseButton button);
    void Click(Qt::MouseButton button = Qt::LeftButton);
    void ClickAt(Spot spot, Qt::MouseButton button = Qt::LeftButton);

    // X's wheel "buttons" 4 to 7, as the wheel event the window system makes
    // of them: `angleDelta` (0, 120) for button 4, (0, -120) for 5, (120, 0)
    // for 6 and (-120, 0) for 7.
    void Scroll(QPoint angleDelta);

    // Presses and releases the modifier keys one by one, as a hand does.
    void HoldKeys(Qt::KeyboardModifiers keys);
    void ReleaseKeys();

    // Lets time pass, so that the next press cannot pair up with the last.
    void Pause();

private:
    [[nodiscard]] QWindow* WindowUnderPointer() const;
    [[nodiscard]] QWindow* Receiver() const;
    void Send(QWindow* receiver, QEvent::Type type, Qt::MouseButton button);
    [[nodiscard]] static int Tick();

    TControl_Panel& panel_;
    TDraw2D& drawing_;
    Spot spot_;
    QPointF global_;
    Qt::MouseButtons held_;
    Qt::KeyboardModifiers keys_;
    QWindow* grab_ = nullptr; // took the first of the buttons held
};

} // namespace curvillon
