#include "ProgramProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it to the program

namespace curvillon::e2e {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Settings of the caller's that would change the program's windows, or
// where it draws: scale, fonts, style, platform, display server, language
// (the tests look for the color dialog by its English title).
constexpr std::array kDroppedVariables = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_FONT_DPI",
    "QT_STYLE_OVERRIDE",
    "QT_QPA_PLATFORMTHEME",
    "QT_QPA_PLATFORM",
    "QT_WAYLAND_DECORATION",
    "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "XDG_RUNTIME_DIR",
    "XDG_SESSION_TYPE",
    "WAYLAND_DISPLAY",
    "XAUTHORITY",
    "LANG",
    "LANGUAGE",
    "LC_ALL",
    "LC_MESSAGES",
};

// The processes started here and not yet reaped, so that a signal that
// ends this process (CTest's or scripts/lib/with-xvfb's SIGTERM at a timeout)
// ends them too: a compositor, say, would outlive it otherwise, as it needs
// no display of the caller's. Slots are claimed and read without locks, as
// a signal handler may read them.
std::array<std::atomic<pid_t>, 64> liveChildren{};

extern "C" void EndChildrenAndDie(int number)
{
    for (const std::atomic<pid_t>& child : liveChildren)
        if (const pid_t pid = child.load(); pid > 0)
            ::kill(pid, SIGTERM);
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void Remember(pid_t pid)
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int number : {SIGTERM, SIGINT, SIGHUP})
            std::signal(number, EndChildrenAndDie);
    });
    for (std::atomic<pid_t>& child : liveChildren) {
        pid_t free = 0;
        if (child.compare_exchange_strong(free, pid))
            return;
    }
}

void Forget(pid_t pid)
{
    for (std::atomic<pid_t>& child : liveChildren) {
        pid_t known = pid;
        if (child.compare_exchange_strong(known, 0))
            return;
    }
}

std::string_view NameOf(std::string_view entry)
{
    return entry.substr(0, entry.find('='));
}

using Settings = std::vector<std::pair<std::string, std::string>>;

bool Named(const std::vector<std::string>& names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

// The settings every run gets, less those left out, then the caller's, each
// replacing a setting of the same name.
Settings Merged(const Settings& defaults, const ProgramProcess::Options& options)
{
    Settings result;
    for (const auto& setting : defaults)
        if (!Named(options.unset, setting.first))
            result.push_back(setting);
    for (const auto& setting : options.environment) {
        const auto same = std::ranges::find(result, setting.first, &Settings::value_type::first);
        if (same != result.end())
            same->second = setting.second;
        else
            result.push_back(setting);
    }
    return result;
}

std::vector<std::string> Environment(const Settings& settings, const std::vector<std::string>& unset)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) { // NOLINT: environ is a null-ended C array
        const std::string_view name = NameOf(*entry);
        const bool dropped = std::ranges::find(kDroppedVariables, name) != kDroppedVariables.end() ||
                             Named(unset, name) ||
                             std::ranges::any_of(settings, [name](const auto& set) { return set.first == name; });
        if (!dropped)
            result.emplace_back(*entry);
    }
    for (const auto& [name, value] : settings) {
        std::string entry = name;
        entry += '=';
        entry += value;
        result.push_back(std::move(entry));
    }
    return result;
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<char*> NullEnded(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::string Describe(const ProcessEnd& end)
{
    return end.exited ? "exit code " + std::to_string(end.code) : "signal " + std::to_string(end.code);
}

std::vector<std::string> SplitAtSpaces(std::string_view text)
{
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        if (end != 0)
            words.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return words;
}

ProgramProcess::ProgramProcess(const std::string& path, const Options& options, const std::filesystem::path& scratch)
    : log_(scratch / options.log),
      errorLog_(options.errorLog.empty() ? std::filesystem::path() : scratch / options.errorLog)
{
    // Qt wants a private runtime folder; a second run in the same test
    // shares the first one's.
    const std::filesystem::path runtime = scratch / "runtime";
    ::mkdir(runtime.c_str(), 0700);

    const Settings settings = Merged({{"XDG_RUNTIME_DIR", runtime.string()}, {"QT_QPA_PLATFORM", "xcb"}}, options);
    std::vector<std::string> environment = Environment(settings, options.unset);
    std::vector<std::string> arguments = options.runner;
    arguments.push_back(path);
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());

    posix_spawn_file_actions_t actions{};
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (errorLog_.empty())
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    pid_t pid = -1;
    // A runner is looked up in PATH; the program's path is taken as it is.
    const auto spawn = options.runner.empty() ? posix_spawn : posix_spawnp;
    if (spawn(&pid, arguments.front().c_str(), &actions, nullptr, NullEnded(arguments).data(),
              NullEnded(environment).data()) == 0) {
        pid_ = pid;
        Remember(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
}

ProgramProcess::~ProgramProcess()
{
    Stop();
}

void ProgramProcess::Stop()
{
    if (!Running())
        return;
    ::kill(pid_, SIGTERM);
    if (!WaitForEnd(std::chrono::seconds(5))) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_)
            Reap(status);
    }
}

void ProgramProcess::Reap(int status)
{
    Forget(pid_);
    if (WIFEXITED(status))
        end_ = ProcessEnd{true, WEXITSTATUS(status)};
    else
        end_ = ProcessEnd{false, WTERMSIG(status)};
}

bool ProgramProcess::Running()
{
    if (pid_ <= 0 || end_)
        return false;
    int status = 0;
    const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
    if (reaped == pid_)
        Reap(status);
    return !end_;
}

std::optional<ProcessEnd> ProgramProcess::WaitForEnd(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    return end_;
}

std::string ProgramProcess::Output() const
{
    return ReadAll(log_);
}

std::string ProgramProcess::ErrorOutput() const
{
    return errorLog_.empty() ? std::string() : ReadAll(errorLog_);
}

std::optional<FinishedCommand> RunToEnd(const std::string& path, const ProgramProcess::Options& options,
                                        const std::filesystem::path& scratch, std::chrono::milliseconds limit)
{
    std::error_code ignored;
    std::filesystem::remove(scratch / options.log, ignored);
    ProgramProcess command(path, options, scratch);
    if (!command.Started())
        return std::nullopt;
    const std::optional<ProcessEnd> end = command.WaitForEnd(limit);
    if (!end)
        return std::nullopt;
    return FinishedCommand{*end, command.Output()};
}

} // namespace curvillon::e2e
