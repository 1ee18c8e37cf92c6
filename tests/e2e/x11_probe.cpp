// Looks at the running program through the X server, as a user or a window
// manager would: reads pixels back from its windows and asks them to close.
//
//   x11_probe close WINDOW [WINDOW]...
//   x11_probe wait-unmapped WINDOW
//   x11_probe expect-rect WINDOW X Y W H R G B
//   x11_probe expect-surface WINDOW [X Y | color R G B]...
//   x11_probe expect-modifiers WINDOW [shift|lock|control|mod1|...|mod5]...
//
// WINDOW is an X window id (decimal as xdotool prints it, or 0x hex). The
// expect- commands poll until the window shows what they expect, because that
// is how we learn the program has handled the input we sent; they give up
// after kTimeout. Exit code 0: as expected; 1: not (with a report on stderr);
// 2: bad arguments or no X server.

#include "ExpectedDrawing.h"
#include "XScreen.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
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
using curvillon::e2e::lastXError;
using curvillon::e2e::ParseWindow;
using curvillon::e2e::XConnection;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeout = std::chrono::seconds(10);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// The drawing surface sits inside a one-pixel border of the drawing window.
constexpr int kSurfaceLeft = 1;
constexpr int kSurfaceTop = 1;
constexpr int kSurfaceSide = ExpectedDrawing::kSide;

constexpr int kMatch = 0;
constexpr int kMismatch = 1;
constexpr int kUsage = 2;

[[nodiscard]] std::optional<long> ParseNumber(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (copy.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

struct Difference {
    int x = 0;
    int y = 0;
    Rgb expected;
    Rgb actual;
};

// Compares a capture against what it should show, given pixel by pixel.
using Expectation = std::function<Rgb(int x, int y)>;

[[nodiscard]] std::vector<Difference> Compare(const Capture& capture, const Expectation& expected)
{
    std::vector<Difference> differences;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) {
            const Rgb want = expected(x, y);
            const Rgb got = capture.At(x, y);
            if (want != got)
                differences.push_back({x, y, want, got});
        }
    return differences;
}

// Polls the rectangle until it matches; reports the last mismatch if it
// never does.
int PollUntilShown(const XConnection& x, Window window, int left, int top, int width, int height,
                   const Expectation& expected)
{
    const Clock::time_point deadline = Clock::now() + kTimeout;
    std::string why;
    std::vector<Difference> differences;
    for (;;) {
        if (const std::optional<Capture> capture = x.Read(window, left, top, width, height, why)) {
            differences = Compare(*capture, expected);
            if (differences.empty())
                return kMatch;
            why.clear();
        }
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollInterval);
    }

    std::fprintf(stderr, "window 0x%lx, client rectangle (%d, %d) %dx%d: not as expected after %lld s\n", window, left,
                 top, width, height, static_cast<long long>(kTimeout.count()));
    if (!why.empty()) {
        std::fprintf(stderr, "  %s\n", why.c_str());
        return kMismatch;
    }
    std::fprintf(stderr, "  %zu pixels differ; coordinates below are relative to the rectangle\n", differences.size());
    constexpr std::size_t kShown = 8;
    for (std::size_t i = 0; i < differences.size() && i < kShown; ++i) {
        const Difference& d = differences[i];
        std::fprintf(stderr, "  (%d, %d): expected %s, actual %s\n", d.x, d.y, Describe(d.expected).c_str(),
                     Describe(d.actual).c_str());
    }
    return kMismatch;
}

