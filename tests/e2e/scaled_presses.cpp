// Presses on the real program's surface at a device pixel ratio above 1,
// checked on the screen: every surface pixel is enlarged to whole device
// pixels, and a press on any device pixel lands on the surface pixel that
// device pixel shows.
//
//   scaled_presses [--program-runner=COMMAND] PROGRAM RATIO
//
// Starts PROGRAM at device pixel ratio RATIO (QT_SCALE_FACTOR) on the display
// in DISPLAY (scripts/with-xvfb gives it one of its own) and sends presses
// with the XTest extension, device pixel by device pixel. A PROGRAM built for
// another machine runs under COMMAND: an emulator, qemu-aarch64 say, and its
// options separated by spaces. Exit code 0: all as expected; 1: not (with a
// report on stderr); 2: bad arguments or no X server.

#include "ExpectedDrawing.h"
#include "FakeInput.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "ScratchFolder.h"
#include "WindowSearch.h"
#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using curvillon::Rgb;
using curvillon::e2e::Capture;
using curvillon::e2e::Describe;
using curvillon::e2e::ExpectedDrawing;
using curvillon::e2e::FakeInput;
using curvillon::e2e::ProgramProcess;
using curvillon::e2e::ScratchFolder;
using curvillon::e2e::WaitForWindowTitled;
using curvillon::e2e::XConnection;
using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(20);

constexpr int kSide = ExpectedDrawing::kSide;
constexpr int kSurfaceOffset = curvillon::drawing::kSurfaceOffset; // logical pixels from the window's corner
constexpr int kWindowSide = curvillon::drawing::kWindowSide;
constexpr curvillon::ClientPoint kClear = curvillon::panel::kClear;

// Which surface pixel each device pixel along one axis of the drawing window
// shows, or -1 for none. By definition: the device pixels between the
// surface's logical edges, each rounded to the nearest device pixel, show the
// surface; each of them shows the surface pixel under its centre, and those
// that rounding pushes past an edge show the edge pixel.
std::vector<int> ShownAlongAxis(double ratio, int devicePixels)
{
    const auto nearest = [](double device) { return static_cast<int>(std::lround(device)); };
    const int first = nearest(ratio * kSurfaceOffset);
    const int end = nearest(ratio * (kSurfaceOffset + kSide));
    std::vector<int> shown(static_cast<std::size_t>(devicePixels), -1);
    for (int device = std::max(first, 0); device < std::min(end, devicePixels); ++device) {
        const double centre = (device + 0.5) / ratio - kSurfaceOffset;
        shown[static_cast<std::size_t>(device)] = std::clamp(static_cast<int>(std::floor(centre)), 0, kSide - 1);
    }
    return shown;
}

struct Press {
    int x = 0; // device pixel in the drawing window
    int y = 0;
};

class ScaledProgram {
public:
    ScaledProgram(const XConnection& x, Window drawing, Window panel, double ratio)
        : x_(x),
          drawing_(drawing),
          panel_(panel),
          ratio_(ratio),
          side_(static_cast<int>(std::lround(ratio * kWindowSide))),
          shown_(ShownAlongAxis(ratio, side_))
    {}

    [[nodiscard]] int Side() const { return side_; }
    [[nodiscard]] int Shown(int device) const { return shown_[static_cast<std::size_t>(device)]; }

    // The device pixels of the window that show surface pixel `pixel`.
    [[nodiscard]] std::vector<int> DevicePixelsOf(int pixel) const
    {
        std::vector<int> devices;
        for (int device = 0; device < side_; ++device)
            if (Shown(device) == pixel)
                devices.push_back(device);
        return devices;
    }

    void Click(Window window, int deviceX, int deviceY) const
    {
        FakeInput input(x_.Get());
        input.MoveOver(window, deviceX, deviceY);
        input.Click(1);
        input.Sync();
    }

    void PressSurface(Press at) const { Click(drawing_, at.x, at.y); }

    void ClickClear() const
    {
        Click(panel_, static_cast<int>(std::lround(kClear.x * ratio_)),
              static_cast<int>(std::lround(kClear.y * ratio_)));
    }

