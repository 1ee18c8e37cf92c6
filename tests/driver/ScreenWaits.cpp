/*
 * Checks on what the X server shows or reports, most of them repeated until they hold or the
 * patience runs out, and given back as GoogleTest results that explain a failure. Pixel checks go
 * through RectMatches, which reads a window's rectangle and compares it with a function from
 * coordinates to colour. The others ask the server about visibility, stacking, held keys and
 * focus, or send the window a client message. The two that send messages reset the shared
 * lastXError first and read it after a sync.
 */
#include "ScreenWaits.h"

#include "WindowSearch.h"
#include "support/SurfacePixels.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace curvillon::e2e {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Polls `attempt` until it returns true or the patience runs out.
bool PollUntil(const std::function<bool()>& attempt)
{
    // The deadline is looked at after an attempt, so the condition is tried at least once, and
    // once more after the last sleep even if that sleep ran past the deadline.
    const Clock::time_point deadline = Clock::now() + Patience();
    for (;;) {
        if (attempt())
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Coordinates count from the corner of the compared rectangle, not from the window's.
struct Difference {
    int x = 0;
    int y = 0;
    Rgb expected;
    Rgb actual;
};

// A capture, and what it should show, as pictures (SurfacePixels.h), so
// that every comparison of what a window shows is the same one.
struct CapturedPicture {
    // Borrowed, as is the expectation below: the pictures live for one comparison and must not
    // outlast what they point to.
    const Capture* capture = nullptr;

    [[nodiscard]] std::int32_t Width() const { return capture->width; }
    [[nodiscard]] std::int32_t Height() const { return capture->height; }
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return capture->At(x, y); }
};

struct ExpectedPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const Expectation* expected = nullptr;

    [[nodiscard]] std::int32_t Width() const { return width; }
    [[nodiscard]] std::int32_t Height() const { return height; }
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return (*expected)(x, y); }
};

// The expected picture takes its size from the capture, so the two can differ in colours but not
// in size.
std::vector<Difference> Compare(const Capture& capture, const Expectation& expected)
{
    std::vector<Difference> differences;
    for (const TScreenPoint p :
         DifferingPixels(CapturedPicture{&capture}, ExpectedPicture{capture.width, capture.height, &expected}))
        differences.push_back({p.x, p.y, expected(p.x, p.y), capture.At(p.x, p.y)});
    return differences;
}

} // namespace

// Reads and compares afresh at each poll, so a window still being drawn gets time to settle. A
// failed read counts as a mismatch and is tried again; the report describes the last attempt.
testing::AssertionResult RectMatches(const XConnection& x, Window window, ClientRect rect, const Expectation& expected)
{
    std::string why;
    std::vector<Difference> differences;
    const bool matched = PollUntil([&] {
        const std::optional<Capture> capture = x.Read(window, rect.x, rect.y, rect.width, rect.height, why);
        if (!capture)
            return false;
        // Without this, the reason for an earlier failed read would be reported in place of the
        // pixel differences found since.
        why.clear();
        differences = Compare(*capture, expected);
        return differences.empty();
    });
    if (matched)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "window 0x" << std::hex << window << std::dec << ", client rectangle (" << rect.x << ", " << rect.y
            << ") " << rect.width << "x" << rect.height << ", not as expected after " << Patience().count() << " s: ";
    if (!why.empty())
        return failure << why;
    failure << differences.size() << " pixels differ (coordinates relative to the rectangle)";
    // The total is given above; the list is cut here so that a wholly wrong window does not flood
    // the report.
    constexpr std::size_t kShown = 8;
    for (std::size_t i = 0; i < differences.size() && i < kShown; ++i) {
        const Difference& d = differences[i];
        failure << "\n  (" << d.x << ", " << d.y << "): expected " << testing::PrintToString(d.expected) << ", actual "
                << testing::PrintToString(d.actual);
    }
    return failure;
}

