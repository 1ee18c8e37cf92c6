// The end-to-end tests' entry: GoogleTest's flags, then --program=PATH, the
// program under test.

#include "ProgramTest.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kProgramFlag = "--program=";
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        const std::string_view text = argument;
        if (text.starts_with(kProgramFlag))
            curvillon::e2e::SetProgramPath(std::string(text.substr(kProgramFlag.size())));
    }
    return RUN_ALL_TESTS();
}
