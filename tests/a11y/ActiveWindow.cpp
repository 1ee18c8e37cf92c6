#include "ActiveWindow.h"

#include <X11/Xatom.h>

namespace curvillon::a11y {

namespace {

// The window a property of the root window names, or None.
Window RootWindowProperty(const e2e::XConnection& x, const char* name)
{
    Display* display = x.Get();
    const Atom property = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    e2e::lastXError = 0;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data);
    Window window = None;
    if (status == Success && e2e::lastXError == 0 && type == XA_WINDOW && format == 32 && count == 1)
        window = *reinterpret_cast<const Window*>(data); // NOLINT: Xlib hands 32-bit items over as longs
    if (data != nullptr)
        XFree(data);
    return window;
}

} // namespace

bool WindowManagerRunning(const e2e::XConnection& x)
{
    // The manager's check window, which it makes once it manages the screen.
    const Window check = RootWindowProperty(x, "_NET_SUPPORTING_WM_CHECK");
    return check != None && x.Attributes(check).has_value();
}

Window ActiveWindow(const e2e::XConnection& x)
{
    return RootWindowProperty(x, "_NET_ACTIVE_WINDOW");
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
    XSync(display, False);
}

} // namespace curvillon::a11y
