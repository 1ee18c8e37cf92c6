#pragma once

// The program the tests start, as every test program that starts it is
// told on its command line: --program=PATH, and, for a program built for
// another machine, --program-runner=COMMAND, the emulator that runs it
// (qemu-aarch64), with its options separated by spaces. A flag rather than
// a path compiled in, since a cross build's tests run this machine's own
// test program on the other build's program.

#include <string>
#include <string_view>
#include <vector>

namespace curvillon::e2e {

void SetProgramPath(std::string path);
// Empty if no --program=PATH was given.
[[nodiscard]] const std::string& ProgramPath();
void SetProgramRunner(std::vector<std::string> runner);
[[nodiscard]] const std::vector<std::string>& ProgramRunner();

// Takes --program=PATH or --program-runner=COMMAND (which also allows for
// the emulator's slowness, Patience.h); false for any other argument.
bool TakeProgramFlag(std::string_view argument);

} // namespace curvillon::e2e
