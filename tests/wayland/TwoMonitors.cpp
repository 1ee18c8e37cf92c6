/*
 * Runs tests on weston with two outputs of possibly different scales, each output a window on an
 * outer X display. StartTwoMonitors must come first: it opens that display, the pointer and
 * weston, then fills monitors_, which the moves and presses use to turn logical places into screen
 * places. A press clicks on the screen and, once sent, is also told to expected_, the model that
 * later looks compare the screen with. BufferScales works beside this, reading weston's protocol
 * log for the buffer scale, damage and configure events of a window found by its title.
 */
#include "TwoMonitors.h"

#include "FakeInput.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"
#include "support/TestPoints.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace curvillon::wayland {

namespace {

// Drags enough to cross from one monitor to the other and to make up for
// one that fell short.
constexpr int kMostDrags = 6;
// How far inside a monitor a window is put wholly on it.
constexpr int kInset = 2 * kSlack;

// Length shared by two ranges whose ends lie outside them: 0 to 800 and 700 to 1000 share 100.
// Ranges apart give 0, not a negative number; MonitorOf multiplies two of these, and two negatives
// would make a false area.
int Overlap(int from1, int to1, int from2, int to2)
{
    return std::max(0, std::min(to1, to2) - std::max(from1, from2));
}

// Weston shows the window titled `title` at (x, y): of the views there,
// topmost first, frames and shadows included, it is the first.
bool ShowsWindowAt(const std::vector<View>& views, const char* title, int x, int y)
{
    // The first view holding the point decides, even when its title is another: it covers whatever
    // lies below. A view without a box is passed over.
    for (const View& view : views)
        if (view.box && view.box->x1 <= x && x < view.box->x2 && view.box->y1 <= y && y < view.box->y2)
            return view.title == title;
    return false;
}

// The device pixel under the middle of a logical point.
TScreenPoint DevicePixelOf(ClientPoint point, double ratio)
{
    // Adding 0.5 before scaling aims at the middle of the logical pixel: 10 becomes 21 at ratio 2,
    // and 15 (from 15.75) at ratio 1.5.
    return {static_cast<int>(std::floor((point.x + 0.5) * ratio)),
            static_cast<int>(std::floor((point.y + 0.5) * ratio))};
}

// A drag along a title bar: from where, by how much, on which monitor.
struct Grab {
    // Points into the caller's vector of monitors, so a grab must not outlive it.
    const Monitor* on = nullptr;
    int from = 0;
    // Signed: below zero drags to the left.
    int by = 0;
};

// The grab that takes a window farthest by `distance` along its title bar
// while the pointer stays on the monitor where the button went down, at a
// place where weston shows that window; none moves it at all.
std::optional<Grab> FarthestGrab(const std::vector<Monitor>& monitors, const std::vector<View>& views,
                                 const char* title, const TitleBar& bar, int distance)
{
    // Starts with a move of 0, and only a strictly longer one replaces it, so a grab that cannot
    // move the window never wins and the first of two equals stays.
    Grab best;
    for (const Monitor& monitor : monitors) {
        // The part of the title bar on this monitor. The bar's right end belongs to it, while the
        // monitor's x2 lies outside, hence the 1 taken off.
        const int first = std::max(bar.left, monitor.area.x1);
        const int last = std::min(bar.right, monitor.area.x2 - 1);
        if (first > last || bar.y < monitor.area.y1 || bar.y >= monitor.area.y2)
            continue;
        // The two ends are enough: the left one leaves the most room for a drag to the right, the
        // right one for a drag to the left. On a monitor from 0 to 800, with a bar from 100 to 400
        // and a distance of 700, grabbing at 100 reaches 799 and moves 699; grabbing at 400 moves
        // only 399.
        for (const int grab : {first, last}) {
            if (!ShowsWindowAt(views, title, grab, bar.y))
                continue;
            // Stops at the monitor's last column, so a longer way is left to further drags in
            // MoveWindowTo.
            const int reach = std::clamp(grab + distance, monitor.area.x1, monitor.area.x2 - 1);
            if (std::abs(reach - grab) > std::abs(best.by))
                best = {&monitor, grab, reach - grab};
        }
    }
    return best.by != 0 ? std::optional(best) : std::nullopt;
}

} // namespace

