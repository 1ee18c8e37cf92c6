#pragma once

// The real program, started as a user starts it, on the display in DISPLAY,
// with one surface pixel per screen pixel unless told otherwise.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvillon::e2e {

// How a process ended.
struct ProcessEnd {
    bool exited = false; // false: ended by a signal
    int code = 0;        // the exit code, or the signal

    [[nodiscard]] bool Succeeded() const { return exited && code == 0; }
};

[[nodiscard]] std::string Describe(const ProcessEnd& end);

// The words of a command line given as one argument, split at spaces (no
// quoting): how a runner is given to the test programs.
[[nodiscard]] std::vector<std::string> SplitAtSpaces(std::string_view text);

class ProgramProcess {
public:
    struct Options {
        std::vector<std::string> arguments;
        // Set on top of this process's environment.
        std::vector<std::pair<std::string, std::string>> environment;
        // The command that runs the program, if it is built for another
        // machine: an emulator such as qemu-aarch64, looked up in PATH, and
        // its options, before the program's path.
        std::vector<std::string> runner;
    };

    // Starts the program; `scratch` is a folder of the caller's where its
    // runtime folder and its output go.
    ProgramProcess(const std::string& path, const Options& options, const std::filesystem::path& scratch);
    // Ends it, for good, if it is still running.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    [[nodiscard]] bool Started() const { return pid_ > 0; }
    [[nodiscard]] bool Running();
    // How it ended, once it has, within `limit`; nothing if it is still running.
    [[nodiscard]] std::optional<ProcessEnd> WaitForEnd(std::chrono::milliseconds limit);
    // What the program printed, for a report.
    [[nodiscard]] std::string Output() const;

private:
    void Reap(int status);

    pid_t pid_ = -1;
    std::optional<ProcessEnd> end_;
    std::filesystem::path log_;
};

} // namespace curvillon::e2e
