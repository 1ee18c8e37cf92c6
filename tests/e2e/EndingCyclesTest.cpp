// The program started, drawn on and ended again and again, with busy loops
// loading the machine beside it: every cycle must end with exit code 0
// within 5 s of its last ending step, whichever way the user ends it.
// CTest runs it as e2e.ending_cycles (label endings); see
// support/EndingCycles.h for the number of cycles.

#include "ProgramTest.h"
#include "ScreenWaits.h"

#include "support/BusyLoops.h"
#include "support/EndingCycles.h"

#include <chrono>
#include <iostream>

namespace curvillon::e2e {
namespace {

using namespace steps;

constexpr auto kEndingLimit = std::chrono::seconds(5);
constexpr std::size_t kPointsPerCycle = 4;

class EndingCycles : public ProgramTest {
protected:
    // Ends the program the way asked; false if a step could not be taken.
    testing::AssertionResult End(endings::Way way)
    {
        switch (way) {
        case endings::Way::Exit:
            ClickControl(panel::kExit);
            return testing::AssertionSuccess();
        case endings::Way::ClosePanel:
            return AskToClose({windows_.panel});
        case endings::Way::CloseDrawingThenPanel:
            if (testing::AssertionResult asked = AskToClose({windows_.drawing}); !asked)
                return asked;
            if (testing::AssertionResult gone = BecomesUnviewable(x_, windows_.drawing); !gone)
                return gone;
            if (testing::AssertionResult running = StillRunning(); !running)
                return running << " after its drawing window was closed";
            return AskToClose({windows_.panel});
        }
        return testing::AssertionFailure() << "no such way";
    }
};

TEST_F(EndingCycles, StartDrawEnd)
{
    const int cycles = endings::CyclesToRun();
    ASSERT_GT(cycles, 0) << "CURVILLON_ENDING_CYCLES holds no number of cycles";
    const BusyLoops load(2);
    endings::EndingTimes times;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle + 1) + " of " + std::to_string(cycles));
        if (cycle > 0) {
            ASSERT_NO_FATAL_FAILURE(StartProgram());
        }
        Do(ClicksAt(FirstOf(kChain, kPointsPerCycle)));
        ASSERT_TRUE(SurfaceShows(FirstOf(kChain, kPointsPerCycle)));
        const endings::Way way = endings::WayOfCycle(cycle);
        SCOPED_TRACE(std::string("ended by ") + endings::Describe(way));
        ASSERT_TRUE(End(way));
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(EndsWithExitCode0Within(kEndingLimit));
        times.Add(way, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked));
    }
    times.Report(std::cout, "X11");
}

} // namespace
} // namespace curvillon::e2e
