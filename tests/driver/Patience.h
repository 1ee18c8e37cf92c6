#pragma once

// How long the tests that drive the program wait for it (and for what it
// runs in: an X server, weston, a screen reader) to show what they expect
// before they give up: one base patience, a named factor for a wait that
// takes longer by its nature, and a factor for where the tests run. A
// program under an emulator runs many times slower than a native one, the
// more so on a busy machine, and one built with the sanitizers a few times,
// so each is given longer; a test that passes waits no longer either way,
// only a failure is reported later.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

namespace curvillon::e2e {

// For the program to answer on a native build.
inline constexpr auto kBasePatience = std::chrono::seconds(10);

// Waits that take longer than the program's answer, as many base patiences:
// a Wayland session (weston and XWayland starting) on a loaded machine;
// the accessibility buses, the window manager, a screen reader and the
// program starting under them, or the whole tree of the program appearing
// on the bus; a screen reader saying what a step must make it say.
inline constexpr int kWaylandSessionFactor = 6;
inline constexpr int kScreenReaderStartFactor = 9;
inline constexpr int kScreenReaderStepFactor = 3;

// How many times slower a program runs where the tests run.
inline constexpr int kEmulatedSlowdown = 6;
inline constexpr int kSanitizedSlowdown = 2;

// The base patience times `factor`, times the slowdown of where the tests
// run.
[[nodiscard]] std::chrono::seconds Patience(int factor = 1);

// From now on the program runs under an emulator (a runner, in
// ProgramProcess::Options).
void AllowForEmulation();

// What a wait came to: the answer waited for, or why there is none.
template <typename T>
struct Waited {
    std::optional<T> value;
    std::string why;
};

// Asks `probe` (returning a std::optional) again and again until it answers,
// `trouble` names a reason to give up at once (a text that is not empty: a
// process it needs has ended, say), or `patience` has run out; `what` says
// in the report what was waited for.
template <typename Probe, typename Trouble>
auto WaitFor(std::string_view what, std::chrono::milliseconds patience, Probe probe, Trouble trouble)
    -> Waited<typename std::invoke_result_t<Probe&>::value_type>
{
    constexpr auto kBetweenLooks = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (auto answer = probe())
            return {std::move(answer), {}};
        if (std::string reason = trouble(); !reason.empty())
            return {std::nullopt, "gave up waiting for " + std::string(what) + ": " + reason};
        if (std::chrono::steady_clock::now() >= deadline)
            return {std::nullopt,
                    "not within " + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count()) +
                        " s: " + std::string(what)};
        std::this_thread::sleep_for(kBetweenLooks);
    }
}

} // namespace curvillon::e2e
