#include "Hand.h"

#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <utility>

namespace curvillon {

namespace {

// The modifier keys in the order a hand presses them.
constexpr std::array<std::pair<Qt::KeyboardModifier, Qt::Key>, 4> kModifierKeys{{
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier, Qt::Key_Alt},
    {Qt::MetaModifier, Qt::Key_Meta},
}};

int DoubleClickInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace

Hand::Hand(TControl_Panel& panel, TDraw2D& drawing)
    : panel_(panel), drawing_(drawing), spot_(OnScreen(0, 0)), global_(0, 0)
{
    // Nothing pressed before this hand took over may pair up with its presses.
    Pause();
}

Hand::~Hand()
{
    for (int bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<Qt::MouseButton>(1U << bit);
        if (held_.testFlag(button))
            Release(button);
    }
    ReleaseKeys();
}

QWindow* Hand::WindowUnderPointer() const
{
    switch (spot_.over) {
    case Spot::Over::Surface:
    case Spot::Over::DrawingWindow:
        return drawing_.windowHandle();
    case Spot::Over::Panel:
        return panel_.windowHandle();
    case Spot::Over::Screen:
        break;
    }
    return nullptr;
}

// While buttons are held, X gives every mouse event to the window that took
// the first press of them; if no window of ours took it, each goes to the
// window under the pointer.
QWindow* Hand::Receiver() const
{
    return grab_ != nullptr ? grab_ : WindowUnderPointer();
}

int Hand::Tick()
{
    return ++QTest::lastMouseTimestamp;
}

void Hand::Pause()
{
    QTest::lastMouseTimestamp += 2 * DoubleClickInterval();
}

void Hand::MoveTo(Spot spot)
{
    spot_ = spot;
    switch (spot.over) {
    case Spot::Over::Surface:
        // The surface lies at (1, 1) inside the drawing window's border.
        global_ = drawing_.windowHandle()->mapToGlobal(spot.at + QPoint(1, 1));
        break;
    case Spot::Over::DrawingWindow:
        global_ = drawing_.windowHandle()->mapToGlobal(spot.at);
        break;
    case Spot::Over::Panel:
        global_ = panel_.windowHandle()->mapToGlobal(spot.at);
        break;
    case Spot::Over::Screen:
        global_ = spot.at;
        break;
    }
    Send(Receiver(), QEvent::MouseMove, Qt::NoButton);
}

void Hand::Press(Qt::MouseButton button)
{
    if (held_ == Qt::NoButton)
        grab_ = WindowUnderPointer();
    QWindow* receiver = Receiver();
    held_ |= button;
    Send(receiver, QEvent::MouseButtonPress, button);
}

// The state is brought up to date before the event goes out: a button's
// release can open a modal dialog, and the hand goes on working in there.
void Hand::Release(Qt::MouseButton button)
{
    QWindow* receiver = Receiver();
    held_ &= ~Qt::MouseButtons(button);
    if (held_ == Qt::NoButton)
        grab_ = nullptr;
    Send(receiver, QEvent::MouseButtonRelease, button);
}

void Hand::Click(Qt::MouseButton button)
{
    Press(button);
    Release(button);
}

void Hand::ClickAt(Spot spot, Qt::MouseButton button)
{
    MoveTo(spot);
    Click(button);
}

void Hand::Send(QWindow* receiver, QEvent::Type type, Qt::MouseButton button)
{
    if (receiver == nullptr)
        return;
    qt_handleMouseEvent(receiver, receiver->mapFromGlobal(global_), global_, held_, button, type, keys_, Tick());
}

void Hand::Scroll(QPoint angleDelta)
{
    QWindow* receiver = Receiver();
    if (receiver == nullptr)
        return;
    QWheelEvent wheel(receiver->mapFromGlobal(global_), global_, QPoint(), angleDelta, held_, keys_, Qt::NoScrollPhase,
                      false);
    wheel.setTimestamp(static_cast<quint64>(Tick()));
    // As the application delivers what the window system reports: spontaneous.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(receiver, &wheel);
}

void Hand::HoldKeys(Qt::KeyboardModifiers keys)
{
    QWindow* focus = WindowUnderPointer() != nullptr ? WindowUnderPointer() : drawing_.windowHandle();
    for (const auto& [modifier, key] : kModifierKeys) {
        if (!keys.testFlag(modifier) || keys_.testFlag(modifier))
            continue;
        keys_ |= modifier;
        qt_handleKeyEvent(focus, QEvent::KeyPress, key, keys_);
    }
}

void Hand::ReleaseKeys()
{
    QWindow* focus = WindowUnderPointer() != nullptr ? WindowUnderPointer() : drawing_.windowHandle();
    for (const auto& [modifier, key] : kModifierKeys) {
        if (!keys_.testFlag(modifier))
            continue;
        keys_ &= ~Qt::KeyboardModifiers(modifier);
        qt_handleKeyEvent(focus, QEvent::KeyRelease, key, keys_);
    }
}

} // namespace curvillon
