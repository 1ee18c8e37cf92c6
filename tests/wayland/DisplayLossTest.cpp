// Weston goes away under the running program, asked to end (SIGTERM) or
// killed (SIGKILL), while the program idles, while presses pour onto its
// surface and while its modal color dialog is up (support/DisplayLoss.h).
// Each time the program must end on its own within 2 s of weston, with an
// exit code that is not 0 and no signal, saying on standard error that the
// Wayland connection broke: no hung process, no core dump. The program runs
// on Wayland alone; weston runs on its X11 backend inside the display in
// DISPLAY, for the clicks, and the drawing is read back from its window
// there.

// The fixture first: GoogleTest before Xlib, whose macros would break it.
#include "WaylandProgramTest.h"

#include "ProcessProbes.h"
#include "ScreenWaits.h"
#include "WindowSearch.h"

#include "support/DisplayLoss.h"
#include "support/ReferenceDrawing.h"
#include "support/RowName.h"
#include "support/TestPoints.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace curvillon::wayland {
namespace {

constexpr const char* kLossLine = "The Wayland connection broke";
// A click may go astray (weston's X11 backend misses the pointer's entry
// now and then): a click on Curve Color that opened nothing is given again.
constexpr int kClickTries = 3;

bool Contains(const Box& box, ScreenPlace place)
{
    return box.x1 <= place.x && place.x < box.x2 && box.y1 <= place.y && place.y < box.y2;
}

WestonOptions OnX11Backend()
{
    WestonOptions options;
    options.backend = WestonOptions::Backend::X11;
    return options;
}

class CompositorEnds : public WaylandProgramTest, public testing::WithParamInterface<display_loss::Row> {
protected:
    [[nodiscard]] std::string ProgramErrorLog() const override { return "program.err"; }

    // Clicks Curve Color until weston shows the color dialog.
    testing::AssertionResult OpenColorDialog(const BothWindows& windows)
    {
        const std::optional<ScreenPlace> button = OnScreen(windows.Panel(), panel::kCurveColor);
        if (!button)
            return testing::AssertionFailure() << "the panel's inside is unknown: " << Describe(windows.Panel());
        for (int tries = 0; tries < kClickTries; ++tries) {
            pointer_->Click(*button);
            const e2e::Waited<bool> shown = e2e::WaitFor(
                "the color dialog", e2e::Patience(),
                [this]() -> std::optional<bool> {
                    const std::optional<std::vector<View>> views = weston_->Views(true);
                    return views && std::ranges::find(*views, std::string(kColorDialogTitle), &View::title) !=
                                        views->end()
                               ? std::optional(true)
                               : std::nullopt;
                },
                [this] { return Trouble(); });
            if (shown.value)
                return testing::AssertionSuccess();
            if (std::string trouble = Trouble(); !trouble.empty())
                return testing::AssertionFailure() << trouble;
        }
        return testing::AssertionFailure()
               << "no color dialog after " << kClickTries << " clicks on Curve Color at " << e2e::Describe(*button);
    }

    // The surface pixels that lie neither under the panel nor off weston's
    // output, at most `count` of them, and where weston shows them.
    [[nodiscard]] std::pair<std::vector<TScreenPoint>, std::vector<ScreenPlace>>
    Reachable(const BothWindows& windows, const std::vector<TScreenPoint>& pixels, std::size_t count) const
    {
        const Box output{0, 0, options_.width, options_.height};
        std::pair<std::vector<TScreenPoint>, std::vector<ScreenPlace>> reachable;
        for (const TScreenPoint pixel : pixels) {
            const std::optional<ScreenPlace> place = SurfacePlace(windows.Drawing(), pixel);
            if (place && Contains(output, *place) && !Contains(*windows.Panel().box, *place) &&
                reachable.first.size() < count) {
                reachable.first.push_back(pixel);
                reachable.second.push_back(*place);
            }
        }
        return reachable;
    }

