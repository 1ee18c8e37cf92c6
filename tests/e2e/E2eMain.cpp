// The end-to-end tests' entry: GoogleTest's flags, then --program=PATH, the
// program under test, and, for a program built for another machine,
// --program-runner=COMMAND, the emulator that runs it (qemu-aarch64), with
// its options separated by spaces; --scale=RATIO, the display scale the
// scaled tests (ScaledPressesTest.cpp) run the program at; --title-bar=PIXELS,
// the height of the title bar above each window's client area where the
// system frames the windows (Windows).

#include "Patience.h"
#include "ProgramTest.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kProgramFlag = "--program=";
    constexpr std::string_view kRunnerFlag = "--program-runner=";
    constexpr std::string_view kScaleFlag = "--scale=";
    constexpr std::string_view kTitleBarFlag = "--title-bar=";
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        const std::string_view text = argument;
        if (text.starts_with(kProgramFlag))
            curvillon::e2e::SetProgramPath(std::string(text.substr(kProgramFlag.size())));
        else if (text.starts_with(kRunnerFlag)) {
            curvillon::e2e::SetProgramRunner(curvillon::e2e::SplitAtSpaces(text.substr(kRunnerFlag.size())));
            curvillon::e2e::AllowForEmulation();
        } else if (text.starts_with(kScaleFlag))
            curvillon::e2e::SetDisplayScale(std::string(text.substr(kScaleFlag.size())));
        else if (text.starts_with(kTitleBarFlag))
            curvillon::e2e::SetTitleBarHeight(std::stoi(std::string(text.substr(kTitleBarFlag.size()))));
    }
    return RUN_ALL_TESTS();
}
