#pragma once

// The real program, started as a user starts it, on the display in DISPLAY,
// with one surface pixel per screen pixel unless told otherwise; or any other
// command the tests need beside it (a compositor, a debugger), with an
// environment and a log of its own.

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
        // Set on top of this process's environment and of the settings
        // every run gets (its own XDG_RUNTIME_DIR, QT_QPA_PLATFORM=xcb),
        // which they replace.
        std::vector<std::pair<std::string, std::string>> environment;
        // The command that runs the program, if it is built for another
        // machine: an emulator such as qemu-aarch64, looked up in PATH, and
        // its options, before the program's path.
        std::vector<std::string> runner;
        // Left out of the environment, those settings included, unless
        // `environment` sets them.
        std::vector<std::string> unset{};
        // The file in the scratch folder that takes what it prints.
        std::string log = "program.log";
        // The file in the scratch folder that takes what it prints on
        // standard error, apart from the rest; empty: `log` takes that too.
        std::string errorLog{};
    };

    // Starts the program; `scratch` is a folder of the caller's where its
    // runtime folder ("runtime", shared by everything started there) and its
    // output go.
    ProgramProcess(const std::string& path, const Options& options, const std::filesystem::path& scratch);
    // Ends it, for good, if it is still running.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    [[nodiscard]] bool Started() const { return pid_ > 0; }
    [[nodiscard]] pid_t Pid() const { return pid_; }
    [[nodiscard]] bool Running();
    // How it ended, once it has, within `limit`; nothing if it is still running.
    [[nodiscard]] std::optional<ProcessEnd> WaitForEnd(std::chrono::milliseconds limit);
    // What the program printed, for a report.
    [[nodiscard]] std::string Output() const;
    // What it printed on standard error, if `errorLog` took that; else
    // nothing.
    [[nodiscard]] std::string ErrorOutput() const;
    // Ends it, politely first, then for good, if it is still running.
    void Stop();

private:
    void Reap(int status);

    pid_t pid_ = -1;
    std::optional<ProcessEnd> end_;
    std::filesystem::path log_;
    std::filesystem::path errorLog_;
};

// What a command printed, and how it ended.
struct FinishedCommand {
    ProcessEnd end;
    std::string output;
};

// Runs a command to its end, `limit` at most; nothing if it could not start
// or was still running then (it is ended). Its log starts empty.
[[nodiscard]] std::optional<FinishedCommand> RunToEnd(const std::string& path, const ProgramProcess::Options& options,
                                                      const std::filesystem::path& scratch,
                                                      std::chrono::milliseconds limit);

} // namespace curvillon::e2e
