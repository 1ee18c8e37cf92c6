#include "TwoMonitors.h"

#include "ScreenWaits.h"
#include "WindowSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace curvillon::wayland {

namespace {

// Drags enough to cross from one monitor to the other and to make up for
// one that fell short.
constexpr int kMostDrags = 6;
// For weston to start moving a window once the pointer has let go of it.
constexpr auto kDragPatience = std::chrono::seconds(10);

int Overlap(int from1, int to1, int from2, int to2)
{
    return std::max(0, std::min(to1, to2) - std::max(from1, from2));
}

// Weston shows the drawing window at (x, y): of the views there, topmost
// first, frames and shadows included, it is the first.
bool ShowsDrawingAt(const std::vector<View>& views, int x, int y)
{
    for (const View& view : views)
        if (view.box && view.box->x1 <= x && x < view.box->x2 && view.box->y1 <= y && y < view.box->y2)
            return view.title == kDrawingTitle;
    return false;
}

// A drag along a title bar: from where, by how much, on which monitor.
struct Grab {
    const Monitor* on = nullptr;
    int from = 0;
    int by = 0;
};

// The grab that takes a window farthest by `distance` along its title bar
// while the pointer stays on the monitor where the button went down, at a
// place where weston shows that window; none moves it at all.
std::optional<Grab> FarthestGrab(const std::vector<Monitor>& monitors, const std::vector<View>& views,
                                 const TitleBar& bar, int distance)
{
    Grab best;
    for (const Monitor& monitor : monitors) {
        const int first = std::max(bar.left, monitor.area.x1);
        const int last = std::min(bar.right, monitor.area.x2 - 1);
        if (first > last || bar.y < monitor.area.y1 || bar.y >= monitor.area.y2)
            continue;
        for (const int grab : {first, last}) {
            if (!ShowsDrawingAt(views, grab, bar.y))
                continue;
            const int reach = std::clamp(grab + distance, monitor.area.x1, monitor.area.x2 - 1);
            if (std::abs(reach - grab) > std::abs(best.by))
                best = {&monitor, grab, reach - grab};
        }
    }
    return best.by != 0 ? std::optional(best) : std::nullopt;
}

} // namespace

ScreenPlace Monitor::Under(double x, double y) const
{
    return Pixel(static_cast<int>(std::floor((x - area.x1) * scale)),
                 static_cast<int>(std::floor((y - area.y1) * scale)));
}

std::vector<Monitor> OutputsOf(std::string_view sceneGraph)
{
    // "Output 0 (X1):", then "position: (0, 0) -> (800, 700)" and "scale: 1".
    static const std::regex kOutputLine(R"(^Output \d+ \(([^)]+)\):)");
    static const std::regex kPosition(R"(^\s+position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    static const std::regex kScale(R"(^\s+scale: (\d+))");
    std::vector<Monitor> monitors;
    std::istringstream in{std::string(sceneGraph)};
    bool inOutput = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kOutputLine)) {
            monitors.push_back({match[1].str(), {}, 1, 0, {}});
            inOutput = true;
        } else if (line.empty() || line[0] != '\t') {
            inOutput = false;
        } else if (inOutput && std::regex_search(line, match, kPosition)) {
            monitors.back().area = {std::stoi(match[1].str()), std::stoi(match[2].str()), std::stoi(match[3].str()),
                                    std::stoi(match[4].str())};
        } else if (inOutput && std::regex_search(line, match, kScale)) {
            monitors.back().scale = std::stoi(match[1].str());
        }
    }
    return monitors;
}

std::string TwoOutputsConfig(int firstScale, int secondScale)
{
    return "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n\n"
           "[output]\nname=X1\nscale=" +
           std::to_string(firstScale) + "\n\n[output]\nname=X2\nscale=" + std::to_string(secondScale) + "\n";
}