namespace {

constexpr std::array<std::pair<std::string_view, unsigned>, 8> kModifiers{{
    {"shift", ShiftMask},
    {"lock", LockMask},
    {"control", ControlMask},
    {"mod1", Mod1Mask},
    {"mod2", Mod2Mask},
    {"mod3", Mod3Mask},
    {"mod4", Mod4Mask},
    {"mod5", Mod5Mask},
}};
constexpr unsigned kButtonsMask = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// Names the bits of an X state mask for a report: ShiftMask with Button1Mask gives
// "shift+button(s)", and 0 gives "nothing". Buttons are not told apart.
std::string DescribeState(unsigned state)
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

// A window without the WM_PROTOCOLS property makes XGetWMProtocols return 0, which counts as not
// offering. Xlib allocates the list, so the loop runs to its end rather than returning early, and
// the list is freed.
bool OffersDelete(const XConnection& x, Window window, Atom deleteWindow)
{
    Atom* offered = nullptr;
    int count = 0;
    bool offers = false;
    if (XGetWMProtocols(x.Get(), window, &offered, &count) != 0) {
        for (const Atom atom : std::span(offered, static_cast<std::size_t>(count)))
            offers = offers || atom == deleteWindow;
        XFree(offered);
    }
    return offers;
}

} // namespace

testing::AssertionResult SurfaceShows(const XConnection& x, Window drawing, const ReferenceDrawing& expected)
{
    const ClientRect surface{drawing::kSurfaceOffset, drawing::kSurfaceOffset, drawing::kSurfaceSide,
                             drawing::kSurfaceSide};
    // RectMatches passes coordinates relative to the rectangle, which starts at the surface's
    // corner, so they are already surface pixels.
    return RectMatches(x, drawing, surface, [&expected](int px, int py) { return expected.PixelAt(px, py); });
}

testing::AssertionResult RectShows(const XConnection& x, Window window, ClientRect rect, Rgb color)
{
    return RectMatches(x, window, rect, [color](int, int) { return color; });
}

