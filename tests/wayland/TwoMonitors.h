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

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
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

// The buffer scale each Wayland window last gave its surface, by the window's
// title, as weston's protocol log (weston-debug proto) tells it: how large
// the window's device pixels are, which its pixels alone cannot show, as
// weston shows a surface of one whole scale on an output of another by
// taking each of its pixels as many times as the scales differ.
class BufferScales {
public:
    // Starts weston-debug on the log; only windows made once weston logs to
    // it are known (Started).
    explicit BufferScales(const WestonSession& weston);
    BufferScales(const BufferScales&) = delete;
    BufferScales& operator=(const BufferScales&) = delete;
    ~BufferScales();

    // Weston logs to it, within `patience`. Weston logs nothing from before
    // weston-debug's subscription, and Qt gives a window's surface its scale
    // as it shows the window and again only when the scale changes: the
    // scale of a window shown before then stays unknown. From its
    // subscription on weston logs weston-debug's own requests too, so any
    // message in the log says it has begun.
    [[nodiscard]] testing::AssertionResult Started(std::chrono::milliseconds patience);
    // Nothing until the window has set one.
    [[nodiscard]] std::optional<int> Of(const std::string& title);
    // Forgets what the window's surface was told to repaint so far.
    void ForgetDamage(const std::string& title);
    // The rectangles of the window's buffer (damage_buffer) its surface was
    // told to repaint since, in commits done.
    [[nodiscard]] std::vector<Box> DamageCommitted(const std::string& title);
    // Weston has sent the window a configure since (a change of its state:
    // it became active, say).
    [[nodiscard]] bool ConfiguredSinceForgot(const std::string& title);

private:
    void ReadOn();
    void Take(const std::string& line);
    // "client/object" of the window's xdg_surface and of its surface; empty
    // if unknown.
    [[nodiscard]] std::string XdgSurfaceOf(const std::string& title) const;
    [[nodiscard]] std::string SurfaceOf(const std::string& title) const;

    std::unique_ptr<e2e::ProgramProcess> log_;
    std::filesystem::path path_;
    std::streamoff read_ = 0;
    std::string partial_;
    bool begun_ = false; // a message of weston's log read
    // Each client's objects, as "client/object".
    std::map<std::string, std::string> surfaceOfXdgSurface_;
    std::map<std::string, std::string> xdgSurfaceOfToplevel_;
    std::map<std::string, std::string> toplevelTitled_;
    std::map<std::string, int> scaleOfSurface_;
    std::map<std::string, std::vector<Box>> pendingDamage_;
    std::map<std::string, std::vector<Box>> committedDamage_;
    std::map<std::string, bool> configured_; // by xdg_surface
};

// The client area of the window titled `title`, in logical pixels.
[[nodiscard]] ClientRect LogicalClientSize(const char* title);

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

// A drag's end may be off by as much, where it fell short.
inline constexpr int kSlack = 8;

// Qt's scale for each monitor, left to right, on a row of a table.
struct ScalePair {
    const char* name;
    double first = 1;
    double second = 1;
};

inline void PrintTo(const ScalePair& pair, std::ostream* out)
{
    *out << pair.name;
}

// Where a stop puts the drawing window.
enum class Where {
    Opened,               // where it opened, on the first monitor
    AcrossCentreOnFirst,  // across the edge between the monitors, its centre on the first
    AcrossCentreOnSecond, // across it, its centre on the second
    WhollyOnSecond,
    BackOnFirst, // where it opened
};

// A stop of the drawing window's way, and what is drawn there.
struct Stop {
    const char* what;
    Where where;
    // The monitor whose scale Qt gives the window there.
    int scaleOf;
    std::vector<TScreenPoint> presses;
    // And before them a press on the device pixel just left of the surface,
    // on the window's border, which adds no point.
    bool offTheSurface = false;
};

// What a press changed on the surface: which surface pixels, and the box of
// the device pixels that show them at a scale, in the client area.
struct PressChange {
    std::vector<bool> changed; // row by row
    Box box;

    [[nodiscard]] bool Changed(int x, int y) const
    {
        return changed[static_cast<std::size_t>(y) * drawing::kSurfaceSide + static_cast<std::size_t>(x)];
    }
};

class TwoMonitorsTest : public WaylandProgramTest {
protected:
    // Takes the drawing window from stop to stop, the monitors' scales
    // `scales`: at each, the surface shows the core's picture of the presses
    // so far at the scale Qt gives the window there, once moved and again
    // after the stop's presses.
    void DrawFromStopToStop(const std::vector<Stop>& stops, const ScalePair& scales);
    // The control panel dragged wholly onto the second monitor takes that
    // monitor's scale; with a chain drawn in the drawing window on the
    // first, the panel's buttons, pressed on their device pixels, still
    // work: Clear clears the surface, Curve Color's dialog, answered from
    // the keyboard, colours the swatch and the next curve, Exit ends the
    // program with exit code 0.
    void UseThePanelOnTheSecondMonitor(const ScalePair& scales);
    // What a press repaints before and after the drawing window moves to
    // the other monitor: a cross, its own device pixels at either scale,
    // never the whole window.
    void PressCostBeforeAndAfterAMove(const ScalePair& scales);

