#include "WindowManager.h"

#include <X11/Xatom.h>

namespace curvillon::e2e {

Window RootWindowProperty(const XConnection& x, const char* name)
{
    Display* display = x.Get();
    const Atom property = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    lastXError = 0;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data);
    Window window = None;
    if (status == Success && lastXError == 0 && type == XA_WINDOW && format == 32 && count == 1)
        window = *reinterpret_cast<const Window*>(data); // NOLINT: Xlib hands 32-bit items over as longs
    if (data != nullptr)
        XFree(data);
    return window;
}

bool WindowManagerRunning(const XConnection& x)
{
    // The manager's check window, which it makes once it manages the screen.
    const Window check = RootWindowProperty(x, "_NET_SUPPORTING_WM_CHECK");
    return check != None && x.Attributes(check).has_value();
}

} // namespace curvillon::e2e
