#pragma once

// Reading the real program's windows back through the X server.

#include "core/raster/RasterSurface.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace curvillon::e2e {

// The last X error seen; Xlib's default handler would end the process on any
// error, but a window that is unmapped or already gone is an answer here.
extern int lastXError;

// A rectangle of a window's client area as the screen shows it, row by row.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    [[nodiscard]] Rgb At(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

class XConnection {
public:
    // To the display in DISPLAY, or to the one named.
    XConnection();
    explicit XConnection(const std::string& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    [[nodiscard]] Display* Get() const { return display_; }
    [[nodiscard]] bool Opened() const { return display_ != nullptr; }

    // The window's attributes, or nothing if it does not exist.
    [[nodiscard]] std::optional<XWindowAttributes> Attributes(Window window) const;

    // Reads a rectangle of the window's client area back (x and y from its
    // top-left corner, inside the window's frame if it has one); nothing (with the reason in
    // `why`) while the window is not viewable or not a 24-bit TrueColor one.
    [[nodiscard]] std::optional<Capture> Read(Window window, int x, int y, int width, int height,
                                              std::string& why) const;

private:
    Display* display_;
};

} // namespace curvillon::e2e