    // Starts weston on its X11 backend with two outputs of `options`' size
    // and weston.ini, lays their windows side by side and rests the pointer
    // on the first, where weston puts new windows.
    testing::AssertionResult StartTwoMonitors(WestonOptions options);
    // Starts the program in that weston, `environment` on top of the
    // session's own.
    testing::AssertionResult StartProgramWith(const std::vector<std::pair<std::string, std::string>>& environment);

    // A window of the program's, by its title: its client area, in weston's
    // logical pixels, and where its title bar can be grabbed; nothing until
    // both are known.
    [[nodiscard]] virtual std::optional<std::pair<Box, TitleBar>> WindowPlace(const char* title) = 0;
    // What a look at the device pixels `device` of that window's client
    // area reads once Qt has given the window the scale `ratio`: those of
    // them that lie on a monitor of that scale, if any.
    [[nodiscard]] virtual std::optional<SurfaceLook> LookAt(const char* title, double ratio, ClientRect device) = 0;
    // The X display the looks read (weston's own, or XWayland's).
    [[nodiscard]] virtual const e2e::XConnection& LookDisplay() const = 0;
    // Where a press on device pixel `device` of that window's client area at
    // `ratio` goes on weston's X display; nothing if that device pixel lies
    // on no monitor of that scale.
    [[nodiscard]] virtual std::optional<ScreenPlace> PressPlace(const char* title, double ratio,
                                                                TScreenPoint device) = 0;
    // Where the program's windows are, for a report.
    [[nodiscard]] virtual std::string WindowsState() = 0;
    // A press on `pixel` that only adds a cross repaints only the device
    // pixels that show what it changed, at the scale Qt gives the window,
    // and at most one device pixel beyond them on each side, as
    // ui.repaint_area checks on Qt's offscreen platform.
    [[nodiscard]] virtual testing::AssertionResult PressRepaintsOnlyWhatChanged(double ratio, TScreenPoint pixel) = 0;
    // Before a look at a window (weston draws its pointer on its outputs).
    virtual void BeforeLook(const char* /*title*/) {}
    // Once weston has moved the window (X11 says more).
    [[nodiscard]] virtual testing::AssertionResult Moved(const char* /*title*/) { return testing::AssertionSuccess(); }

    // Drags the window by its title bar until its client area's left edge
    // is within `slack` of `left`, its top where it was: several drags where
    // it crosses from one monitor to the other, as weston's X11 backend
    // keeps a held pointer on the monitor where the button went down, and
    // again where a drag fell short (weston starts moving a window only once
    // its client has asked, and motion before that is lost).
    testing::AssertionResult MoveWindowTo(const char* title, int left, int slack);
    // The client area's left edge that puts a window `width` wide where a
    // stop says; across the edge between the monitors, its centre a tenth
    // of its width from that edge.
    [[nodiscard]] int LeftAt(Where where, int width) const;

    // Every device pixel `device` of the window's client area (those on the
    // monitor of that scale) is what `expected` says, by its place in the
    // client area, once Qt has given the window the scale `ratio`.
    [[nodiscard]] testing::AssertionResult ShowsAt(const char* title, double ratio, ClientRect device,
                                                   const std::function<Rgb(int x, int y)>& expected);
    // Every device pixel of the surface (or, where the window lies across
    // both monitors, of its part on the monitor of that scale) shows
    // `expected_`, enlarged at `ratio`.
    [[nodiscard]] testing::AssertionResult SurfaceShowsAt(double ratio);
    // Presses the device pixels showing `pixel` at `ratio`: the last one
    // across and the first one down, or the other way round; and adds the
    // point to `expected_`.
    testing::AssertionResult PressPixel(double ratio, TScreenPoint pixel, bool lastAcross);
    // Presses `pixel` as PressPixel does, and tells what the press changed.
    [[nodiscard]] e2e::Waited<PressChange> PressAndSeeTheChange(double ratio, TScreenPoint pixel);
    // Presses device pixel `device` of the window's client area at `ratio`.
    testing::AssertionResult PressDevicePixel(const char* title, double ratio, TScreenPoint device);
    // Weston shows a window titled `title`, or shows none.
    testing::AssertionResult WestonShows(const char* title, bool shown);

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
    int opened_ = 0; // the drawing window's left edge where it opened
};

} // namespace curvillon::wayland