    // Weston's output, read from its window on the X display in DISPLAY,
    // shows the surface as the core draws these presses. A press raises
    // the drawing window, so the panel covers none of it; weston's cursor
    // is taken to a corner of the output off the window first.
    [[nodiscard]] testing::AssertionResult ShowsDrawn(const View& drawing, const std::vector<TScreenPoint>& presses)
    {
        const std::optional<ScreenPlace> corner = SurfacePlace(drawing, {0, 0});
        if (!corner || !drawing.box)
            return testing::AssertionFailure() << "the drawing window's inside is unknown: " << Describe(drawing);
        const int right = options_.width - 2;
        const int bottom = options_.height - 2;
        const std::vector<ScreenPlace> corners{{1, bottom}, {right, bottom}, {right, 1}, {1, 1}};
        const auto away =
            std::ranges::find_if(corners, [&drawing](ScreenPlace place) { return !Contains(*drawing.box, place); });
        if (away == corners.end())
            return testing::AssertionFailure() << "the drawing window covers the output: " << Describe(drawing);
        pointer_->MoveTo(*away);
        const e2e::XConnection x;
        const ReferenceDrawing expected = ReferenceDrawingOf(presses);
        return e2e::RectMatches(x, DefaultRootWindow(x.Get()),
                                {corner->x, corner->y, drawing::kSurfaceSide, drawing::kSurfaceSide},
                                [&expected](int px, int py) { return expected.PixelAt(px, py); });
    }

    static std::optional<ScreenPlace> SurfacePlace(const View& drawing, TScreenPoint pixel)
    {
        return OnScreen(drawing, {pixel.x + drawing::kSurfaceOffset, pixel.y + drawing::kSurfaceOffset});
    }

    WestonOptions options_ = OnX11Backend();
    std::optional<WestonPointer> pointer_;
};

TEST_P(CompositorEnds, ProgramEndsSayingSo)
{
    const display_loss::Row& row = GetParam();
    pointer_.emplace(options_);
    ASSERT_EQ(pointer_->Failure(), "");
    ASSERT_TRUE(StartSession(options_));
    const e2e::Waited<BothWindows> windows = WaylandWindows();
    ASSERT_TRUE(windows.value) << windows.why;

    switch (row.moment) {
    case display_loss::Moment::Idle:
        break;
    case display_loss::Moment::Burst: {
        // The presses reach the program; then a burst, and weston goes as
        // soon as the X server has taken the last press, while weston and
        // the program are still passing them on.
        const auto [chain, chainPlaces] = Reachable(*windows.value, kChain, 4);
        ASSERT_EQ(chain.size(), 4U) << "the panel covers the surface: " << Describe(windows.value->views);
        pointer_->ClickEach(chainPlaces);
        ASSERT_TRUE(ShowsDrawn(windows.value->Drawing(), chain));
        const std::vector<TScreenPoint> pixels = display_loss::BurstPixels();
        const auto burst = Reachable(*windows.value, pixels, pixels.size());
        pointer_->ClickEach(burst.second);
        ASSERT_EQ(Trouble(), "") << "after the burst";
        break;
    }
    case display_loss::Moment::ColorDialog:
        ASSERT_TRUE(OpenColorDialog(*windows.value));
        break;
    }

    const auto told = std::chrono::steady_clock::now();
    weston_->End(row.signal);
    const display_loss::Ending ending = display_loss::WatchTheEnd(
        told, SessionPatience(), [this] { return !weston_->Ended().empty(); }, [this] { return !program_->Running(); });
    const std::optional<e2e::ProcessEnd> end = program_->WaitForEnd(std::chrono::milliseconds(0));
    const std::string said = program_->ErrorOutput();
    std::cout << "Wayland, " << row.name << ": " << ending.Describe() << ", "
              << (end ? e2e::Describe(*end) : "still running") << "; standard error " << std::quoted(said)
              << ", standard output " << std::quoted(program_->Output()) << '\n';
    ASSERT_TRUE(ending.serverGone) << "weston did not end within " << SessionPatience().count() << " s of "
                                   << display_loss::SignalName(row.signal);
    ASSERT_TRUE(ending.ProgramInTime()) << "the program was not gone within " << display_loss::kEndLimit.count()
                                        << " s of weston: " << ending.Describe() << "; its threads:\n"
                                        << ThreadStacks(program_->Pid(), weston_->Folder());
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->exited && end->code != 0)
        << "the program ended with " << e2e::Describe(*end) << ", not with an exit code other than 0";
    EXPECT_NE(said.find(kLossLine), std::string::npos)
        << "standard error does not say \"" << kLossLine << "\": " << std::quoted(said);
}

INSTANTIATE_TEST_SUITE_P(DisplayLoss, CompositorEnds, testing::ValuesIn(display_loss::kRows), RowName());

} // namespace
} // namespace curvillon::wayland