// Takes a logical place to a device pixel counted from the monitor's corner. The rounding comes
// after the scaling, so halves still count: x 810.5 on a monitor that starts at 800 with scale 2
// is pixel 21.
ScreenPlace Monitor::Under(double x, double y) const
{
    return Pixel(static_cast<int>(std::floor((x - area.x1) * scale)),
                 static_cast<int>(std::floor((y - area.y1) * scale)));
}

// Reads the scene graph line by line, remembering whether the current line still belongs to an
// output. A line that does not start with a tab ends the output, so a position or scale under
// another heading cannot overwrite a monitor's.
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
            // The window and its origin stay empty until StartTwoMonitors finds the window; the
            // scale stays 1 if no scale line follows.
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

ClientRect LogicalClientSize(const char* title)
{
    // Compares the text, not the pointers. Any title but the panel's gets the drawing window's
    // size.
    if (std::string_view(title) == kPanelTitle)
        return {0, 0, panel::kWidth, panel::kHeight};
    return {0, 0, drawing::kWindowSide, drawing::kWindowSide};
}

std::string TwoOutputsConfig(int firstScale, int secondScale)
{
    // Without animations a window does not pass through in-between looks that a check could catch.
    // X1 and X2 are the names OutputsOf reads back, and the ones StartTwoMonitors looks for in the
    // titles of weston's windows.
    return "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n\n"
           "[output]\nname=X1\nscale=" +
           std::to_string(firstScale) + "\n\n[output]\nname=X2\nscale=" + std::to_string(secondScale) + "\n";
}

BufferScales::BufferScales(const WestonSession& weston) : path_(weston.Folder() / "proto.out")
{
    e2e::ProgramProcess::Options command;
    command.arguments = {"proto"};
    // Only the file's name, as the folder is given with the process below; the two together must
    // come to path_, which ReadOn opens.
    command.log = path_.filename();
    command.errorLog = "proto.err"; // weston-debug's own complaints, apart from weston's messages
    // Points weston-debug at this session's compositor rather than one named in the environment
    // the tests run in.
    command.environment = {{"WAYLAND_DISPLAY", weston.Socket()}};
    log_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_WESTON_DEBUG, command, weston.Folder());
}

// Defaulted here, where e2e::ProgramProcess is a complete type, as deleting what log_ holds
// requires.
BufferScales::~BufferScales() = default;

// Waits for more than the process: begun_ turns true only when Take has seen a first protocol
// line, which shows that the log is really being written. If weston-debug ends before that, its
// own error output becomes the reason.
testing::AssertionResult BufferScales::Started(std::chrono::milliseconds patience)
{
    if (!log_->Started())
        return testing::AssertionFailure() << "weston-debug (" CURVILLON_WESTON_DEBUG ") did not start";
    const e2e::Waited<bool> begun = e2e::WaitFor(
        "weston's protocol log to begin", patience,
        [this]() -> std::optional<bool> {
            ReadOn();
            return begun_ ? std::optional(true) : std::nullopt;
        },
        [this] { return log_->Running() ? std::string() : "weston-debug ended: " + log_->ErrorOutput(); });
    if (!begun.value)
        return testing::AssertionFailure() << begun.why;
    return testing::AssertionSuccess();
}

// Follows two links that Take has recorded, from title to toplevel and from toplevel to
// xdg_surface. An empty string means that one of them has not been logged yet.
std::string BufferScales::XdgSurfaceOf(const std::string& title) const
{
    const auto toplevel = toplevelTitled_.find(title);
    if (toplevel == toplevelTitled_.end())
        return {};
    const auto xdgSurface = xdgSurfaceOfToplevel_.find(toplevel->second);
    return xdgSurface == xdgSurfaceOfToplevel_.end() ? std::string() : xdgSurface->second;
}

std::string BufferScales::SurfaceOf(const std::string& title) const
{
    // An unknown title looks up an empty key here. That finds nothing, since the keys Take stores
    // contain a slash.
    const auto surface = surfaceOfXdgSurface_.find(XdgSurfaceOf(title));
    return surface == surfaceOfXdgSurface_.end() ? std::string() : surface->second;
}

