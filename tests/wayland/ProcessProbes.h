#pragma once

// A running process seen from outside, for checks and reports.

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>

namespace curvillon::wayland {

// The Qt platform plugins loaded into the process (libqxcb.so: "xcb"), from
// the code it has mapped (/proc/PID/maps).
[[nodiscard]] std::set<std::string> QtPlatformPlugins(pid_t pid);

// Where each of its threads is (gdb), for a report on a process that does
// not end when it should; `scratch` takes gdb's output.
[[nodiscard]] std::string ThreadStacks(pid_t pid, const std::filesystem::path& scratch);

} // namespace curvillon::wayland
