#pragma once

// What the start–draw–end cycle tests share, on X11 and on Wayland alike:
// how many cycles to run, the ways a cycle ends and the figures they report.
// The busy loops beside them are support/BusyLoops.h's.
//
// The environment's CURVILLON_ENDING_CYCLES sets the number of cycles; CTest
// sets it from the CMake variable of that name (tests/CMakeLists.txt).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace curvillon::endings {

inline constexpr int kDefaultCycles = 24;

// The cycles asked for in CURVILLON_ENDING_CYCLES, or the default; 0 if the
// variable holds no positive number.
[[nodiscard]] inline int CyclesToRun()
{
    const char* text = std::getenv("CURVILLON_ENDING_CYCLES");
    if (text == nullptr || *text == '\0')
        return kDefaultCycles;
    char* end = nullptr;
    const long cycles = std::strtol(text, &end, 10);
    return *end == '\0' && cycles > 0 && cycles <= 1'000'000 ? static_cast<int>(cycles) : 0;
}

// The ways a user ends the program, taken in turn cycle by cycle.
enum class Way {
    Exit,                  // the panel's Exit button
    ClosePanel,            // the panel's close button
    CloseDrawingThenPanel, // the drawing window's close button, then the panel's
};
inline constexpr std::array kWays{Way::Exit, Way::ClosePanel, Way::CloseDrawingThenPanel};

[[nodiscard]] inline Way WayOfCycle(int cycle)
{
    return kWays[static_cast<std::size_t>(cycle) % kWays.size()];
}

[[nodiscard]] inline const char* Describe(Way way)
{
    switch (way) {
    case Way::Exit:
        return "Exit";
    case Way::ClosePanel:
        return "closing the panel";
    case Way::CloseDrawingThenPanel:
        return "closing the drawing window, then the panel";
    }
    return "?";
}

// How long each cycle's last ending step took to end the program, by way.
class EndingTimes {
public:
    void Add(Way way, std::chrono::milliseconds time)
    {
        auto& times = times_[static_cast<std::size_t>(way)];
        times.push_back(time);
    }

    // One line per way: cycles, median and slowest ending.
    void Report(std::ostream& out, const std::string& display) const
    {
        for (const Way way : kWays) {
            std::vector<std::chrono::milliseconds> times = times_[static_cast<std::size_t>(way)];
            if (times.empty())
                continue;
            std::ranges::sort(times);
            out << display << ", " << Describe(way) << ": " << times.size() << " cycles, each ended with 0; median "
                << times[times.size() / 2].count() << " ms, slowest " << times.back().count() << " ms\n";
        }
    }

private:
    std::array<std::vector<std::chrono::milliseconds>, kWays.size()> times_;
};

} // namespace curvillon::endings
