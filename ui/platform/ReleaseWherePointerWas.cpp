#include "ui/platform/ReleaseWherePointerWas.h"

#if defined(CURVILLON_X11_INPUT)

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace curvillon {

std::unique_ptr<QAbstractNativeEventFilter> InstallReleaseWherePointerWas()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    // Qt asked for the extension when it connected, so this asks nothing of
    // the server.
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(x11->connection(), &xcb_input_id);
    if (input == nullptr || input->present == 0)
        return nullptr;
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    auto filter = std::make_unique<ReleaseWherePointerWas>(input->major_opcode);
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return filter;
}

bool ReleaseWherePointerWas::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    auto* generic = static_cast<xcb_ge_generic_event_t*>(message);
    if (generic->extension != inputOpcode_)
        return false;
    const std::uint16_t type = generic->event_type;
    if (type != XCB_INPUT_MOTION && type != XCB_INPUT_BUTTON_PRESS && type != XCB_INPUT_BUTTON_RELEASE)
        return false;
    // Motions, presses and releases share one layout.
    auto* pointer = static_cast<xcb_input_button_press_event_t*>(message);
    // A physical device's own events, which Qt leaves aside for its master's;
    // the X server never freezes them, so they are never played back.
    if (pointer->deviceid == pointer->sourceid)
        return false;

    const Place at{pointer->root_x, pointer->root_y};
    const auto last = lastReported_.find(pointer->deviceid);
    if (type == XCB_INPUT_BUTTON_RELEASE && last != lastReported_.end() &&
        (at.x != last->second.x || at.y != last->second.y)) {
        pointer->event_x += last->second.x - at.x;
        pointer->event_y += last->second.y - at.y;
        pointer->root_x = last->second.x;
        pointer->root_y = last->second.y;
        return false;
    }
    lastReported_[pointer->deviceid] = at;
    return false;
}

} // namespace curvillon

#else

namespace curvillon {

std::unique_ptr<QAbstractNativeEventFilter> InstallReleaseWherePointerWas()
{
    return nullptr;
}

} // namespace curvillon

#endif