    // Polls the drawing window until `accept` takes what it shows; the last
    // capture either way (nothing if none could be read).
    std::optional<Capture> WaitFor(const std::function<bool(const Capture&)>& accept) const
    {
        const Clock::time_point deadline = Clock::now() + curvillon::e2e::Patience();
        std::optional<Capture> last;
        for (;;) {
            std::string why;
            if (std::optional<Capture> capture = x_.Read(drawing_, 0, 0, side_, side_, why)) {
                last = std::move(capture);
                if (accept(*last))
                    return last;
            }
            if (Clock::now() >= deadline)
                return last;
            std::this_thread::sleep_for(kPollInterval);
        }
    }

    // Device pixels that show the surface and differ from `expected` enlarged.
    [[nodiscard]] std::vector<std::pair<Press, Rgb>> Differences(const Capture& capture,
                                                                 const ExpectedDrawing& expected) const
    {
        std::vector<std::pair<Press, Rgb>> differences;
        for (int y = 0; y < side_; ++y)
            for (int x = 0; x < side_; ++x)
                if (Shown(x) >= 0 && Shown(y) >= 0 && capture.At(x, y) != expected.PixelAt(Shown(x), Shown(y)))
                    differences.push_back({{x, y}, capture.At(x, y)});
        return differences;
    }

    // Waits until the screen shows `expected` enlarged; false, with a report,
    // if it never does.
    bool WaitForDrawing(const ExpectedDrawing& expected, const std::string& what) const
    {
        const std::optional<Capture> capture =
            WaitFor([&](const Capture& shown) { return Differences(shown, expected).empty(); });
        if (!capture) {
            std::fprintf(stderr, "%s: the drawing window could not be read\n", what.c_str());
            return false;
        }
        const auto differences = Differences(*capture, expected);
        if (differences.empty())
            return true;
        std::fprintf(stderr, "%s: %zu device pixels differ from the expected drawing enlarged\n", what.c_str(),
                     differences.size());
        for (std::size_t i = 0; i < differences.size() && i < 8; ++i) {
            const auto& [at, actual] = differences[i];
            std::fprintf(stderr, "  device (%d, %d) shows surface (%d, %d): expected %s, actual %s\n", at.x, at.y,
                         Shown(at.x), Shown(at.y), Describe(expected.PixelAt(Shown(at.x), Shown(at.y))).c_str(),
                         Describe(actual).c_str());
        }
        return false;
    }

private:
    const XConnection& x_;
    Window drawing_;
    Window panel_;
    double ratio_;
    int side_;
    std::vector<int> shown_;
};