testing::AssertionResult TwoMonitorsTest::StartTwoMonitors(WestonOptions options)
{
    options.backend = WestonOptions::Backend::X11;
    options.outputCount = 2;
    outer_.emplace();
    if (!outer_->Opened())
        return testing::AssertionFailure() << "no X display for weston (scripts/lib/with-xvfb)";
    pointer_.emplace(options);
    if (!pointer_->Failure().empty())
        return testing::AssertionFailure() << pointer_->Failure();
    weston_ = std::make_unique<WestonSession>(options, kPatience);
    if (!weston_->Failure().empty())
        return testing::AssertionFailure() << weston_->Failure();

    const std::optional<std::string> graph = weston_->SceneGraph();
    monitors_ = graph ? OutputsOf(*graph) : std::vector<Monitor>();
    if (monitors_.size() != 2)
        return testing::AssertionFailure() << "weston shows " << monitors_.size() << " outputs, not 2:\n"
                                           << graph.value_or("(no answer)");
    // Left to right in weston's order, each window as wide as its output's
    // device pixels.
    int left = 0;
    for (Monitor& monitor : monitors_) {
        const std::string title = "Weston Compositor - " + monitor.name;
        std::string why;
        const std::optional<Window> window = e2e::WaitForWindowTitled(
            *outer_, title, kPatience, [this] { return weston_->Ended().empty(); }, why);
        if (!window)
            return testing::AssertionFailure() << "weston's window for output " << monitor.name << ": " << why;
        monitor.window = *window;
        monitor.origin = {left, 0};
        XMoveWindow(outer_->Get(), monitor.window, left, 0);
        left += (monitor.area.x2 - monitor.area.x1) * monitor.scale;
    }
    XSync(outer_->Get(), False);
    for (const Monitor& monitor : monitors_) {
        const e2e::Waited<bool> placed = e2e::WaitFor(
            "weston's window for " + monitor.name + " at " + e2e::Describe(monitor.origin), kPatience,
            [&]() -> std::optional<bool> {
                const std::optional<e2e::ScreenRect> at = e2e::GeometryOf(*outer_, monitor.window);
                return at && at->x == monitor.origin.x && at->y == monitor.origin.y ? std::optional(true)
                                                                                    : std::nullopt;
            },
            [this] { return weston_->Ended(); });
        if (!placed.value)
            return testing::AssertionFailure() << placed.why;
    }
    // Weston opens a new window on the output under the pointer.
    const Monitor& first = monitors_.front();
    pointer_->MoveTo(first.Under(first.area.x2 - 2, first.area.y2 - 2));
    return testing::AssertionSuccess();
}

testing::AssertionResult
TwoMonitorsTest::StartProgramWith(const std::vector<std::pair<std::string, std::string>>& environment)
{
    e2e::ProgramProcess::Options options;
    options.environment = environment;
    program_ = weston_->Start(CURVILLON_PROGRAM, options);
    if (!program_->Started())
        return testing::AssertionFailure() << "the program (" CURVILLON_PROGRAM ") did not start";
    return testing::AssertionSuccess();
}

const Monitor& TwoMonitorsTest::MonitorOf(const Box& box) const
{
    const Monitor* most = &monitors_.front();
    int largest = 0;
    for (const Monitor& monitor : monitors_) {
        const int area = Overlap(box.x1, box.x2, monitor.area.x1, monitor.area.x2) *
                         Overlap(box.y1, box.y2, monitor.area.y1, monitor.area.y2);
        if (area > largest) {
            largest = area;
            most = &monitor;
        }
    }
    return *most;
}

int TwoMonitorsTest::AcrossTheEdge(const Monitor& monitor, int width) const
{
    const int edge = monitors_.front().area.x2;
    const int centre = &monitor == &monitors_.front() ? edge - width / 10 : edge + width / 10;
    return centre - width / 2;
}

void TwoMonitorsTest::ParkPointerOff(const Box& box)
{
    constexpr int kCursor = 32; // weston's pointer image reaches that far from its tip
    for (const Monitor& monitor : monitors_) {
        const Place corner{monitor.area.x2 - 2.0, monitor.area.y2 - 2.0};
        if (corner.x + kCursor < box.x1 || corner.x >= box.x2 || corner.y + kCursor < box.y1 || corner.y >= box.y2) {
            pointer_->MoveTo(monitor.Under(corner.x, corner.y));
            return;
        }
    }
}