// Does what a window manager's close button does: asks the client to close
// the window with WM_DELETE_WINDOW, which the window must have offered.
// Several windows (or one named twice) get their requests back to back,
// before the client can act on the first.
int Close(const XConnection& x, Window first, std::span<char* const> more)
{
    std::vector<Window> windows{first};
    for (const char* arg : more) {
        const std::optional<Window> window = ParseWindow(arg);
        if (!window)
            return kUsage;
        windows.push_back(*window);
    }
    Display* display = x.Get();
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (const Window window : windows) {
        if (!x.Attributes(window)) {
            std::fprintf(stderr, "close: window 0x%lx does not exist\n", window);
            return kMismatch;
        }
        Atom* offered = nullptr;
        int count = 0;
        bool offersDelete = false;
        if (XGetWMProtocols(display, window, &offered, &count) != 0) {
            for (const Atom atom : std::span(offered, static_cast<std::size_t>(count)))
                offersDelete = offersDelete || atom == deleteWindow;
            XFree(offered);
        }
        if (!offersDelete) {
            std::fprintf(stderr, "close: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
            return kMismatch;
        }
    }

    lastXError = 0;
    for (const Window window : windows) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XSync(display, False);
    if (lastXError != 0) {
        std::fprintf(stderr, "close: sending failed (X error %d)\n", lastXError);
        return kMismatch;
    }
    return kMatch;
}

// Waits until the window is no longer viewable; a destroyed window counts.
int WaitUnmapped(const XConnection& x, Window window)
{
    const Clock::time_point deadline = Clock::now() + kTimeout;
    for (;;) {
        const std::optional<XWindowAttributes> attributes = x.Attributes(window);
        if (!attributes || attributes->map_state != IsViewable)
            return kMatch;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollInterval);
    }
    std::fprintf(stderr, "window 0x%lx is still viewable after %lld s\n", window,
                 static_cast<long long>(kTimeout.count()));
    return kMismatch;
}

[[nodiscard]] std::optional<std::uint8_t> ParseByte(std::string_view text)
{
    const std::optional<long> value = ParseNumber(text);
    if (!value || *value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

int ExpectRect(const XConnection& x, Window window, std::span<char* const> args)
{
    if (args.size() != 7)
        return kUsage;
    std::optional<long> box[4];
    for (std::size_t i = 0; i < 4; ++i)
        box[i] = ParseNumber(args[i]);
    const std::optional<std::uint8_t> r = ParseByte(args[4]);
    const std::optional<std::uint8_t> g = ParseByte(args[5]);
    const std::optional<std::uint8_t> b = ParseByte(args[6]);
    for (const std::optional<long>& v : box)
        if (!v || *v < 0 || *v > 0x7FFF)
            return kUsage;
    if (*box[2] == 0 || *box[3] == 0 || !r || !g || !b)
        return kUsage;
    const Rgb color{*r, *g, *b};
    return PollUntilShown(x, window, static_cast<int>(*box[0]), static_cast<int>(*box[1]), static_cast<int>(*box[2]),
                          static_cast<int>(*box[3]), [color](int, int) { return color; });
}

// What the program's surface shows after these steps from its start-up state
// (white, the start-up world window, no point entered, blue curves). A step
// is a press at surface pixel "X Y", or "color R G B": the curve color
// chosen next. Nothing if the steps do not parse.
[[nodiscard]] std::optional<ExpectedDrawing> Render(std::span<char* const> steps)
{
    ExpectedDrawing drawing;
    for (std::size_t i = 0; i < steps.size();) {
        if (std::string_view(steps[i]) == "color") {
            if (steps.size() - i < 4)
                return std::nullopt;
            const std::optional<std::uint8_t> r = ParseByte(steps[i + 1]);
            const std::optional<std::uint8_t> g = ParseByte(steps[i + 2]);
            const std::optional<std::uint8_t> b = ParseByte(steps[i + 3]);
            if (!r || !g || !b)
                return std::nullopt;
            drawing.ChooseColor({*r, *g, *b});
            i += 4;
            continue;
        }
        if (steps.size() - i < 2)
            return std::nullopt;
        const std::optional<long> px = ParseNumber(steps[i]);
        const std::optional<long> py = ParseNumber(steps[i + 1]);
        if (!px || !py || *px < 0 || *px >= kSurfaceSide || *py < 0 || *py >= kSurfaceSide)
            return std::nullopt;
        drawing.Press(static_cast<std::int32_t>(*px), static_cast<std::int32_t>(*py));
        i += 2;
    }
    return drawing;
}

int ExpectSurface(const XConnection& x, Window window, std::span<char* const> steps)
{
    const std::optional<ExpectedDrawing> expected = Render(steps);
    if (!expected)
        return kUsage;
    return PollUntilShown(x, window, kSurfaceLeft, kSurfaceTop, kSurfaceSide, kSurfaceSide,
                          [&expected](int px, int py) { return expected->PixelAt(px, py); });
}

constexpr std::pair<std::string_view, unsigned> kModifiers[] = {
    {"shift", ShiftMask}, {"lock", LockMask}, {"control", ControlMask}, {"mod1", Mod1Mask},
    {"mod2", Mod2Mask},   {"mod3", Mod3Mask}, {"mod4", Mod4Mask},       {"mod5", Mod5Mask},
};
constexpr unsigned kButtonsMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// The state mask for modifier names; nothing if one is unknown.
[[nodiscard]] std::optional<unsigned> ModifierMask(std::span<char* const> names)
{
    unsigned mask = 0;
    for (const char* name : names) {
        const auto* known = std::find_if(std::begin(kModifiers), std::end(kModifiers),
                                         [name](const auto& modifier) { return modifier.first == name; });
        if (known == std::end(kModifiers))
            return std::nullopt;
        mask |= known->second;
    }
    return mask;
}

[[nodiscard]] std::string DescribeState(unsigned state)
{
    std::string text;
    auto add = [&text](std::string_view part) {
        text += text.empty() ? "" : "+";
        text += part;
    };
    for (const auto& [name, mask] : kModifiers)
        if ((state & mask) != 0)
            add(name);
    if ((state & kButtonsMask) != 0)
        add("button(s)");
    return text.empty() ? std::string("nothing") : text;
}

// The modifier and lock state the X server reports with the pointer must
// become exactly the named one, with no pointer button 1 to 5 held: tests
// use it to learn that a key went down, and that they left nothing held.
int ExpectModifiers(const XConnection& x, Window window, std::span<char* const> names)
{
    const std::optional<unsigned> want = ModifierMask(names);
    if (!want)
        return kUsage;
    const Clock::time_point deadline = Clock::now() + kTimeout;
    unsigned state = 0;
    for (;;) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        lastXError = 0;
        XQueryPointer(x.Get(), window, &root, &child, &rootX, &rootY, &windowX, &windowY, &state);
        if (lastXError == 0 && state == *want)
            return kMatch;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kPollInterval);
    }
    std::fprintf(stderr, "held: %s, expected: %s, after %lld s\n", DescribeState(state).c_str(),
                 DescribeState(*want).c_str(), static_cast<long long>(kTimeout.count()));
    return kMismatch;
}