// Gives nothing until the window's surface has sent set_buffer_scale, so a client that never sends
// it is told apart from one that asked for scale 1.
std::optional<int> BufferScales::Of(const std::string& title)
{
    ReadOn();
    const auto scale = scaleOfSurface_.find(SurfaceOf(title));
    return scale == scaleOfSurface_.end() ? std::nullopt : std::optional(scale->second);
}

void BufferScales::ForgetDamage(const std::string& title)
{
    // Reads first, so that damage already in the log is taken in and dropped below; left unread,
    // it would turn up later as if it were new.
    ReadOn();
    pendingDamage_.erase(SurfaceOf(title));
    committedDamage_.erase(SurfaceOf(title));
    configured_.erase(XdgSurfaceOf(title));
}

// All the rectangles committed since ForgetDamage, or since the log began, in the order they were
// committed. Damage sent but not yet committed is left out.
std::vector<Box> BufferScales::DamageCommitted(const std::string& title)
{
    ReadOn();
    const auto damage = committedDamage_.find(SurfaceOf(title));
    return damage == committedDamage_.end() ? std::vector<Box>() : damage->second;
}

bool BufferScales::ConfiguredSinceForgot(const std::string& title)
{
    ReadOn();
    // The lookup adds an entry of false for a surface that has had no configure event.
    return configured_[XdgSurfaceOf(title)];
}

// Takes in what the log has gained since the last call. The queries call it first, so their
// answers are as fresh as the file.
void BufferScales::ReadOn()
{
    std::ifstream in(path_, std::ios::binary);
    // Goes on at the byte where the last read stopped; binary mode keeps the count of characters
    // equal to the offset in the file.
    in.seekg(read_);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    read_ += static_cast<std::streamoff>(chunk.size());
    // The log may be caught in the middle of a line, so the unfinished end waits for the next
    // read: "abc" and a newline, then "de", passes on "abc" and keeps "de".
    partial_ += chunk;
    std::size_t start = 0;
    for (std::size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n', start)) {
        Take(partial_.substr(start, end - start));
        start = end + 1;
    }
    // Drops the lines passed on. Without a newline start is still 0, and nothing is lost.
    partial_.erase(0, start);
}

// "[time][proto] client 0x55e6c0ad93e0 rq wl_surface@18.set_buffer_scale(2)",
// "[time][proto] client 0x55e6c0ad93e0 ev xdg_surface@20.configure(47)"
void BufferScales::Take(const std::string& line)
{
    // An event (ev), not a request (rq), so kRequest does not match it and it needs its own
    // pattern.
    static const std::regex kConfigure(R"(\] client (\S+) ev xdg_surface@(\d+)\.configure\()");
    static const std::regex kRequest(R"(\] client (\S+) rq (\w+)@(\d+)\.(\w+)\((.*)\)$)");
    // The second id is there only for get_xdg_surface: "new id xdg_surface@20, wl_surface@18"
    // gives 20 and 18, while get_toplevel's "new id xdg_toplevel@21" gives 21 alone.
    static const std::regex kNewId(R"(new id \w+@(\d+)(?:, wl_surface@(\d+))?)");
    static const std::regex kTitle(R"re(^"(.*)"$)re");
    static const std::regex kRectangle(R"((-?\d+), (-?\d+), (\d+), (\d+))");
    if (line.find("][proto] client ") != std::string::npos)
        begun_ = true;
    std::smatch request;
    if (std::regex_search(line, request, kConfigure))
        configured_[request[1].str() + "/" + request[2].str()] = true;
    if (!std::regex_search(line, request, kRequest))
        return;
    // Object ids are unique only within one client, so the keys carry the client too, as in
    // "0x55e6c0ad93e0/18".
    const std::string client = request[1].str() + "/";
    const std::string object = client + request[3].str();
    const std::string interface = request[2].str();
    const std::string name = request[4].str();
    const std::string arguments = request[5].str();
    // The first three branches record the links from surface to title that XdgSurfaceOf and
    // SurfaceOf follow backwards; a title set again on another toplevel then leads to that one.
    // Damage comes as a corner and a size and is kept as two corners: (10, 20, 30, 40) becomes 10,
    // 20 to 40, 60.
    std::smatch match;
    if (interface == "xdg_wm_base" && name == "get_xdg_surface" && std::regex_search(arguments, match, kNewId) &&
        match[2].matched)
        surfaceOfXdgSurface_[client + match[1].str()] = client + match[2].str();
    else if (interface == "xdg_surface" && name == "get_toplevel" && std::regex_search(arguments, match, kNewId))
        xdgSurfaceOfToplevel_[client + match[1].str()] = object;
    else if (interface == "xdg_toplevel" && name == "set_title" && std::regex_match(arguments, match, kTitle))
        toplevelTitled_[match[1].str()] = object;
    else if (interface == "wl_surface" && name == "set_buffer_scale")
        scaleOfSurface_[object] = std::stoi(arguments);
    else if (interface == "wl_surface" && name == "damage_buffer" && std::regex_match(arguments, match, kRectangle))
        pendingDamage_[object].push_back({std::stoi(match[1].str()), std::stoi(match[2].str()),
                                          std::stoi(match[1].str()) + std::stoi(match[3].str()),
                                          std::stoi(match[2].str()) + std::stoi(match[4].str())});
    else if (interface == "wl_surface" && name == "commit") {
        // In Wayland damage takes effect only with the commit, so it moves from pending to
        // committed here, added to what earlier commits left.
        std::vector<Box>& done = committedDamage_[object];
        std::vector<Box>& pending = pendingDamage_[object];
        done.insert(done.end(), pending.begin(), pending.end());
        pending.clear();
    }
}