// A window that no longer exists passes as well as one that is unmapped or has an unmapped
// ancestor.
testing::AssertionResult BecomesUnviewable(const XConnection& x, Window window)
{
    if (PollUntil([&] {
            const std::optional<XWindowAttributes> attributes = x.Attributes(window);
            return !attributes || attributes->map_state != IsViewable;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "window 0x" << std::hex << window << std::dec << " is still viewable after "
                                       << Patience().count() << " s";
}

// Translates the point to root coordinates, then descends through the windows under it. If another
// window covers the point, the descent goes into that one and ends without meeting the wanted
// window. A child of the wanted window over the point does not count as cover, since the descent
// stops at the window itself.
testing::AssertionResult ShownAt(const XConnection& x, Window window, ClientPoint at)
{
    const Window root = DefaultRootWindow(x.Get());
    // The windows that hold the point, from the root down, each the topmost
    // mapped child of the one before.
    const auto reaches = [&] {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        // Translated anew at each poll, as the window may still be moving.
        if (XTranslateCoordinates(x.Get(), window, root, at.x, at.y, &rootX, &rootY, &child) == 0)
            return false;
        for (Window holder = root;;) {
            int holderX = 0;
            int holderY = 0;
            if (XTranslateCoordinates(x.Get(), root, holder, rootX, rootY, &holderX, &holderY, &child) == 0 ||
                child == None)
                return false;
            if (child == window)
                return true;
            holder = child;
        }
    };
    if (PollUntil(reaches))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "window 0x" << std::hex << window << std::dec << " is covered at (" << at.x
                                       << ", " << at.y << ") after " << Patience().count() << " s";
}

// The whole state must equal the mask, with no extra bits: a lock that is on, or a button still
// down, fails the check even when the expected modifiers are held. The state is kept outside the
// poll so that the report shows the last one seen.
testing::AssertionResult HeldStateIs(const XConnection& x, unsigned mask)
{
    unsigned state = 0;
    if (PollUntil([&] {
            Window root = 0;
            Window child = 0;
            int rootX = 0;
            int rootY = 0;
            int windowX = 0;
            int windowY = 0;
            XQueryPointer(x.Get(), DefaultRootWindow(x.Get()), &root, &child, &rootX, &rootY, &windowX, &windowY,
                          &state);
            return state == mask;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "held: " << DescribeState(state) << ", expected: " << DescribeState(mask)
                                       << ", after " << Patience().count() << " s";
}

// Compares top-level windows, so the window passed in must be a top-level one, not a child that
// takes the keys.
testing::AssertionResult FocusIsOn(const XConnection& x, Window window)
{
    Window focus = None;
    if (PollUntil([&] {
            focus = FocusedTopLevel(x);
            return focus == window;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the keyboard focus is on window 0x" << std::hex << focus << " ('"
                                       << TitleOf(x, focus) << "'), not on 0x" << window << std::dec << " ('"
                                       << TitleOf(x, window) << "'), after " << Patience().count() << " s";
}

// Sends the window a _NET_WM_PING and waits for the reply. The program meets the ping in its event
// queue behind events already delivered to it, so a reply shows that it has read that far.
testing::AssertionResult CaughtUp(const XConnection& x, Window window)
{
    Display* display = x.Get();
    const Window root = DefaultRootWindow(display);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    static long token = 0;
    // A new number for each ping tells its answer from a late one: if ping 1 timed out, its answer
    // still carries 1 and is passed over while ping 2 is awaited.
    ++token;
    // The answer goes to the root window, to whoever watches its structure or
    // that of its children (Qt's answer goes to the first, Wine's to the
    // second).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // With format 32 Xlib takes the data as longs, hence the casts of the atom and the window.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = token;
    event.xclient.data.l[2] = static_cast<long>(window);
    lastXError = 0;
    XSendEvent(display, window, False, NoEventMask, &event);
    // Sending returns before the server has looked at the request; the sync waits for it, so an
    // error such as a window that is gone has arrived by the next line.
    XSync(display, False);
    if (lastXError != 0)
        return testing::AssertionFailure() << "ping: sending failed (X error " << lastXError << ")";
    const bool answered = PollUntil([&] {
        // XPending does not block, which keeps XNextEvent from waiting past the deadline. Events
        // that are not the answer are taken off the queue and dropped.
        while (XPending(display) > 0) {
            XEvent answer{};
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.data.l[0] == static_cast<long>(ping) &&
                answer.xclient.data.l[1] == token)
                return true;
        }
        return false;
    });
    if (answered)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "window 0x" << std::hex << window << std::dec
                                       << " did not answer a ping within " << Patience().count() << " s";
}

// Asks through WM_DELETE_WINDOW, as a window manager's close button does, and does not wait for
// the windows to go. A window listed twice is asked twice.
testing::AssertionResult AskToClose(const XConnection& x, std::initializer_list<Window> windows)
{
    Display* display = x.Get();
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Every window is checked before any is asked, so one that is missing or does not take the
    // request fails the call with nothing sent.
    for (const Window window : windows) {
        if (!x.Attributes(window))
            return testing::AssertionFailure() << "close: window 0x" << std::hex << window << " does not exist";
        if (!OffersDelete(x, window, deleteWindow))
            return testing::AssertionFailure()
                   << "close: window 0x" << std::hex << window << " does not take WM_DELETE_WINDOW";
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
    // The program may take a window down on an earlier request of the same
    // breath (closing the panel twice: the first ends it) before the server
    // gets to the next; a user closing twice meets the same, and it is no
    // failure to ask.
    const bool windowTakenDown =
        lastXError == BadWindow &&
        std::any_of(windows.begin(), windows.end(), [&x](Window window) { return !x.Attributes(window); });
    // BadWindow is forgiven only if one of the windows is now gone; the same error with all of
    // them still there, or any other error, is a failure.
    if (lastXError != 0 && !windowTakenDown)
        return testing::AssertionFailure() << "close: sending failed (X error " << lastXError << ")";
    return testing::AssertionSuccess();
}

} // namespace curvillon::e2e
