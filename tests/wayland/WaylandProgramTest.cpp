/*
 * Runs the program under test inside its own weston, finds its two windows in weston's list of
 * views and works them with a fake pointer. StartSession brings up weston, then the program;
 * WaylandWindows waits until both windows show and hands back their views, from which CloseButton
 * and OnScreen compute screen places for WestonPointer. Trouble is the shared stop condition: it
 * looks at weston_ and program_, so both must have been set by a successful StartSession. TearDown
 * stops the program and prints its output.
 */
#include "WaylandProgramTest.h"

#include "ProcessProbes.h"
#include "ProgramUnderTest.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <thread>

namespace curvillon::wayland {

std::optional<BothWindows> FindBothWindows(const std::vector<View>& all, const std::string& role)
{
    BothWindows found;
    // Views without a box are dropped here, so code that takes a view from the result may
    // dereference its box. The copy keeps the order topmost first.
    std::copy_if(all.begin(), all.end(), std::back_inserter(found.views),
                 [&role](const View& view) { return view.role == role && view.box; });
    const auto titled = [&found](const char* title) -> std::optional<std::size_t> {
        const auto count =
            std::ranges::count_if(found.views, [title](const View& view) { return view.title == title; });
        // A missing title and a doubled one both give no result, so a caller that polls simply
        // goes on waiting.
        if (count != 1)
            return std::nullopt;
        // The index counts in found.views, not in `all`, and stays right when the struct is copied
        // or moved, as a pointer would not.
        return static_cast<std::size_t>(std::ranges::find(found.views, title, &View::title) - found.views.begin());
    };
    const std::optional<std::size_t> panel = titled(kPanelTitle);
    const std::optional<std::size_t> drawing = titled(kDrawingTitle);
    if (!panel || !drawing)
        return std::nullopt;
    found.panel = *panel;
    found.drawing = *drawing;
    return found;
}

ScreenPlace CloseButton(const View& window)
{
    // A box from y 100 with an opaque part from y 130 gives a bar of 30 and a click at y 115;
    // without an opaque part 30 is assumed. The window must have a box.
    const int titleBar = window.opaque ? window.opaque->y1 - window.box->y1 : 30;
    return {window.box->x2 - 18, window.box->y1 + titleBar / 2};
}

std::optional<ScreenPlace> OnScreen(const View& window, ClientPoint point)
{
    if (!window.opaque)
        return std::nullopt;
    return ScreenPlace{window.opaque->x1 + point.x, window.opaque->y1 + point.y};
}

WestonPointer::WestonPointer(const WestonOptions& options)
{
    // The early returns leave input_ null, so Failure() must be checked before any pointer method
    // is called.
    if (!x_.Opened()) {
        failure_ = "weston needs an X display to take input from (scripts/lib/with-xvfb)";
        return;
    }
    input_ = std::make_unique<e2e::FakeInput>(x_.Get());
    if (!input_->Available()) {
        failure_ = "the X display lacks the XTest extension";
        return;
    }
    // Weston's window sits at the display's top left, so the display's far
    // corner is outside.
    outside_ = {DisplayWidth(x_.Get(), DefaultScreen(x_.Get())) - 1,
                DisplayHeight(x_.Get(), DefaultScreen(x_.Get())) - 1};
    // One side beyond weston is enough. Two outputs 1000 wide cover x 0 to 1999, so a display 2001
    // wide passes with outside_.x at 2000, whatever its height.
    if (outside_.x < options.width * options.outputCount && outside_.y < options.height)
        failure_ = "the X display is no larger than weston's outputs (scripts/lib/with-xvfb --screen)";
}

void WestonPointer::ComeInAt(ScreenPlace place)
{
    input_->MoveOnScreen(outside_.x, outside_.y);
    input_->Sync();
    // The pause gives weston time to see the pointer outside before the next move brings it in
    // again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    input_->MoveOnScreen(place.x, place.y);
    input_->Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void WestonPointer::Click(ScreenPlace place, unsigned button)
{
    ComeInAt(place);
    input_->Click(button);
    input_->Sync();
}

void WestonPointer::ClickEach(const std::vector<ScreenPlace>& places, unsigned button)
{
    // front() on an empty list would be undefined.
    if (places.empty())
        return;
    ComeInAt(places.front());
    for (const ScreenPlace place : places) {
        input_->MoveOnScreen(place.x, place.y);
        input_->Click(button);
    }
    input_->Sync();
}

void WestonPointer::MoveTo(ScreenPlace place)
{
    ComeInAt(place);
}

void WestonPointer::Drag(ScreenPlace from, ScreenPlace to)
{
    constexpr int kSteps = 10;
    ComeInAt(from);
    input_->ButtonDown(1);
    input_->Sync();
    for (int step = 1; step <= kSteps; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Multiplying before dividing makes the last step land exactly on `to`: over a distance of
        // 105 the first step moves 10 and the tenth 105, where 105 / 10 * 10 would stop at 100.
        input_->MoveOnScreen(from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
        input_->Sync();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    input_->ButtonUp(1);
    input_->Sync();
}

testing::AssertionResult WaylandProgramTest::StartSession(const WestonOptions& options, const std::string& display,
                                                          const std::string& platform)
{
    weston_ = std::make_unique<WestonSession>(options, SessionPatience());
    if (!weston_->Failure().empty())
        return testing::AssertionFailure() << weston_->Failure();
    // Starting from empty options keeps a second StartSession from piling up environment entries.
    programOptions_ = {};
    programOptions_.errorLog = ProgramErrorLog();
    const std::string x11 = options.xwayland ? weston_->X11Display() : display;
    if (!x11.empty())
        programOptions_.environment.emplace_back("DISPLAY", x11);
    if (!platform.empty())
        programOptions_.environment.emplace_back("QT_QPA_PLATFORM", platform);
    return StartProgram();
}

testing::AssertionResult StartProgramIn(WestonSession& weston, const e2e::ProgramProcess::Options& options,
                                        std::unique_ptr<e2e::ProgramProcess>& program)
{
    if (e2e::ProgramPath().empty())
        return testing::AssertionFailure() << "no program given (--program=PATH)";
    // `program` is set even when the start fails, so TearDown can still print what it left.
    program = weston.Start(e2e::ProgramPath(), options);
    if (!program->Started())
        return testing::AssertionFailure() << "the program (" << e2e::ProgramPath() << ") did not start";
    return testing::AssertionSuccess();
}

testing::AssertionResult WaylandProgramTest::StartProgram()
{
    return StartProgramIn(*weston_, programOptions_, program_);
}

void WaylandProgramTest::TearDown()
{
    // Null when StartSession failed before it reached the program.
    if (!program_)
        return;
    program_->Stop();
    std::cout << "the program printed: " << std::quoted(program_->Output()) << '\n';
    if (const std::string errors = program_->ErrorOutput(); !errors.empty())
        std::cout << "on standard error: " << std::quoted(errors) << '\n';
}

std::string WaylandProgramTest::Trouble()
{
    // Weston comes first, since its end can bring the program down too and is then the cause to
    // report.
    if (std::string ended = weston_->Ended(); !ended.empty())
        return ended;
    if (!program_->Running())
        return "the program ended with " + e2e::Describe(*program_->WaitForEnd(std::chrono::milliseconds(0))) +
               "; it printed:\n" + program_->Output() + program_->ErrorOutput();
    return {};
}

e2e::Waited<BothWindows> WaylandProgramTest::WaylandWindows()
{
    e2e::Waited<BothWindows> both = e2e::WaitFor(
        "both windows on Wayland", SessionPatience(),
        [this]() -> std::optional<BothWindows> {
            const std::optional<std::vector<View>> views = weston_->Views(true);
            return views ? FindBothWindows(*views, kToplevel) : std::nullopt;
        },
        [this] { return Trouble(); });
    if (!both.value)
        return both;
    const BothWindows& found = *both.value;
    // Topmost first: the drawing window may lie over the panel only where
    // they do not meet.
    if (found.drawing < found.panel && found.Drawing().box->Overlaps(*found.Panel().box))
        return {std::nullopt, "the drawing window lies over the panel: " + Describe(found.views)};
    // The program may have ended since the wait last looked, so views found just before do not
    // prove it is still up.
    if (std::string trouble = Trouble(); !trouble.empty())
        return {std::nullopt, trouble};
    return both;
}

} // namespace curvillon::wayland