testing::AssertionResult TwoMonitorsTest::StartTwoMonitors(WestonOptions options)
{
    // These two override whatever the caller put in the options; the rest of them is kept.
    options.backend = WestonOptions::Backend::X11;
    options.outputCount = 2;
    outer_.emplace();
    if (!outer_->Opened())
        return testing::AssertionFailure() << "no X display for weston (scripts/lib/with-xvfb)";
    pointer_.emplace(options);
    if (!pointer_->Failure().empty())
        return testing::AssertionFailure() << pointer_->Failure();
    weston_ = std::make_unique<WestonSession>(options, SessionPatience());
    if (!weston_->Failure().empty())
        return testing::AssertionFailure() << weston_->Failure();

    const std::optional<std::string> graph = weston_->SceneGraph();
    // No answer from weston counts as no monitors, so both cases end in the failure below.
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
            *outer_, title, SessionPatience(), [this] { return weston_->Ended().empty(); }, why);
        if (!window)
            return testing::AssertionFailure() << "weston's window for output " << monitor.name << ": " << why;
        monitor.window = *window;
        monitor.origin = {left, 0};
        XMoveWindow(outer_->Get(), monitor.window, left, 0);
        // The area is in logical units and the outer display in device pixels: an output 800 wide
        // at scale 2 fills 1600, so the next window starts at 1600 and does not cover this one.
        left += (monitor.area.x2 - monitor.area.x1) * monitor.scale;
    }
    // Sends the moves off and waits until the X server has handled them; the loop below then
    // checks where the windows really are.
    XSync(outer_->Get(), False);
    for (const Monitor& monitor : monitors_) {
        const e2e::Waited<bool> placed = e2e::WaitFor(
            "weston's window for " + monitor.name + " at " + e2e::Describe(monitor.origin), SessionPatience(),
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
    // x2 and y2 already lie outside the monitor, so this is just inside its bottom right corner.
    pointer_->MoveTo(first.Under(first.area.x2 - 2, first.area.y2 - 2));
    return testing::AssertionSuccess();
}

// Needs the session that StartTwoMonitors made.
testing::AssertionResult
TwoMonitorsTest::StartProgramWith(const std::vector<std::pair<std::string, std::string>>& environment)
{
    e2e::ProgramProcess::Options options;
    options.environment = environment;
    return StartProgramIn(*weston_, options, program_);
}

// The monitor that holds the largest part of the box: with the edge at 800, a box from 700 to 1000
// belongs to the second, 200 columns against 100. On a tie, or with no overlap at all, the earlier
// monitor stays. The reference points into monitors_.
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

// The left edge that puts a window of this width at the given place. With the edge at 800 and a
// width of 400, the two places across it are 560 and 640: the window spans both monitors, but its
// centre is at 760, on the first, or at 840, on the second.
int TwoMonitorsTest::LeftAt(Where where, int width) const
{
    const int edge = monitors_.front().area.x2;
    switch (where) {
    case Where::Opened:
    case Where::BackOnFirst:
        return opened_;
    case Where::AcrossCentreOnFirst:
        return edge - width / 10 - width / 2;
    case Where::AcrossCentreOnSecond:
        return edge + width / 10 - width / 2;
    case Where::WhollyOnSecond:
        // Twice the slack, so that a move ending a full slack short still leaves the window wholly
        // on the second monitor.
        return edge + kInset;
    }
    return opened_;
}

void TwoMonitorsTest::DrawFromStopToStop(const std::vector<Stop>& stops, const ScalePair& scales)
{
    const std::optional<std::pair<Box, TitleBar>> opened = WindowPlace(kDrawingTitle);
    ASSERT_TRUE(opened) << WindowsState();
    // Kept before any move, because LeftAt returns it for the stop back on the first monitor.
    opened_ = opened->first.x1;
    ASSERT_TRUE(SurfaceShowsAt(scales.first)) << "at start-up";
    // Lives across the stops, so the presses go on alternating between two corners of a pixel
    // instead of starting again at each stop.
    bool lastAcross = false;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        const double ratio = stop.scaleOf == 0 ? scales.first : scales.second;
        if (stop.where != Where::Opened) {
            const std::optional<std::pair<Box, TitleBar>> now = WindowPlace(kDrawingTitle);
            ASSERT_TRUE(now) << WindowsState();
            ASSERT_TRUE(MoveWindowTo(kDrawingTitle, LeftAt(stop.where, now->first.x2 - now->first.x1), kSlack));
        }
        ASSERT_TRUE(SurfaceShowsAt(ratio)) << "once moved, before any press";
        // First, so that a point it added would bend what the presses draw.
        if (stop.offTheSurface) {
            // One device pixel left of the surface, level with its row 250. expected_ is not told
            // of this press, so a point the program took from it would show up as a difference in
            // the looks that follow.
            const e2e::ScaledAxis axis(ratio);
            ASSERT_TRUE(PressDevicePixel(kDrawingTitle, ratio, {axis.First() - 1, axis.DevicePixelsOf(250).front()}));
        }
        for (const TScreenPoint pixel : stop.presses) {
            ASSERT_TRUE(PressPixel(ratio, pixel, lastAcross));
            lastAcross = !lastAcross;
        }
        ASSERT_TRUE(SurfaceShowsAt(ratio)) << "after " << stop.presses.size() << " presses";
    }
    EXPECT_EQ(Trouble(), "");
}

