// The entry of a test program that starts the program under test and takes
// nothing else from its command line: GoogleTest's flags, then
// --program=PATH (ProgramUnderTest.h).

#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <span>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1))
        curvillon::e2e::TakeProgramFlag(argument);
    return RUN_ALL_TESTS();
}
