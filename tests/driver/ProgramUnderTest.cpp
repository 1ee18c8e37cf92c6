/*
 * Keeps the path and the runner command of the program under test for the whole test process,
 * filled from command line flags. The flags have to be taken before a test reads them; until then
 * both are empty.
 */
#include "ProgramUnderTest.h"

#include "Patience.h"
#include "ProgramProcess.h"

#include <utility>

namespace curvillon::e2e {

namespace {

// A static inside the function is built at its first use, so it is ready even when called from
// another file's static initialiser.
std::string& ProgramPathStore()
{
    static std::string path;
    return path;
}

std::vector<std::string>& ProgramRunnerStore()
{
    static std::vector<std::string> runner;
    return runner;
}

} // namespace

void SetProgramPath(std::string path)
{
    ProgramPathStore() = std::move(path);
}

const std::string& ProgramPath()
{
    return ProgramPathStore();
}

void SetProgramRunner(std::vector<std::string> runner)
{
    ProgramRunnerStore() = std::move(runner);
}

const std::vector<std::string>& ProgramRunner()
{
    return ProgramRunnerStore();
}

bool TakeProgramFlag(std::string_view argument)
{
    constexpr std::string_view kProgramFlag = "--program=";
    constexpr std::string_view kRunnerFlag = "--program-runner=";
    if (argument.starts_with(kProgramFlag)) {
        SetProgramPath(std::string(argument.substr(kProgramFlag.size())));
        return true;
    }
    // The two flags cannot be confused, as they differ right after "--program": one has '=' there,
    // the other '-'.
    if (argument.starts_with(kRunnerFlag)) {
        SetProgramRunner(SplitAtSpaces(argument.substr(kRunnerFlag.size())));
        AllowForEmulation();
        return true;
    }
    return false;
}

} // namespace curvillon::e2e
