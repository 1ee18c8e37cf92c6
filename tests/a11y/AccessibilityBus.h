#pragma once

// The accessibility bus of the test's own D-Bus session (dbus-run-session).

#include "ProgramProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace curvillon::a11y {

// Starts the bus's launcher and waits, `patience` at most, until the bus is
// up (org.a11y.Bus has an owner). It is started at once, not on first
// demand, so that whatever starts next finds the bus and no second launcher
// races it. Nothing, with the reason in `why`, if the bus did not come up.
[[nodiscard]] std::unique_ptr<e2e::ProgramProcess>
StartAccessibilityBus(const std::filesystem::path& scratch, std::chrono::milliseconds patience, std::string& why);

} // namespace curvillon::a11y
