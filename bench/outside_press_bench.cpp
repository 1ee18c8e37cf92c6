// What one press on the drawing surface costs a program, measured from
// outside its process: the Windows program under Wine (bench/run --windows)
// beside the bare Qt program built the same way (press_floor.cpp), whose
// surface repaints all of itself on every press.
//
//   curvillon_outside_press_bench --real=PROGRAM --floor=PROGRAM
//       [--runner=COMMAND] [--window-frame=wine]
//
// Each program is started in turn (through the runner, its options split at
// spaces), and plays the seeded session of presses through the X server
// (XTest), at the display scale QT_SCALE_FACTOR names (a whole number). Per
// press, the pointer is first moved over the pixel and the program left to
// settle; then the button goes down and up, and the CPU time of every thread
// of the program's process (_NET_WM_PID of its drawing window, the time read
// from /proc in nanoseconds) is taken until the process has settled again.
// What the runner, Wine's server and the X server spend is not counted.
// After each of the program's sessions, its surface must show what the core
// draws for the same presses: a press that landed elsewhere is a failure.
// Needs an X display: bench/run starts an Xvfb for it.
#include "BenchMain.h"
#include "PressSession.h"

#include "support/ProgramLayout.h"
#include "support/ReferenceDrawing.h"

#include "FakeInput.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "ScratchFolder.h"
#include "WindowFrame.h"
#include "WindowSearch.h"
#include "XScreen.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace curvillon;
using namespace std::chrono_literals;

namespace {

// A process has settled once it has used no CPU for this long.
constexpr auto kQuiet = 40ms;
constexpr auto kBetweenLooks = 1ms;
constexpr auto kSettleLimit = 5s;

struct Options {
    std::string real;
    std::string floor;
    std::vector<std::string> runner;
    int scale = 1;
};
Options options;

// The CPU time of every thread of a process so far, in microseconds, from
// the first field of each thread's schedstat (nanoseconds on the CPU).
std::optional<double> ProcessCpuMicros(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double nanos = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanos += onCpu;
    }
    if (error)
        return std::nullopt;
    return nanos / 1e3;
}

// Waits until the process has used no CPU for kQuiet; its CPU time then, or
// nothing if it never settled or is gone.
std::optional<double> SettledCpuMicros(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    std::optional<double> last = ProcessCpuMicros(pid);
    auto quietSince = std::chrono::steady_clock::now();
    while (last) {
        std::this_thread::sleep_for(kBetweenLooks);
        const std::optional<double> now = ProcessCpuMicros(pid);
        const auto time = std::chrono::steady_clock::now();
        if (now != last) {
            last = now;
            quietSince = time;
        } else if (time - quietSince >= kQuiet) {
            return last;
        }
        if (time >= deadline)
            return std::nullopt;
    }
    return std::nullopt;
}

// The process that made a window, as it says itself (_NET_WM_PID).
std::optional<pid_t> ProcessOf(const e2e::XConnection& x, Window window)
{
    Display* display = x.Get();
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

// CPU microseconds per press, by what the press does in the program.
struct PressTimes {
    std::vector<double> cross;   // marks a point
    std::vector<double> segment; // completes a segment, which is drawn
};

// One program on the display, driven from outside.
class ProgramUnderTest {
public:
    ProgramUnderTest(const std::string& path, const e2e::XConnection& x, e2e::FakeInput& input) : x_(x), input_(input)
    {
        e2e::ProgramProcess::Options start;
        start.runner = options.runner;
        // Qt finds the display's platform by itself; a Windows program
        // would take the X11 one's name as a platform it lacks.
        start.unset = {"QT_QPA_PLATFORM"};
        start.environment = {{"QT_SCALE_FACTOR", std::to_string(options.scale)}};
        process_.emplace(path, start, scratch_.Path());
    }

    ~ProgramUnderTest()
    {
        if (process_)
            process_->Stop();
    }

    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Waits for both windows and the process to settle; why not, or empty.
    std::string Open()
    {
        if (!process_->Started())
            return "cannot start " + process_->Output();
        const auto running = [this] { return process_->Running(); };
        std::string why;
        const std::optional<Window> drawing = e2e::WaitForWindowTitled(x_, "Curvillon", e2e::Patience(), running, why);
        const std::optional<Window> panel =
            drawing ? e2e::WaitForWindowTitled(x_, "Control Panel", e2e::Patience(), running, why) : std::nullopt;
        if (!drawing || !panel)
            return why + "\n" + process_->Output();
        drawing_ = *drawing;
        panel_ = *panel;
        const std::optional<pid_t> pid = ProcessOf(x_, drawing_);
        if (!pid)
            return "the drawing window names no process (_NET_WM_PID)";
        pid_ = *pid;
        return SettledCpuMicros(pid_) ? "" : "the program did not settle after starting";
    }

    // Presses the surface pixel and takes the CPU time of the press; nothing
    // if the program did not settle.
    std::optional<double> Press(bench::SurfacePixel pixel)
    {
        const int atX = (drawing::kSurfaceOffset + pixel.x) * options.scale;
        const int atY = (drawing::kSurfaceOffset + pixel.y) * options.scale;
        input_.MoveOver(drawing_, atX, atY);
        input_.Sync();
        const std::optional<double> before = SettledCpuMicros(pid_);
        if (!before)
            return std::nullopt;
        input_.ButtonDown(1);
        input_.ButtonUp(1);
        input_.Sync();
        const std::optional<double> after = SettledCpuMicros(pid_);
        if (!after)
            return std::nullopt;
        return *after - *before;
    }

    // Clicks Clear on the panel and lets the program settle; false if it did not.
    bool Clear()
    {
        input_.MoveOver(panel_, panel::kClear.x * options.scale, panel::kClear.y * options.scale);
        input_.Click(1);
        input_.Sync();
        return SettledCpuMicros(pid_).has_value();
    }

    // Whether every surface pixel shows what `expected` holds, as the device
    // pixel at its top left shows it; why not, or empty.
    std::string SurfaceShows(const ReferenceDrawing& expected) const
    {
        const int offset = drawing::kSurfaceOffset * options.scale;
        const int side = drawing::kSurfaceSide * options.scale;
        std::string why;
        const std::optional<e2e::Capture> capture = x_.Read(drawing_, offset, offset, side, side, why);
        if (!capture)
            return "the drawing could not be read: " + why;
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                if (capture->At(x * options.scale, y * options.scale) != expected.PixelAt(x, y))
                    return "surface pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is not what the core draws for the same presses";
            }
        }
        return {};
    }

