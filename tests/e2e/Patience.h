#pragma once

// How long the end-to-end tests wait for the program to show what they
// expect before they give up. A program under an emulator runs many times
// slower than a native one, the more so on a busy machine, so it is given
// longer; a test that passes waits no longer either way, only a failure is
// reported later.

#include <chrono>

namespace curvillon::e2e {

inline constexpr auto kNativePatience = std::chrono::seconds(10);
inline constexpr int kEmulatedSlowdown = 6;

[[nodiscard]] std::chrono::seconds Patience();

// From now on the program runs under an emulator (a runner, in
// ProgramProcess::Options).
void AllowForEmulation();

} // namespace curvillon::e2e
