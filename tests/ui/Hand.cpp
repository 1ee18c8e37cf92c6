#include "Hand.h"

#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"

#include <QGuiApplication>
#include <QKeyEvent>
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

// X's wheel "buttons": up, down, left and right.
constexpr unsigned kFirstWheelButton = 4;
constexpr unsigned kLastWheelButton = 7;

bool IsWheel(unsigned button)
{
    return button >= kFirstWheelButton && button <= kLastWheelButton;
}

// The turn the window system reports for X's wheel button `button`, as Qt
// measures it: (0, 120) for 4, (0, -120) for 5, (120, 0) for 6 and
// (-120, 0) for 7.
QPoint WheelTurn(unsigned button)
{
    constexpr std::array<QPoint, 4> kTurns{{{0, 120}, {0, -120}, {120, 0}, {-120, 0}}};
    return kTurns.at(button - kFirstWheelButton);
}

// The Qt button X's pointer button `button` (1 to 3, 8 to 10) arrives as.
Qt::MouseButton QtButton(unsigned button)
{
    switch (button) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    case 8:
        return Qt::BackButton;
    case 9:
        return Qt::ForwardButton;
    case 10:
        return Qt::TaskButton; // Qt::ExtraButton3
    default:
        break;
    }
    qFatal("X button %u is no pointer button", button);
}

// The key an X keysym arrives as in Qt, and the text it types.
struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers keypad; // Qt::KeypadModifier for the keypad's keys
    QString text;
};

