/*
 * Asks the accessibility registry about a key over D-Bus without blocking, and keeps a copy of the
 * key until the answer is in. Hold queues the copy under a number and returns true, so that
 * Application::notify does not deliver the original. When the call finishes or times out, Answered
 * finds the key by that number and HandOn posts what is ready from the front of the queue. Posted
 * events are not spontaneous, so Application::notify does not hold them a second time. Built
 * without CURVILLON_SCREEN_READER_KEYS, Hold takes no key.
 */
#include "ui/platform/ScreenReaderKeys.h"

#include <QCoreApplication>

#include <utility>

#if defined(CURVILLON_SCREEN_READER_KEYS)

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>

#include <algorithm>
#include <array>

namespace curvillon {
namespace {

// The registry's names for keys that have no text, in the words Qt's bridge
// uses, so that a screen reader hears of them as before.
QString KeyName(const QKeyEvent& key)
{
    const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
    struct Named {
        int key;
        const char* name;
        const char* onKeypad; // null: the same name there
    };
    static constexpr std::array kNames{
        Named{Qt::Key_Tab, "Tab", nullptr},
        Named{Qt::Key_Backtab, "Backtab", nullptr},
        Named{Qt::Key_Control, "Control_L", nullptr},
        Named{Qt::Key_Left, "Left", "KP_Left"},
        Named{Qt::Key_Right, "Right", "KP_Right"},
        Named{Qt::Key_Up, "Up", "KP_Up"},
        Named{Qt::Key_Down, "Down", "KP_Down"},
        Named{Qt::Key_Enter, "Return", nullptr},
        Named{Qt::Key_Return, "Return", nullptr},
        Named{Qt::Key_Backspace, "BackSpace", nullptr},
        Named{Qt::Key_Delete, "Delete", nullptr},
        Named{Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
        Named{Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
        Named{Qt::Key_Home, "Home", "KP_Home"},
        Named{Qt::Key_End, "End", "KP_End"},
        Named{Qt::Key_Escape, "Escape", nullptr},
        Named{Qt::Key_Space, "space", nullptr},
        Named{Qt::Key_CapsLock, "Caps_Lock", nullptr},
        Named{Qt::Key_NumLock, "Num_Lock", nullptr},
        Named{Qt::Key_Insert, "Insert", nullptr},
    };
    if (key.key() == Qt::Key_Clear && keypad)
        return QStringLiteral("KP_Begin"); // the keypad's 5
    const auto* named = std::ranges::find(kNames, key.key(), &Named::key);
    // A key outside the table, such as a letter, goes by its text, which may be empty; Question
    // then sends false as its last field.
    if (named == kNames.end())
        return key.text();
    return QString::fromLatin1(keypad && named->onKeypad != nullptr ? named->onKeypad : named->name);
}

// The registry's bits for the modifiers held with a key, the key itself
// left out.
std::int32_t ModifierBits(const QKeyEvent& key)
{
    constexpr std::uint32_t kXLockMask = 1U << 1; // LockMask in the X state
    std::int32_t bits = 0;
    // Pressing Shift alone thus gives no Shift bit, while Ctrl+Shift+Home gives 1 | 4 = 5.
    const auto held = [&key](Qt::KeyboardModifier modifier, Qt::Key itself) {
        return key.modifiers().testFlag(modifier) && key.key() != itself;
    };
    if (held(Qt::ShiftModifier, Qt::Key_Shift))
        bits |= 1 << 0;
    // Qt has no modifier flag for Caps Lock, so it is read from the native state.
    if ((key.nativeModifiers() & kXLockMask) != 0)
        bits |= 1 << 1;
    if (held(Qt::ControlModifier, Qt::Key_Control))
        bits |= 1 << 2;
    if (held(Qt::AltModifier, Qt::Key_Alt))
        bits |= 1 << 3;
    if (held(Qt::MetaModifier, Qt::Key_Meta))
        bits |= 1 << 4;
    return bits;
}

// The registry's question: is this key a command of a screen reader's?
QDBusMessage Question(const QKeyEvent& key)
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("NotifyListenersSync"));
    const QString text = KeyName(key);
    QDBusArgument event;
    event.beginStructure();
    // The casts fix the D-Bus types, and with the order of the fields they make the signature
    // (uiiiisb). The time keeps only the low 32 bits of the milliseconds, so it wraps about every
    // 50 days.
    event << static_cast<std::uint32_t>(key.type() == QEvent::KeyPress ? 0 : 1)
          << static_cast<std::int32_t>(key.nativeVirtualKey()) << static_cast<std::int32_t>(key.nativeScanCode())
          << ModifierBits(key) << static_cast<std::int32_t>(QDateTime::currentMSecsSinceEpoch()) << text
          << !text.isEmpty();
    event.endStructure();
    question.setArguments({QVariant::fromValue(event)});
    return question;
}

} // namespace

ScreenReaderKeys::ScreenReaderKeys(QString bus, std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), patience_(patience)
{}

ScreenReaderKeys::~ScreenReaderKeys() = default;

bool ScreenReaderKeys::Hold(QObject* receiver, const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    // Looked up by name for each key, so a bus that connects or drops later is noticed.
    QDBusConnection bus(bus_);
    if (!bus.isConnected())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const QDBusPendingCall call = bus.asyncCall(Question(key), static_cast<int>(patience_.count()));
    // The number stays valid while keys leave the front of the queue, which an index would not.
    const std::uint64_t number = next_++;
    // A whole copy: its time too, by which the surface tells a key that X
    // repeats from one pressed again.
    held_.push_back({number, receiver, std::unique_ptr<QKeyEvent>(key.clone()), std::nullopt});
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    // With this object as context, no answer calls into it once it is destroyed.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, number](QDBusPendingCallWatcher* answer) {
        const QDBusPendingReply<bool> reply = *answer;
        // No answer in time, or none that makes sense: the key was not
        // the screen reader's.
        Answered(number, reply.isValid() && reply.value());
        answer->deleteLater();
    });
    return true;
}

void ScreenReaderKeys::Answered(std::uint64_t number, bool taken)
{
    const auto key = std::ranges::find(held_, number, &HeldKey::number);
    if (key == held_.end())
        return;
    // Even false counts as an answer here; an empty optional means still waiting.
    key->taken = taken;
    HandOn();
}

void ScreenReaderKeys::HandOn()
{
    // Tests that an answer is there, not what it says. With keys 0, 1 and 2 held, an answer for 1
    // moves nothing; the answer for 0 then lets 0 and 1 go, and 2 waits on.
    while (!held_.empty() && held_.front().taken) {
        HeldKey& first = held_.front();
        // The QPointer is null if the receiver was destroyed meanwhile, and the key is then
        // dropped. postEvent takes ownership, hence release(); a key not posted is freed by
        // pop_front.
        if (!*first.taken && first.receiver != nullptr)
            QCoreApplication::postEvent(first.receiver, first.key.release());
        held_.pop_front();
    }
}

} // namespace curvillon

#else

namespace curvillon {

ScreenReaderKeys::ScreenReaderKeys(QString bus, std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), patience_(patience)
{}

ScreenReaderKeys::~ScreenReaderKeys() = default;

bool ScreenReaderKeys::Hold(QObject* /*receiver*/, const QEvent& /*event*/)
{
    // False sends the key on its ordinary way through QApplication::notify.
    return false;
}

} // namespace curvillon

#endif