private:
    const e2e::XConnection& x_;
    e2e::FakeInput& input_;
    e2e::ScratchFolder scratch_;
    std::optional<e2e::ProgramProcess> process_;
    Window drawing_ = None;
    Window panel_ = None;
    pid_t pid_ = 0;
};

// Plays the presses on a program, clearing it now and then, adding each
// press's CPU time to `times` where given; why it failed, or empty. The real
// program's surface must show the core's picture at the end.
std::string PlayPresses(ProgramUnderTest& program, const std::vector<bench::SurfacePixel>& pixels, bool isReal,
                        PressTimes* times)
{
    ReferenceDrawing expected;
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        if (k > 0 && k % bench::kPressesBetweenClears == 0) {
            if (!program.Clear())
                return "the program did not settle after Clear";
            expected.Clear();
        }
        const bool segment = expected.Drawing().ClickIndex() == 2;
        const std::optional<double> cpu = program.Press(pixels[k]);
        if (!cpu)
            return "the program did not settle after a press";
        expected.Press(pixels[k].x, pixels[k].y);
        if (times != nullptr)
            (segment ? times->segment : times->cross).push_back(*cpu);
    }
    if (std::string why = isReal ? program.SurfaceShows(expected) : ""; !why.empty())
        return why;
    return program.Clear() ? "" : "the program did not settle after Clear";
}

// Starts one program and plays the warm-up and then the session on it.
std::string PlaySession(const std::string& path, bool isReal, const e2e::XConnection& x, e2e::FakeInput& input,
                        PressTimes& times)
{
    ProgramUnderTest program(path, x, input);
    if (std::string why = program.Open(); !why.empty())
        return path + ": " + why;
    if (std::string why = PlayPresses(program, bench::SessionPixels(bench::kWarmUpPresses), isReal, nullptr);
        !why.empty())
        return path + ", warming up: " + why;
    if (std::string why = PlayPresses(program, bench::SessionPixels(bench::kSessionPresses), isReal, &times);
        !why.empty())
        return path + ": " + why;
    return {};
}

std::string failure;

// Two rounds, real then floor and floor then real, so that neither always
// goes first; the medians are over both.
void BM_OutsidePresses(benchmark::State& state)
{
    e2e::XConnection x;
    e2e::FakeInput input(x.Get());
    if (!x.Opened() || !input.Available()) {
        state.SkipWithError("no X display with the XTest extension");
        return;
    }
    PressTimes real;
    PressTimes floor;
    for (auto _ : state) {
        for (const bool realFirst : {true, false}) {
            for (const bool isReal : {realFirst, !realFirst}) {
                failure = PlaySession(isReal ? options.real : options.floor, isReal, x, input, isReal ? real : floor);
                if (!failure.empty()) {
                    state.SkipWithError(failure.c_str());
                    return;
                }
            }
        }
    }
    state.counters["scale"] = options.scale;
    state.counters["presses"] = static_cast<double>(real.cross.size() + real.segment.size());
    state.counters["cross_real_us"] = bench::Median(real.cross);
    state.counters["cross_floor_us"] = bench::Median(floor.cross);
    state.counters["segment_real_us"] = bench::Median(real.segment);
    state.counters["segment_floor_us"] = bench::Median(floor.segment);
}
BENCHMARK(BM_OutsidePresses)->Iterations(1)->Unit(benchmark::kMillisecond);

// The options Google Benchmark left, and the display scale; a message about
// anything wrong with them.
std::string ReadOptions(int argc, char** argv)
{
    bool wineFrame = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        const auto value = [argument](std::string_view option) { return argument.substr(option.size()); };
        if (argument.starts_with("--real="))
            options.real = value("--real=");
        else if (argument.starts_with("--floor="))
            options.floor = value("--floor=");
        else if (argument.starts_with("--runner="))
            options.runner = e2e::SplitAtSpaces(value("--runner="));
        else if (argument == "--window-frame=wine")
            wineFrame = true;
        else
            return "unknown argument " + std::string(argument);
    }
    if (options.real.empty() || options.floor.empty())
        return "give both programs: --real=PROGRAM --floor=PROGRAM";
    if (const char* scale = std::getenv("QT_SCALE_FACTOR"); scale != nullptr && *scale != '\0') {
        const double ratio = std::atof(scale);
        if (ratio < 1 || ratio != std::floor(ratio))
            return "QT_SCALE_FACTOR=" + std::string(scale) + " is not a whole display scale";
        options.scale = static_cast<int>(ratio);
    }
    if (wineFrame)
        e2e::SetWindowFrame(e2e::WineFrame(options.scale));
    if (!options.runner.empty())
        e2e::AllowForEmulation();
    return {};
}

std::string AroundSessions(int& argc, char** argv, const bench::RunBenchmarks& run)
{
    if (std::string why = ReadOptions(argc, argv); !why.empty())
        return why;
    run();
    return failure;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::BenchMain(argc, argv, nullptr, AroundSessions, true);
}
