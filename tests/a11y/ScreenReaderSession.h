#pragma once

// The fixture base of the tests that read the real program as a screen
// reader does: the test's own D-Bus session and display (the wrappers CTest
// runs it in), its own accessibility bus, and the program started on it
// with accessibility on.

#include <gtest/gtest.h>

#include "ProgramProcess.h"
#include "ScratchFolder.h"

#include <memory>
#include <string>

namespace curvillon::a11y {

class ScreenReaderSession : public testing::Test {
protected:
    // Checks that the test has a session and a display of its own, and
    // starts the accessibility bus.
    void SetUp() override;

    // Starts the program (--program=PATH) with accessibility on, on top of
    // `options`.
    void StartProgram(e2e::ProgramProcess::Options options);
    // The name the program goes by on the bus: its file's.
    [[nodiscard]] static std::string ProgramName();

    // Why `process` (`name` in the report) can no longer be asked: it has
    // ended; empty while it runs.
    [[nodiscard]] static std::string Ended(e2e::ProgramProcess& process, const std::string& name);

    e2e::ScratchFolder scratch_;
    std::unique_ptr<e2e::ProgramProcess> bus_;
    std::unique_ptr<e2e::ProgramProcess> program_;
};

} // namespace curvillon::a11y
