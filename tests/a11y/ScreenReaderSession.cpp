/*
 * Checks the surroundings a test needs, starts its accessibility bus and later the program, and
 * reports a process that has ended. SetUp has to succeed before StartProgram, since the program
 * shares the scratch folder checked there and is to be read over that bus.
 */
#include "ScreenReaderSession.h"

#include "AccessibilityBus.h"
#include "Patience.h"
#include "ProgramUnderTest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace curvillon::a11y {

void ScreenReaderSession::SetUp()
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) // NOLINT(concurrency-mt-unsafe): read only
        << "needs a D-Bus session of its own (dbus-run-session)";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) // NOLINT(concurrency-mt-unsafe): read only
        << "needs an X display of its own (scripts/lib/with-xvfb)";
    ASSERT_FALSE(scratch_.Path().empty()) << "no scratch folder";
    std::string why;
    bus_ = StartAccessibilityBus(scratch_.Path(), e2e::Patience(e2e::kScreenReaderStartFactor), why);
    ASSERT_TRUE(bus_) << why;
}

void ScreenReaderSession::StartProgram(e2e::ProgramProcess::Options options)
{
    ASSERT_FALSE(e2e::ProgramPath().empty()) << "no program given (--program=PATH)";
    // Added to this function's own copy, so the caller's options stay as they were.
    options.environment.emplace_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    program_ = std::make_unique<e2e::ProgramProcess>(e2e::ProgramPath(), options, scratch_.Path());
    ASSERT_TRUE(program_->Started()) << "the program (" << e2e::ProgramPath() << ") did not start";
}

std::string ScreenReaderSession::ProgramName()
{
    return std::filesystem::path(e2e::ProgramPath()).filename();
}

std::string ScreenReaderSession::Ended(e2e::ProgramProcess& process, const std::string& name)
{
    if (process.Running())
        return {};
    // Running has just said no, so a wait of zero is enough, and the result is dereferenced
    // without a check.
    return name + " ended with " + e2e::Describe(*process.WaitForEnd(std::chrono::milliseconds(0))) +
           "; it printed:\n" + process.Output();
}

} // namespace curvillon::a11y