int Usage()
{
    std::fputs("usage: x11_probe close WINDOW [WINDOW]...\n"
               "       x11_probe wait-unmapped WINDOW\n"
               "       x11_probe expect-rect WINDOW X Y W H R G B\n"
               "       x11_probe expect-surface WINDOW [X Y | color R G B]...\n"
               "       x11_probe expect-modifiers WINDOW [shift|lock|control|mod1|...|mod5]...\n",
               stderr);
    return kUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::span<char* const> args(argv, static_cast<std::size_t>(argc));
    if (args.size() < 3)
        return Usage();
    const std::string_view command = args[1];
    const std::optional<Window> window = ParseWindow(args[2]);
    if (!window)
        return Usage();
    const std::span<char* const> rest = args.subspan(3);

    const XConnection x;
    if (x.Get() == nullptr) {
        std::fprintf(stderr, "x11_probe: cannot open display '%s'\n", XDisplayName(nullptr));
        return kUsage;
    }

    int result = kUsage;
    if (command == "close")
        result = Close(x, *window, rest);
    else if (command == "wait-unmapped" && rest.empty())
        result = WaitUnmapped(x, *window);
    else if (command == "expect-rect")
        result = ExpectRect(x, *window, rest);
    else if (command == "expect-surface")
        result = ExpectSurface(x, *window, rest);
    else if (command == "expect-modifiers")
        result = ExpectModifiers(x, *window, rest);
    return result == kUsage ? Usage() : result;
}
