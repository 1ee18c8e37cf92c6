/*
 * Opens a display connection and copies window pixels into plain RGB captures. X errors do not end
 * the process: the installed handler stores the code in lastXError, and each request here clears
 * it beforehand and checks it on return. Reading goes from the attributes through the visual's
 * channel masks to the image, and stops with a reason at the first step that fails.
 */
#include "XScreen.h"

#include "WindowFrame.h"

#include <X11/Xutil.h>

#include <bit>

namespace curvillon::e2e {

int lastXError = 0;

namespace {

int RecordXError(Display* /*display*/, XErrorEvent* event)
{
    // A later error overwrites an earlier one and success never resets the code, so callers must
    // zero it before a request.
    lastXError = event->error_code;
    return 0;
}

// One channel of a TrueColor pixel, which must be eight bits wide.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;

    [[nodiscard]] std::uint8_t Of(unsigned long pixel) const
    {
        // With mask 0xff00 and shift 8, pixel 0x12abcd gives 0xab.
        return static_cast<std::uint8_t>((pixel & mask) >> shift);
    }
};

[[nodiscard]] std::optional<Channel> ChannelOf(unsigned long mask)
{
    // Turns down visuals such as 5-6-5, whose channels would not fill a byte.
    if (std::popcount(mask) != 8)
        return std::nullopt;
    return Channel{mask, std::countr_zero(mask)};
}

} // namespace

XConnection::XConnection() : display_(XOpenDisplay(nullptr))
{
    // Xlib keeps one error handler per process, so all connections report into the same
    // lastXError.
    XSetErrorHandler(RecordXError);
}

XConnection::XConnection(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str()))
{
    XSetErrorHandler(RecordXError);
}

XConnection::~XConnection()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

std::optional<XWindowAttributes> XConnection::Attributes(Window window) const
{
    XWindowAttributes attributes{};
    lastXError = 0;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || lastXError != 0)
        return std::nullopt;
    return attributes;
}

std::optional<Capture> XConnection::Read(Window window, int x, int y, int width, int height, std::string& why) const
{
    const std::optional<XWindowAttributes> attributes = Attributes(window);
    if (!attributes) {
        why = "the window does not exist";
        return std::nullopt;
    }
    // XGetImage raises BadMatch on a window that is not viewable; testing first gives a clearer
    // reason.
    if (attributes->map_state != IsViewable) {
        why = "the window is not viewable";
        return std::nullopt;
    }
    const Visual* visual = attributes->visual;
    const std::optional<Channel> red = ChannelOf(visual->red_mask);
    const std::optional<Channel> green = ChannelOf(visual->green_mask);
    const std::optional<Channel> blue = ChannelOf(visual->blue_mask);
    if (visual->c_class != TrueColor || !red || !green || !blue) {
        why = "the window's visual is not 8-bit-per-channel TrueColor";
        return std::nullopt;
    }
    const WindowFrame frame = TheWindowFrame();
    lastXError = 0;
    // The caller's x and y count from the client area, so the frame's left and top are added.
    XImage* image = XGetImage(display_, window, frame.side + x, frame.top + y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr || lastXError != 0) {
        if (image != nullptr)
            XDestroyImage(image);
        why = "XGetImage failed (X error " + std::to_string(lastXError) + ")";
        return std::nullopt;
    }
    Capture capture{width, height, {}};
    capture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // XGetPixel takes care of the image's byte order and row padding. Going row by row
            // gives the order Capture::At expects: at width 10, (3, 2) is index 23.
            const unsigned long pixel = XGetPixel(image, column, row);
            capture.pixels.push_back({red->Of(pixel), green->Of(pixel), blue->Of(pixel)});
        }
    XDestroyImage(image);
    return capture;
}

} // namespace curvillon::e2e