std::string Text(Press at)
{
    return "press at device (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

// A press on a cleared surface, then four well inside it. The first starts a
// segment, so its control polygon begins at the surface pixel that the
// pressed device pixel shows (a cross alone would not do: none is drawn near
// the edges). A press on a device pixel that shows no surface adds no point,
// and the next four make the segment.
bool CheckPress(const ScaledProgram& program, Press at)
{
    program.ClickClear();
    if (!program.WaitForDrawing(ExpectedDrawing(), Text(at) + ", Clear before it"))
        return false;

    ExpectedDrawing expected;
    program.PressSurface(at);
    if (program.Shown(at.x) >= 0 && program.Shown(at.y) >= 0)
        expected.Press(program.Shown(at.x), program.Shown(at.y));
    for (const auto& [x, y] : {std::pair{100, 100}, {400, 120}, {300, 400}, {150, 350}}) {
        program.PressSurface({program.DevicePixelsOf(x).front(), program.DevicePixelsOf(y).back()});
        expected.Press(x, y);
    }
    return program.WaitForDrawing(expected, Text(at));
}

// Every device pixel of a few surface pixels at both edges and in the
// middle, and the device pixel just outside each edge; along x on a row in
// the middle, and along y likewise.
std::vector<Press> EdgeAndMiddlePresses(const ScaledProgram& program)
{
    std::vector<int> devices;
    for (const int pixel : {0, 1, 2, 250, 251, 497, 498, 499})
        for (const int device : program.DevicePixelsOf(pixel))
            devices.push_back(device);
    devices.push_back(program.DevicePixelsOf(0).front() - 1);
    devices.push_back(program.DevicePixelsOf(kSide - 1).back() + 1);

    const int middle = program.DevicePixelsOf(200).front();
    std::vector<Press> presses;
    for (const int device : devices) {
        presses.push_back({device, middle});
        presses.push_back({middle, device});
    }
    return presses;
}

// Many presses without Clear, each followed by its repaint: segments, curves
// and crosses drawn in many small steps must leave the screen showing the
// whole drawing enlarged, with no seam or stale row where repaints met.
bool CheckManyRepaints(const ScaledProgram& program)
{
    program.ClickClear();
    if (!program.WaitForDrawing(ExpectedDrawing(), "Clear before the many presses"))
        return false;
    ExpectedDrawing expected;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    const std::vector<int> first = program.DevicePixelsOf(0);
    const int span = program.DevicePixelsOf(kSide - 1).back() + 1 - first.front();
    for (int i = 0; i < 40; ++i) {
        const Press at{first.front() + next(span), first.front() + next(span)};
        program.PressSurface(at);
        expected.Press(program.Shown(at.x), program.Shown(at.y));
        if (i % 10 == 9 && !program.WaitForDrawing(expected, "after " + std::to_string(i + 1) + " presses"))
            return false;
    }
    return true;
}

int Usage()
{
    std::fputs("usage: scaled_presses [--program-runner=COMMAND] PROGRAM RATIO\n", stderr);
    return 2;
}

std::optional<Window> WaitForWindow(const XConnection& x, ProgramProcess& program, const char* title)
{
    std::string why;
    const std::optional<Window> window = WaitForWindowTitled(
        x, title, curvillon::e2e::Patience(), [&program] { return program.Running(); }, why);
    if (!window)
        std::fprintf(stderr, "%s\n", why.c_str());
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    constexpr std::string_view kRunnerFlag = "--program-runner=";
    std::vector<std::string> runner;
    if (args.size() > 1 && std::string_view(args[1]).starts_with(kRunnerFlag)) {
        runner = curvillon::e2e::SplitAtSpaces(std::string_view(args[1]).substr(kRunnerFlag.size()));
        curvillon::e2e::AllowForEmulation();
        args = args.subspan(1);
    }
    if (args.size() != 3)
        return Usage();
    const std::string ratioText = args[2];
    const double ratio = std::strtod(ratioText.c_str(), nullptr);
    if (!(ratio >= 1 && ratio <= 4))
        return Usage();

    const XConnection x;
    if (x.Get() == nullptr) {
        std::fprintf(stderr, "scaled_presses: cannot open display '%s'\n", XDisplayName(nullptr));
        return 2;
    }
    const ScratchFolder scratch;
    ProgramProcess process(args[1], {{}, {{"QT_SCALE_FACTOR", ratioText}}, runner}, scratch.Path());
    if (!process.Started()) {
        std::fprintf(stderr, "could not start %s\n", args[1]);
        return 1;
    }
    const std::optional<Window> panel = WaitForWindow(x, process, curvillon::kPanelTitle);
    const std::optional<Window> drawing = WaitForWindow(x, process, curvillon::kDrawingTitle);
    if (!panel || !drawing) {
        std::fprintf(stderr, "--- program output ---\n%s", process.Output().c_str());
        return 1;
    }
    std::printf("-- control panel 0x%lx, drawing window 0x%lx, ratio %g\n", *panel, *drawing, ratio);

    const ScaledProgram program(x, *drawing, *panel, ratio);
    const std::optional<XWindowAttributes> attributes = x.Attributes(*drawing);
    if (!attributes || attributes->width != program.Side() || attributes->height != program.Side()) {
        std::fprintf(stderr, "the drawing window is not %d device pixels square at ratio %g\n", program.Side(), ratio);
        return 1;
    }

    int failed = 0;
    const std::vector<Press> presses = EdgeAndMiddlePresses(program);
    for (const Press at : presses)
        failed += CheckPress(program, at) ? 0 : 1;
    std::printf("-- %zu presses checked one by one, %d failed\n", presses.size(), failed);
    if (!CheckManyRepaints(program))
        ++failed;
    if (failed != 0)
        std::fprintf(stderr, "--- program output ---\n%s", process.Output().c_str());
    return failed == 0 ? 0 : 1;
}