void TwoMonitorsTest::PressCostBeforeAndAfterAMove(const ScalePair& scales)
{
    // The first press makes the window active, which is no press's cost.
    ASSERT_TRUE(PressPixel(scales.first, kChain[0], false));
    // Waits until the first press is on the screen, so that its painting is not taken for the next
    // one's.
    ASSERT_TRUE(SurfaceShowsAt(scales.first));
    ASSERT_TRUE(PressRepaintsOnlyWhatChanged(scales.first, kChain[1]));
    const std::optional<std::pair<Box, TitleBar>> drawing = WindowPlace(kDrawingTitle);
    ASSERT_TRUE(drawing) << WindowsState();
    ASSERT_TRUE(
        MoveWindowTo(kDrawingTitle, LeftAt(Where::WhollyOnSecond, drawing->first.x2 - drawing->first.x1), kSlack));
    // The new scale calls for a full repaint, which has to be over before a press is measured.
    ASSERT_TRUE(SurfaceShowsAt(scales.second)) << "repainted whole at the new scale";
    ASSERT_TRUE(PressRepaintsOnlyWhatChanged(scales.second, kChain[2]));
}

void TwoMonitorsTest::UseThePanelOnTheSecondMonitor(const ScalePair& scales)
{
    constexpr Rgb kGreen{16, 160, 80};
    // The panel first, while no press has raised the drawing window over it.
    const std::optional<std::pair<Box, TitleBar>> panel = WindowPlace(kPanelTitle);
    ASSERT_TRUE(panel) << WindowsState();
    ASSERT_TRUE(MoveWindowTo(kPanelTitle, LeftAt(Where::WhollyOnSecond, panel->first.x2 - panel->first.x1), kSlack));
    // The panel is on the second monitor and uses this ratio; the drawing window stays on the
    // first with scales.first. For a swatch at 10, 20 wide and at ratio 1.5, the device pixels are
    // 15 to 44, and those checked are 16 to 43.
    const double ratio = scales.second;
    // The swatch's device pixels, less those its edges may share.
    const ClientRect swatch{static_cast<int>(std::ceil(panel::kSwatch.x * ratio)) + 1,
                            static_cast<int>(std::ceil(panel::kSwatch.y * ratio)) + 1,
                            static_cast<int>(std::floor(panel::kSwatch.width * ratio)) - 2,
                            static_cast<int>(std::floor(panel::kSwatch.height * ratio)) - 2};
    const auto swatchShows = [&](Rgb color) {
        return ShowsAt(kPanelTitle, ratio, swatch, [color](int, int) { return color; });
    };
    ASSERT_TRUE(swatchShows(kStartupCurveColor)) << "once moved";

    for (std::size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(PressPixel(scales.first, kChain[i], i % 2 == 1));
    ASSERT_TRUE(SurfaceShowsAt(scales.first)) << "the chain drawn";

    ASSERT_TRUE(PressDevicePixel(kPanelTitle, ratio, DevicePixelOf(panel::kClear, ratio)));
    // The model is cleared along with the program, or the next look would still expect the chain.
    expected_.Clear();
    ASSERT_TRUE(SurfaceShowsAt(scales.first)) << "after Clear";

    ASSERT_TRUE(PressDevicePixel(kPanelTitle, ratio, DevicePixelOf(panel::kCurveColor, ratio)));
    // Keys go to the window that has the focus, so the dialog must be up before any are sent.
    ASSERT_TRUE(WestonShows(kColorDialogTitle, true));
    e2e::FakeInput keys(outer_->Get());
    keys.Chord({XK_Alt_L, XK_h});
    // Selects what the field holds, so the typing replaces it. #10a050 is 16, 160, 80 in decimal,
    // which is kGreen.
    keys.Chord({XK_Control_L, XK_a});
    keys.Type("#10a050");
    keys.Chord({XK_Return});
    keys.Sync();
    ASSERT_TRUE(WestonShows(kColorDialogTitle, false));
    ASSERT_TRUE(swatchShows(kGreen)) << "after the color dialog";
    // Set before the fresh presses, which are expected in this color.
    expected_.SetCurveColor(kGreen);
    for (std::size_t i = 0; i < kFresh.size(); ++i)
        ASSERT_TRUE(PressPixel(scales.first, kFresh[i], i % 2 == 0));
    ASSERT_TRUE(SurfaceShowsAt(scales.first)) << "a curve in the new color";

    ASSERT_TRUE(PressDevicePixel(kPanelTitle, ratio, DevicePixelOf(panel::kExit, ratio)));
    // The program has to end by itself after the press on Exit; both a timeout and an unsuccessful
    // end fail the test.
    const std::optional<e2e::ProcessEnd> end = program_->WaitForEnd(SessionPatience());
    ASSERT_TRUE(end) << "the program is still running " << SessionPatience().count() << " s after Exit";
    EXPECT_TRUE(end->Succeeded()) << "the program ended with " << e2e::Describe(*end);
}

// Finds what a press should change by comparing the model before and after it, not the screen. The
// result has a flag for each surface pixel, row by row, and the box around the changed ones in the
// window's device pixels.
e2e::Waited<PressChange> TwoMonitorsTest::PressAndSeeTheChange(double ratio, TScreenPoint pixel)
{
    constexpr int kSide = drawing::kSurfaceSide;
    std::vector<Rgb> before;
    before.reserve(static_cast<std::size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            before.push_back(expected_.PixelAt(x, y));
    if (testing::AssertionResult pressed = PressPixel(ratio, pixel, false); !pressed)
        return {std::nullopt, pressed.message()};
    const e2e::ScaledAxis axis(ratio);
    // The box starts inside out, so the first changed pixel sets all four sides. One that covers
    // device columns 40 and 41 gives x1 40 and x2 42, the far side being outside.
    PressChange change{{}, {axis.WindowSide(), axis.WindowSide(), 0, 0}};
    change.changed.reserve(before.size());
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool changed =
                before[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] != expected_.PixelAt(x, y);
            change.changed.push_back(changed);
            if (changed)
                change.box = {std::min(change.box.x1, axis.DevicePixelsOf(x).front()),
                              std::min(change.box.y1, axis.DevicePixelsOf(y).front()),
                              std::max(change.box.x2, axis.DevicePixelsOf(x).back() + 1),
                              std::max(change.box.y2, axis.DevicePixelsOf(y).back() + 1)};
        }
    // Still inside out: no pixel changed, and an empty box would be of no use to a caller.
    if (change.box.x1 >= change.box.x2)
        return {std::nullopt, "the press at " + testing::PrintToString(pixel) + " changes nothing"};
    return {change, {}};
}

testing::AssertionResult TwoMonitorsTest::WestonShows(const char* title, bool shown)
{
    const e2e::Waited<bool> waited = e2e::WaitFor(
        std::string(shown ? "weston to show '" : "weston to show no '") + title + "'", SessionPatience(),
        [this, title, shown]() -> std::optional<bool> {
            const std::optional<std::vector<View>> views = weston_->Views(true);
            // No answer says neither that the window is there nor that it is gone, so the wait
            // goes on.
            if (!views)
                return std::nullopt;
            const bool there = std::ranges::any_of(*views, [title](const View& view) { return view.title == title; });
            return there == shown ? std::optional(true) : std::nullopt;
        },
        [this] { return Trouble(); });
    if (!waited.value)
        return testing::AssertionFailure() << waited.why << "; " << WindowsState();
    return testing::AssertionSuccess();
}

// Moves the pointer to the bottom right corner of the first monitor where its image would not
// touch the box. The image is taken to reach right and down from the tip: at 798 it covers up to
// 830, so a box from 820 on is still in its way. If no corner is free, the pointer stays where it
// is.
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

// Measures, drags and measures again until the left edge is within the slack. Several drags may be
// needed, as FarthestGrab keeps each on one monitor.
testing::AssertionResult TwoMonitorsTest::MoveWindowTo(const char* title, int left, int slack)
{
    // One pass more than there are drags: the last only measures where the final drag left the
    // window.
    for (int drag = 0; drag <= kMostDrags; ++drag) {
        const e2e::Waited<std::pair<Box, TitleBar>> window = e2e::WaitFor(
            std::string("the place of '") + title + "'", SessionPatience(), [&] { return WindowPlace(title); },
            [this] { return Trouble(); });
        if (!window.value)
            return testing::AssertionFailure() << window.why;
        const auto& [client, bar] = *window.value;
        const int distance = left - client.x1;
        if (std::abs(distance) <= slack)
            return testing::AssertionSuccess();
        if (drag == kMostDrags)
            break;
        // Asked for anew before each drag, since another window may by now cover the title bar.
        const e2e::Waited<std::vector<View>> views = e2e::WaitFor(
            "weston's windows", SessionPatience(), [this] { return weston_->Views(true); },
            [this] { return Trouble(); });
        if (!views.value)
            return testing::AssertionFailure() << views.why;
        const std::optional<Grab> grab = FarthestGrab(monitors_, *views.value, title, bar, distance);
        if (!grab)
            return testing::AssertionFailure()
                   << "'" << title << "''s title bar, " << bar.left << " to " << bar.right << " at y " << bar.y
                   << ", cannot be dragged towards " << left << "; weston shows " << Describe(*views.value);
        pointer_->Drag(grab->on->Under(grab->from, bar.y), grab->on->Under(grab->from + grab->by, bar.y));
        // Moved at all: a drag that fell short, or was lost, is made up for
        // by the next.
        const int wasAt = client.x1;
        const e2e::Waited<bool> moved = e2e::WaitFor(
            std::string("'") + title + "' dragged from " + std::to_string(wasAt), e2e::Patience(),
            [this, title, wasAt]() -> std::optional<bool> {
                const std::optional<std::pair<Box, TitleBar>> now = WindowPlace(title);
                return now && now->first.x1 != wasAt ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        // Checked before the timeout: a drag that did nothing is made up for, but trouble ends the
        // move at once.
        if (std::string trouble = Trouble(); !trouble.empty())
            return testing::AssertionFailure() << trouble;
        // A lost drag still counts as one of the kMostDrags.
        if (!moved.value)
            continue;
        if (testing::AssertionResult told = Moved(title); !told)
            return told;
    }
    return testing::AssertionFailure() << "'" << title << "' is not at " << left << " after " << kMostDrags
                                       << " drags; " << WindowsState();
}

// Waits only until the window can be looked at as asked, then compares its pixels with the
// expected ones. The colors are asked for by device pixel of the client area, whatever the
// window's place on the display.
testing::AssertionResult TwoMonitorsTest::ShowsAt(const char* title, double ratio, ClientRect device,
                                                  const std::function<Rgb(int x, int y)>& expected)
{
    BeforeLook(title);
    const e2e::Waited<SurfaceLook> look = e2e::WaitFor(
        std::string("'") + title + "' shown at scale " + testing::PrintToString(ratio), SessionPatience(),
        [&] { return LookAt(title, ratio, device); }, [this] { return Trouble(); });
    if (!look.value)
        return testing::AssertionFailure() << look.why << "; " << WindowsState();
    const SurfaceLook& at = *look.value;
    // RectMatches counts from the corner of the rectangle it is given, so the rectangle's own
    // offset is added back: with rect.x 18, its column 0 is the client area's column 18.
    testing::AssertionResult shown =
        e2e::RectMatches(LookDisplay(), at.window,
                         {at.clientOrigin.x + at.rect.x, at.clientOrigin.y + at.rect.y, at.rect.width, at.rect.height},
                         [&](int x, int y) { return expected(at.rect.x + x, at.rect.y + y); });
    if (!shown)
        shown << "\n  (device pixels " << at.rect.x << ".." << at.rect.x + at.rect.width - 1 << " across and "
              << at.rect.y << ".." << at.rect.y + at.rect.height - 1 << " down of '" << title
              << "''s client area, at scale " << ratio << ")";
    return shown;
}

// Compares the whole drawing surface with expected_. PixelAt is dereferenced unchecked, which
// relies on the rectangle staying between First() and End(), where a device pixel has a surface
// pixel under it.
testing::AssertionResult TwoMonitorsTest::SurfaceShowsAt(double ratio)
{
    const e2e::ScaledAxis axis(ratio);
    const int across = axis.End() - axis.First();
    return ShowsAt(kDrawingTitle, ratio, {axis.First(), axis.First(), across, across},
                   [&](int x, int y) { return expected_.PixelAt(*axis.PixelAt(x), *axis.PixelAt(y)); });
}

testing::AssertionResult TwoMonitorsTest::PressDevicePixel(const char* title, double ratio, TScreenPoint device)
{
    // Asks again until PressPlace finds a spot, as the window may still be changing to its new
    // scale after a move.
    const e2e::Waited<ScreenPlace> place = e2e::WaitFor(
        std::string("device pixel ") + testing::PrintToString(device) + " of '" + title + "' at scale " +
            testing::PrintToString(ratio) + " on a monitor of that scale",
        SessionPatience(), [&] { return PressPlace(title, ratio, device); }, [this] { return Trouble(); });
    if (!place.value)
        return testing::AssertionFailure() << place.why << "; " << WindowsState();
    // Only sends the click; whether the program took it shows in a later look.
    pointer_->Click(*place.value);
    return testing::AssertionSuccess();
}

// Clicks one of two opposite corners of a surface pixel, so that both ends of its device pixels
// get tried. If it covers columns 40 and 41 and rows 60 and 61, lastAcross false clicks (40, 61)
// and true clicks (41, 60).
testing::AssertionResult TwoMonitorsTest::PressPixel(double ratio, TScreenPoint pixel, bool lastAcross)
{
    const e2e::ScaledAxis axis(ratio);
    const std::vector<int> across = axis.DevicePixelsOf(pixel.x);
    const std::vector<int> down = axis.DevicePixelsOf(pixel.y);
    const TScreenPoint device{lastAcross ? across.back() : across.front(), lastAcross ? down.front() : down.back()};
    if (testing::AssertionResult pressed = PressDevicePixel(kDrawingTitle, ratio, device); !pressed)
        return pressed;
    // The model gets the surface pixel, not the device pixel, and only once the click is sent, so
    // a failed press leaves it unchanged.
    expected_.Press(pixel.x, pixel.y);
    return testing::AssertionSuccess();
}

} // namespace curvillon::wayland
