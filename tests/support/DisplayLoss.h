#pragma once

// What the display-loss tests share, on X11 and on Wayland alike: the
// moments at which the display server goes, the ways it goes, and how soon
// the program must be gone after it. Qt itself ends a program whose display
// connection broke (exit code 1, and "The X11 connection broke" or "The
// Wayland connection broke" on standard error), so the program has no code
// of its own for it: these tests hold Qt to that.

#include "support/ScatteredPixels.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace curvillon::display_loss {

// How long the program may still run once its display server has gone. The
// server itself may take a while to go, the more so on a busy machine (a
// killed weston has been seen to take a second), which is none of the
// program's doing, so the time runs from the server's end, not from the
// signal. Built with AddressSanitizer, the program's exit on X11 includes
// LeakSanitizer's scan of its whole heap, with which its end has been seen
// to take over 2 s on a busy machine; there the limit is 6 s.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr auto kEndLimit = std::chrono::seconds(6);
#else
inline constexpr auto kEndLimit = std::chrono::seconds(2);
#endif

// What the program is doing when its display goes.
enum class Moment {
    Idle,        // both windows up, waiting for the user
    Burst,       // presses poured onto the surface, the display gone right after the last
    ColorDialog, // its modal color dialog is up
};

struct Row {
    const char* name;
    Moment moment;
    int signal; // SIGTERM: the server asked to end, as a session ends; SIGKILL: a crash
};

inline constexpr std::array kRows{
    Row{"idle, SIGTERM", Moment::Idle, SIGTERM},
    Row{"idle, SIGKILL", Moment::Idle, SIGKILL},
    Row{"burst, SIGTERM", Moment::Burst, SIGTERM},
    Row{"burst, SIGKILL", Moment::Burst, SIGKILL},
    Row{"color dialog, SIGTERM", Moment::ColorDialog, SIGTERM},
    Row{"color dialog, SIGKILL", Moment::ColorDialog, SIGKILL},
};

// The burst's presses: pixels spread over the whole surface.
[[nodiscard]] inline std::vector<TScreenPoint> BurstPixels()
{
    constexpr std::size_t kPresses = 500;
    constexpr std::uint64_t kSeed = 1618;
    return ScatteredPixels(kPresses, kSeed);
}

// When the server and the program were seen gone, counted from the signal
// to the server; nothing for one still there when the watch ended.
struct Ending {
    std::optional<std::chrono::milliseconds> serverGone;
    std::optional<std::chrono::milliseconds> programGone;

    // The program was gone no later than kEndLimit after the server.
    [[nodiscard]] bool ProgramInTime() const
    {
        return serverGone && programGone && *programGone <= *serverGone + kEndLimit;
    }

    // For a report: "server gone after 12 ms, program after 20 ms".
    [[nodiscard]] std::string Describe() const
    {
        const auto after = [](const std::optional<std::chrono::milliseconds>& time) {
            return time ? "after " + std::to_string(time->count()) + " ms" : std::string("still there");
        };
        return "server gone " + after(serverGone) + ", program " + after(programGone);
    }
};

// Watches the server and the program after the signal went to the server
// at `told`, until both are gone, the program has outlived the server by
// kEndLimit, or the server has not gone within `serverPatience`. The
// program may end first: it sees the connection close before the server
// has finished ending.
template <typename ServerGone, typename ProgramGone>
[[nodiscard]] Ending WatchTheEnd(std::chrono::steady_clock::time_point told, std::chrono::milliseconds serverPatience,
                                 ServerGone serverGone, ProgramGone programGone)
{
    constexpr auto kBetweenLooks = std::chrono::milliseconds(5);
    Ending ending;
    for (;;) {
        const auto since =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - told);
        if (!ending.serverGone && serverGone())
            ending.serverGone = since;
        if (!ending.programGone && programGone())
            ending.programGone = since;
        if (ending.serverGone && ending.programGone)
            return ending;
        if (ending.serverGone ? since > *ending.serverGone + kEndLimit : since > serverPatience)
            return ending;
        std::this_thread::sleep_for(kBetweenLooks);
    }
}

[[nodiscard]] inline std::string SignalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : signal == SIGKILL ? "SIGKILL" : "signal " + std::to_string(signal);
}

} // namespace curvillon::display_loss
