// Taps on the control panel's buttons under a window manager that focuses
// and raises a window on a click (openbox-rc.xml), beside busy loops. It
// grabs the pointer's buttons, so the X server holds the pointer still at
// each press until the window manager lets the press through, and plays
// back what came meanwhile with the pointer's newest place: a tap's release
// comes where the pointer went on to. Every tap must act all the same.
//
// Each tap comes once the point before it shows: a press that comes while
// the pointer is held is itself played back elsewhere, and no program can
// tell where it was made. CURVILLON_TAP_ROUNDS sets how many taps on Clear
// (100 unless told).

#include "ProgramTest.h"
#include "ScreenWaits.h"
#include "WindowManager.h"
#include "WindowSearch.h"

#include "support/BusyLoops.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace curvillon::e2e {
namespace {

using namespace steps;

constexpr int kClearTaps = 100;
constexpr int kCurveColorTaps = 5;

int ClearTaps()
{
    const char* rounds = std::getenv("CURVILLON_TAP_ROUNDS");
    return rounds == nullptr ? kClearTaps : std::atoi(rounds);
}

class WindowManagerTaps : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramProcess::Options options;
        options.arguments = {"--sm-disable", "--config-file", CURVILLON_E2E_OPENBOX_CONFIG};
        options.log = "openbox.log";
        manager_ = std::make_unique<ProgramProcess>(CURVILLON_OPENBOX, options, scratch_.Path());
        const Waited<bool> managing = WaitFor(
            "the window manager (openbox)", Patience(),
            [this] { return WindowManagerRunning(x_) ? std::optional(true) : std::nullopt; },
            [this] { return manager_->Running() ? std::string() : "openbox ended:\n" + manager_->Output(); });
        ASSERT_TRUE(managing.value) << managing.why;
        ProgramTest::SetUp();
    }

    // A point, and once it shows, a tap on `button` with the pointer going
    // on at once; `drawn` are the points on the surface before the point.
    void PointThenTap(Points& drawn, TScreenPoint point, ClientPoint button)
    {
        // The window manager takes a closed color dialog's frame off the
        // screen in its own time, and a press on the frame is its own.
        ASSERT_TRUE(
            ShownAt(x_, windows_.drawing, {point.x + drawing::kSurfaceOffset, point.y + drawing::kSurfaceOffset}));
        Do(ClicksAt({point}));
        drawn.push_back(point);
        ASSERT_TRUE(SurfaceShows(drawn));
        Do({OnPanel(button), Click(), OnScreen(hostile::kPointerGoesOn.x, hostile::kPointerGoesOn.y)});
    }

    ScratchFolder scratch_;
    std::unique_ptr<ProgramProcess> manager_;
    BusyLoops load_{2};
};

TEST_F(WindowManagerTaps, EveryTapActs)
{
    const int clearTaps = ClearTaps();
    int lost = 0;
    Points drawn;
    for (int tap = 0; tap < clearTaps; ++tap) {
        const Points points = ScatteredPixels(1, 300 + static_cast<std::uint64_t>(tap));
        ASSERT_NO_FATAL_FAILURE(PointThenTap(drawn, points[0], panel::kClear));
        // The next point shows whether the Clear acted: alone, on a white
        // surface, or after the one before.
        const TScreenPoint next{points[0].x / 2 + 10, points[0].y / 2 + 10};
        Do(ClicksAt({next}));
        if (!SurfaceShows(Points{next})) {
            ++lost;
            ADD_FAILURE() << "tap " << tap + 1 << " on Clear did nothing";
            // A click that the pointer stays on, to go on from a white surface.
            Do({OnPanel(panel::kClear), Click()});
            ASSERT_TRUE(SurfaceShows(Points{}));
            drawn.clear();
            continue;
        }
        drawn = {next};
    }
    std::cout << lost << " of " << clearTaps << " taps on Clear lost\n";

    for (int tap = 0; tap < kCurveColorTaps; ++tap) {
        ASSERT_NO_FATAL_FAILURE(
            PointThenTap(drawn, ScatteredPixels(1, 500 + static_cast<std::uint64_t>(tap))[0], panel::kCurveColor));
        // Where the window manager puts the keyboard focus is its own
        // business: the dialog is found by its title and closed as its title
        // bar's close button does.
        std::string why;
        const std::optional<Window> dialog = WaitForWindowTitled(
            x_, kColorDialogTitle, Patience(), [this] { return Program().Running(); }, why);
        ASSERT_TRUE(dialog) << "tap " << tap + 1 << " on Curve Color: " << why;
        ASSERT_TRUE(AskToClose({*dialog}));
        ASSERT_TRUE(BecomesUnviewable(x_, *dialog));
    }

    ASSERT_NO_FATAL_FAILURE(PointThenTap(drawn, {250, 250}, panel::kExit));
    EXPECT_TRUE(EndsWithExitCode0());
}

} // namespace
} // namespace curvillon::e2e
