/*
 * Reads the active window from a root window property and asks for another by a message to the
 * root window; sending it does not show that the window became active.
 */
#include "ActiveWindow.h"

#include "WindowManager.h"

namespace curvillon::a11y {

Window ActiveWindow(const e2e::XConnection& x)
{
    return e2e::RootWindowProperty(x, "_NET_ACTIVE_WINDOW");
}

void RequestActivation(const e2e::XConnection& x, Window window)
{
    Display* display = x.Get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager or taskbar: the user asked for it
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Flushes the request and waits for the X server to process it, not for the window manager to
    // act.
    XSync(display, False);
}

} // namespace curvillon::a11y
