#include "ProcessProbes.h"

#include "ProgramProcess.h"

#include <chrono>
#include <fstream>
#include <regex>

namespace curvillon::wayland {

std::set<std::string> QtPlatformPlugins(pid_t pid)
{
    // Only a plugin's code mapped for running counts: Qt also maps each
    // plugin file in the platforms folder for a moment, read-only, to read
    // its metadata while it looks for the one to load.
    static const std::regex kPlugin(R"(^\S+ ..x. .*/platforms/libq([\w-]+)\.so)");
    std::set<std::string> plugins;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kPlugin))
            plugins.insert(match[1].str());
    }
    return plugins;
}

std::string ThreadStacks(pid_t pid, const std::filesystem::path& scratch)
{
    const std::string gdb = CURVILLON_GDB;
    if (gdb.empty())
        return "(no gdb here)";
    e2e::ProgramProcess::Options command;
    command.arguments = {"--batch", "-p", std::to_string(pid), "-ex", "thread apply all bt"};
    command.log = "gdb.out";
    const std::optional<e2e::FinishedCommand> done = e2e::RunToEnd(gdb, command, scratch, std::chrono::seconds(60));
    return done ? done->output : "(gdb did not answer)";
}

} // namespace curvillon::wayland