testing::AssertionResult TwoMonitorsTest::MoveDrawingWindowTo(int left, int slack)
{
    for (int drag = 0; drag <= kMostDrags; ++drag) {
        const e2e::Waited<std::pair<Box, TitleBar>> window = e2e::WaitFor(
            "the drawing window's place", kPatience, [this] { return DrawingWindow(); }, [this] { return Trouble(); });
        if (!window.value)
            return testing::AssertionFailure() << window.why;
        const auto& [client, bar] = *window.value;
        const int distance = left - client.x1;
        if (std::abs(distance) <= slack)
            return testing::AssertionSuccess();
        if (drag == kMostDrags)
            break;
        const e2e::Waited<std::vector<View>> views = e2e::WaitFor(
            "weston's windows", kPatience, [this] { return weston_->Views(true); }, [this] { return Trouble(); });
        if (!views.value)
            return testing::AssertionFailure() << views.why;
        const std::optional<Grab> grab = FarthestGrab(monitors_, *views.value, bar, distance);
        if (!grab)
            return testing::AssertionFailure() << "the drawing window's title bar, " << bar.left << " to " << bar.right
                                               << " at y " << bar.y << ", cannot be dragged towards " << left;
        pointer_->Drag(grab->on->Under(grab->from, bar.y), grab->on->Under(grab->from + grab->by, bar.y));
        // Moved at all: a drag that fell short, or was lost, is made up for
        // by the next.
        const int wasAt = client.x1;
        const e2e::Waited<bool> moved = e2e::WaitFor(
            "the drawing window dragged from " + std::to_string(wasAt), kDragPatience,
            [this, wasAt]() -> std::optional<bool> {
                const std::optional<std::pair<Box, TitleBar>> now = DrawingWindow();
                return now && now->first.x1 != wasAt ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        if (std::string trouble = Trouble(); !trouble.empty())
            return testing::AssertionFailure() << trouble;
        if (!moved.value)
            continue;
        if (testing::AssertionResult told = Moved(); !told)
            return told;
    }
    return testing::AssertionFailure() << "the drawing window is not at " << left << " after " << kMostDrags
                                       << " drags; " << DrawingState();
}

testing::AssertionResult TwoMonitorsTest::SurfaceShowsAt(double ratio)
{
    const e2e::ScaledAxis axis(ratio);
    const e2e::Waited<SurfaceLook> look = e2e::WaitFor(
        "the surface shown at scale " + testing::PrintToString(ratio), kPatience, [&] { return LookAt(ratio); },
        [this] { return Trouble(); });
    if (!look.value)
        return testing::AssertionFailure() << look.why << "; " << DrawingState();
    const SurfaceLook& at = *look.value;
    testing::AssertionResult shown = e2e::RectMatches(
        LookDisplay(), at.window,
        {at.clientOrigin.x + at.rect.x, at.clientOrigin.y + at.rect.y, at.rect.width, at.rect.height},
        [&](int x, int y) { return expected_.PixelAt(*axis.PixelAt(at.rect.x + x), *axis.PixelAt(at.rect.y + y)); });
    if (!shown)
        shown << "\n  (device pixels " << at.rect.x << ".." << at.rect.x + at.rect.width - 1 << " across and "
              << at.rect.y << ".." << at.rect.y + at.rect.height - 1
              << " down of the drawing window's client area, at scale " << ratio << ")";
    return shown;
}

testing::AssertionResult TwoMonitorsTest::PressPixel(double ratio, TScreenPoint pixel, bool lastAcross)
{
    const e2e::ScaledAxis axis(ratio);
    const std::vector<int> across = axis.DevicePixelsOf(pixel.x);
    const std::vector<int> down = axis.DevicePixelsOf(pixel.y);
    const TScreenPoint device{lastAcross ? across.back() : across.front(), lastAcross ? down.front() : down.back()};
    const std::optional<ScreenPlace> place = PressPlace(ratio, device);
    if (!place)
        return testing::AssertionFailure() << "device pixel " << testing::PrintToString(device) << " at scale " << ratio
                                           << " lies on no monitor of that scale";
    pointer_->Click(*place);
    expected_.Press(pixel.x, pixel.y);
    return testing::AssertionSuccess();
}

testing::AssertionResult TwoMonitorsTest::PressOffTheSurface(double ratio, TScreenPoint device)
{
    const std::optional<ScreenPlace> place = PressPlace(ratio, device);
    if (!place)
        return testing::AssertionFailure() << "device pixel " << testing::PrintToString(device) << " at scale " << ratio
                                           << " lies on no monitor of that scale";
    pointer_->Click(*place);
    return testing::AssertionSuccess();
}

} // namespace curvillon::wayland
