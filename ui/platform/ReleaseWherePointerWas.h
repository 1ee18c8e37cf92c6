#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <map>
#include <memory>

namespace curvillon {

// A button's release on X11 where the pointer was when it was released, not
// where it went next.
//
// A window manager that focuses windows on a click grabs the pointer
// buttons over them synchronously: at a press the X server freezes the
// pointer, queues what comes next and, once the window manager lets the
// press through to the program, plays the queue back. It gives every event
// it plays back the position of the last motion it queued, though. So when
// the pointer goes on before the window manager has answered, as it does
// after a tap (a touch screen, a pen, a remote desktop or an assistive tool
// moving and clicking at once), the tap's release comes at the pointer's
// next place: off the button that was pressed, which then does nothing.
//
// The X server reports every motion of the pointer before whatever comes
// after it, so a release at a place that no event reported before it is
// such a played-back one, and was made where the pointer last was. This
// moves it there, before Qt reads it. It needs every motion Qt is given, so
// Qt's own dropping of motions queued behind others is turned off.
//
// Installed on X11 once the application exists, for as long as the filter
// given back lives; without an X connection there is none.
[[nodiscard]] std::unique_ptr<QAbstractNativeEventFilter> InstallReleaseWherePointerWas();

// The filter itself, for the XInput extension whose major opcode is given.
class ReleaseWherePointerWas final : public QAbstractNativeEventFilter {
public:
    explicit ReleaseWherePointerWas(std::uint8_t inputOpcode) : inputOpcode_(inputOpcode) {}

    // Never takes an event away; may move a release.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Place {
        std::int32_t x = 0; // in 16.16 fixed point, as XInput gives it
        std::int32_t y = 0;
    };

    std::uint8_t inputOpcode_;
    std::map<std::uint16_t, Place> lastReported_; // by master pointer
};

} // namespace curvillon
