#pragma once

// Two monitors side by side, as a desk has them: weston's two outputs on its
// X11 backend (--output-count=2), each with its own scale. Weston opens a
// window for each output on the X display it runs in, all in that display's
// corner, one over the other; laid side by side there, the pointer reaches
// both, and each window shows its output's device pixels one to one.
//
// TwoMonitorsTest is the fixture of the tests that move the program's
// windows between them: the same moves and looks on X11 (through XWayland)
// and on Wayland, each platform saying where the windows are and how their
// device pixels are read and pressed.

// The fixture first: GoogleTest before Xlib, whose macros would break it.
#include "WaylandProgramTest.h"

#include "ScaledAxis.h"
#include "SceneGraph.h"
#include "XScreen.h"
#include "support/ReferenceDrawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvillon::wayland {

// One of weston's outputs: where it lies among weston's logical pixels, its
// scale, and its window on the X display weston runs in.
struct Monitor {
    std::string name; // weston's: X1, X2
    Box area;
    int scale = 1;
    Window window = 0;
    ScreenPlace origin; // where `window` lies on that display

    // The X display's pixel showing device pixel (x, y) of this output.
    [[nodiscard]] ScreenPlace Pixel(int x, int y) const { return {origin.x + x, origin.y + y}; }
    // The X display's pixel under the logical place (x, y) of this output.
    [[nodiscard]] ScreenPlace Under(double x, double y) const;
    [[nodiscard]] bool Holds(double x, double y) const
    {
        return x >= area.x1 && x < area.x2 && y >= area.y1 && y < area.y2;
    }
};

// The outputs weston's scene graph lists, in its order, without windows.
[[nodiscard]] std::vector<Monitor> OutputsOf(std::string_view sceneGraph);

// weston.ini for two outputs of these scales, the first at the left. Window
// animations are off: weston 10 never tells a surface it has left the output
// a window was animated onto (no wl_surface.leave), so Qt would keep that
// output's scale wherever the window went.
[[nodiscard]] std::string TwoOutputsConfig(int firstScale, int secondScale);

// A place in weston's logical pixels.
struct Place {
    double x = 0;
    double y = 0;
};

// Where a window's title bar can be grabbed: a row, left of its buttons.
struct TitleBar {
    int y = 0;
    int left = 0;
    int right = 0; // the last place, included
};

// The part of the surface a look reads, and how: a rectangle of an X
// window's pixels, which are device pixels of the drawing window's client
// area from `clientOrigin` on.
struct SurfaceLook {
    Window window = 0;
    ScreenPlace clientOrigin; // the client area's corner among the window's pixels
    ClientRect rect;          // the device pixels read, from the client area's corner
};

class TwoMonitorsTest : public WaylandProgramTest {
protected:
    // Starts weston on its X11 backend with two outputs of `options`' size
    // and weston.ini, lays their windows side by side and rests the pointer
    // on the first, where weston puts new windows.
    testing::AssertionResult StartTwoMonitors(WestonOptions options);
    // Starts the program in that weston, `environment` on top of the
    // session's own.
    testing::AssertionResult StartProgramWith(const std::vector<std::pair<std::string, std::string>>& environment);

    // The drawing window's client area, in weston's logical pixels, and
    // where its title bar can be grabbed; nothing until both are known.
    [[nodiscard]] virtual std::optional<std::pair<Box, TitleBar>> DrawingWindow() = 0;
    // What a look at the surface at `ratio` reads: every device pixel of
    // the surface that lies on a monitor of that scale, if any.
    [[nodiscard]] virtual std::optional<SurfaceLook> LookAt(double ratio) = 0;
    // The X display the looks read (weston's own, or XWayland's).
    [[nodiscard]] virtual const e2e::XConnection& LookDisplay() const = 0;
    // Where a press on device pixel `device` of the drawing window's client
    // area at `ratio` goes on weston's X display; nothing if that device
    // pixel lies on no monitor of that scale.
    [[nodiscard]] virtual std::optional<ScreenPlace> PressPlace(double ratio, TScreenPoint device) = 0;
    // Where the drawing window is and how large, for a report.
    [[nodiscard]] virtual std::string DrawingState() = 0;
    // Once weston has moved the drawing window (X11 says more).
    [[nodiscard]] virtual testing::AssertionResult Moved() { return testing::AssertionSuccess(); }

    // Drags the drawing window by its title bar until its client area's
    // left edge is within `slack` of `left`, its top where it was: several
    // drags where it crosses from one monitor to the other, as weston's X11
    // backend keeps a held pointer on the monitor where the button went
    // down, and again where a drag fell short (weston starts moving a window
    // only once its client has asked, and motion before that is lost).
    testing::AssertionResult MoveDrawingWindowTo(int left, int slack);
    // The client area's left edge that puts a window `width` wide across
    // the edge between the monitors, its centre on `monitor`, a tenth of
    // its width from that edge.
    [[nodiscard]] int AcrossTheEdge(const Monitor& monitor, int width) const;

    // Every device pixel of the surface (or, where the window lies across
    // both monitors, of its part on the monitor of that scale) shows
    // `expected_`, enlarged at `ratio`.
    [[nodiscard]] testing::AssertionResult SurfaceShowsAt(double ratio);
    // Presses the device pixels showing `pixel` at `ratio`: the last one
    // across and the first one down, or the other way round; and adds the
    // point to `expected_`.
    testing::AssertionResult PressPixel(double ratio, TScreenPoint pixel, bool lastAcross);
    // Presses device pixel `device` of the client area; it must add no point.
    testing::AssertionResult PressOffTheSurface(double ratio, TScreenPoint device);

    [[nodiscard]] const std::vector<Monitor>& Monitors() const { return monitors_; }
    // The monitor holding most of a box; the first if none does.
    [[nodiscard]] const Monitor& MonitorOf(const Box& box) const;
    // Moves weston's pointer off `box` (it draws it on its outputs).
    void ParkPointerOff(const Box& box);

    std::optional<WestonPointer> pointer_;
    std::optional<e2e::XConnection> outer_; // the X display weston runs in
    ReferenceDrawing expected_;

private:
    std::vector<Monitor> monitors_;
};

} // namespace curvillon::wayland