QtKey QtKeyOf(unsigned keysym)
{
    // X's Latin-1 keysyms are the characters they type; Qt names letters
    // by their capitals.
    constexpr unsigned kFirstPrintable = 0x20;
    constexpr unsigned kLastPrintable = 0x7e;
    if (keysym >= kFirstPrintable && keysym <= kLastPrintable) {
        const QChar typed(static_cast<char16_t>(keysym));
        return {static_cast<int>(typed.toUpper().unicode()), {}, QString(typed)};
    }
    constexpr unsigned kF1 = 0xffbe;
    constexpr unsigned kF12 = 0xffc9;
    if (keysym >= kF1 && keysym <= kF12)
        return {Qt::Key_F1 + static_cast<int>(keysym - kF1), {}, {}};
    struct Named {
        unsigned keysym;
        QtKey key;
    };
    const std::array<Named, 22> kNamed{{
        {0xff08, {Qt::Key_Backspace, {}, QStringLiteral("\b")}},
        {0xff09, {Qt::Key_Tab, {}, QStringLiteral("\t")}},
        {steps::keys::kReturn, {Qt::Key_Return, {}, QStringLiteral("\r")}},
        {0xff13, {Qt::Key_Pause, {}, {}}},
        {0xff1b, {Qt::Key_Escape, {}, QStringLiteral("\x1b")}},
        {steps::keys::kHome, {Qt::Key_Home, {}, {}}},
        {steps::keys::kLeft, {Qt::Key_Left, {}, {}}},
        {steps::keys::kUp, {Qt::Key_Up, {}, {}}},
        {steps::keys::kRight, {Qt::Key_Right, {}, {}}},
        {steps::keys::kDown, {Qt::Key_Down, {}, {}}},
        {steps::keys::kPageUp, {Qt::Key_PageUp, {}, {}}},
        {steps::keys::kPageDown, {Qt::Key_PageDown, {}, {}}},
        {steps::keys::kEnd, {Qt::Key_End, {}, {}}},
        {0xff61, {Qt::Key_Print, {}, {}}},
        {0xff63, {Qt::Key_Insert, {}, {}}},
        {0xff67, {Qt::Key_Menu, {}, {}}},
        {steps::keys::kKeypadEnter, {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")}},
        {0xffaa, {Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*")}},
        {0xffab, {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")}},
        {0xffad, {Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-")}},
        {0xffaf, {Qt::Key_Slash, Qt::KeypadModifier, QStringLiteral("/")}},
        {0xffff, {Qt::Key_Delete, {}, QStringLiteral("\x7f")}},
    }};
    for (const Named& named : kNamed)
        if (named.keysym == keysym)
            return named.key;
    qFatal("the hand has no key for X keysym 0x%x", keysym);
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, (modifiers & steps::kShift) != 0);
    held.setFlag(Qt::ControlModifier, (modifiers & steps::kCtrl) != 0);
    held.setFlag(Qt::AltModifier, (modifiers & steps::kAlt) != 0);
    held.setFlag(Qt::MetaModifier, (modifiers & steps::kSuper) != 0);
    return held;
}

} // namespace

Hand::Hand(TControl_Panel& panel, TDraw2D& drawing) : panel_(panel), drawing_(drawing), global_(0, 0)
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
    switch (place_.over) {
    case steps::Place::Over::Surface:
    case steps::Place::Over::DrawingWindow:
        return drawing_.windowHandle();
    case steps::Place::Over::Panel:
        return panel_.windowHandle();
    case steps::Place::Over::Screen:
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

void Hand::Play(const steps::Steps& steps)
{
    for (const steps::Step& step : steps)
        Play(step);
}

void Hand::Play(const steps::Step& step)
{
    using Kind = steps::Step::Kind;
    switch (step.kind) {
    case Kind::Move:
        MoveTo(step.at);
        break;
    case Kind::Down:
        if (IsWheel(step.button))
            Scroll(WheelTurn(step.button));
        else
            Press(QtButton(step.button));
        break;
    case Kind::Up:
        if (!IsWheel(step.button))
            Release(QtButton(step.button));
        break;
    case Kind::Click:
        if (IsWheel(step.button)) {
            Scroll(WheelTurn(step.button));
            break;
        }
        Press(QtButton(step.button));
        Release(QtButton(step.button));
        break;
    case Kind::HoldKeys:
        HoldKeys(QtModifiers(step.modifiers));
        break;
    case Kind::ReleaseKeys:
        ReleaseKeys();
        break;
    case Kind::Key:
        TypeKey(step.key, step.repeats);
        break;
    case Kind::AwaitFocus: {
        // On X11 the press before this step asks for the focus; here no
        // window system moves it, so the hand asks for it itself.
        QWidget& window = step.at.over == steps::Place::Over::Panel ? static_cast<QWidget&>(panel_) : drawing_;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            QTest::qFail("the window the hand waited for never had the focus", __FILE__, __LINE__);
        break;
    }
    }
}

void Hand::MoveTo(const steps::Place& place)
{
    place_ = place;
    const QPoint at(place.x, place.y);
    switch (place.over) {
    case steps::Place::Over::Surface:
        // The surface lies inside the drawing window's border. The pointer
        // goes to the middle of the pixel: at a fractional ratio its top-left
        // corner can lie on a device pixel that shows the pixel before.
        global_ = drawing_.windowHandle()->mapToGlobal(
            QPointF(at) + QPointF(drawing::kSurfaceOffset + 0.5, drawing::kSurfaceOffset + 0.5));
        break;
    case steps::Place::Over::DrawingWindow:
        global_ = drawing_.windowHandle()->mapToGlobal(at);
        break;
    case steps::Place::Over::Panel:
        global_ = panel_.windowHandle()->mapToGlobal(at);
        break;
    case steps::Place::Over::Screen:
        global_ = at;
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
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus == nullptr)
        return;
    for (const auto& [modifier, key] : kModifierKeys) {
        if (!keys.testFlag(modifier) || keys_.testFlag(modifier))
            continue;
        keys_ |= modifier;
        qt_handleKeyEvent(focus, QEvent::KeyPress, key, keys_);
    }
}

void Hand::ReleaseKeys()
{
    QWindow* focus = QGuiApplication::focusWindow();
    for (const auto& [modifier, key] : kModifierKeys) {
        if (!keys_.testFlag(modifier))
            continue;
        keys_ &= ~Qt::KeyboardModifiers(modifier);
        if (focus != nullptr)
            qt_handleKeyEvent(focus, QEvent::KeyRelease, key, keys_);
    }
}

// A held key repeats as X repeats it: a release and a press at one instant
// for each repeat, neither marked as a repeat (Qt marks them only when it
// sees the press already queued behind the release, which it often does not).
void Hand::TypeKey(unsigned keysym, unsigned repeats)
{
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus == nullptr)
        return;
    const QtKey typed = QtKeyOf(keysym);
    const Qt::KeyboardModifiers modifiers = keys_ | typed.keypad;
    const auto send = [&](QEvent::Type type, int time) {
        QKeyEvent key(type, typed.key, modifiers, typed.text);
        key.setTimestamp(static_cast<quint64>(time));
        QSpontaneKeyEvent::setSpontaneous(&key);
        QCoreApplication::instance()->notify(focus, &key);
    };
    send(QEvent::KeyPress, Tick());
    for (unsigned repeat = 0; repeat < repeats; ++repeat) {
        const int now = Tick();
        send(QEvent::KeyRelease, now);
        send(QEvent::KeyPress, now);
    }
    send(QEvent::KeyRelease, Tick());
}

} // namespace curvillon
