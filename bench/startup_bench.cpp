// Start-up of the real program beside a bare Qt program with the same two
// windows: each run starts one process of each, in turns so that neither
// always goes first, and takes its wall time from spawn to exit and its peak
// resident memory. Both programs end by themselves after their first paint.
// Needs a display: bench/run starts an Xvfb for it.
//
// By default the two are this build's; --real=PATH and --floor=PATH name
// others, and --runner=COMMAND what runs both, its options split at spaces
// (scripts/lib/wine-run --machine, for the Windows programs: bench/run
// --windows), which then counts in each one's figures alike.
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h> // environ

namespace {

constexpr int kRuns = 19;
constexpr int kTimeoutMillis = 30'000; // a program that never paints must not hang the run

struct Run {
    double millis = 0;
    double maxRssKiB = 0;
    double cpuMillis = 0; // user + system: what other load on the machine barely changes
    std::string error;
};

// A program to start: its path, after the runner's if there is one.
using Command = std::vector<std::string>;

struct Programs {
    Command real{CURVILLON_STARTUP_REAL};
    Command floor{CURVILLON_STARTUP_FLOOR};
};
Programs programs;

Run RunOnce(const Command& command)
{
    Run run;
    const std::string& path = command.back();
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (const int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ); rc != 0) {
        run.error = "cannot start " + command.front() + ": " + std::strerror(rc);
        return run;
    }
    // A pidfd turns readable when the process ends, so waiting can be bounded
    // without polling in a loop. Where there are no pidfds, bench/run's own
    // time limit is the bound.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    bool timedOut = false;
    if (pidfd >= 0) {
        pollfd ended{pidfd, POLLIN, 0};
        int ready = 0;
        do
            ready = poll(&ended, 1, kTimeoutMillis);
        while (ready < 0 && errno == EINTR);
        timedOut = ready == 0;
        close(pidfd);
    }
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();

    run.millis = std::chrono::duration<double, std::milli>(end - start).count();
    run.maxRssKiB = static_cast<double>(usage.ru_maxrss);
    const auto toMillis = [](const timeval& t) {
        return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec);
    };
    run.cpuMillis = toMillis(usage.ru_utime) + toMillis(usage.ru_stime);
    if (timedOut)
        run.error = path + " did not end within the time limit";
    else if (WIFSIGNALED(status))
        run.error = path + " was killed by signal " + std::to_string(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.error = path + " exited with status " + std::to_string(WEXITSTATUS(status));
    return run;
}

void BM_Startup(benchmark::State& state)
{
    static long round = 0;
    Run real;
    Run floor;
    for (auto _ : state) {
        if (round++ % 2 == 0) {
            real = RunOnce(programs.real);
            floor = RunOnce(programs.floor);
        } else {
            floor = RunOnce(programs.floor);
            real = RunOnce(programs.real);
        }
        if (!real.error.empty() || !floor.error.empty()) {
            state.SkipWithError((real.error.empty() ? floor.error : real.error).c_str());
            break;
        }
        state.SetIterationTime((real.millis + floor.millis) / 1e3);
    }
    state.counters["real_ms"] = real.millis;
    state.counters["floor_ms"] = floor.millis;
    state.counters["real_rss_kib"] = real.maxRssKiB;
    state.counters["floor_rss_kib"] = floor.maxRssKiB;
    state.counters["real_cpu_ms"] = real.cpuMillis;
    state.counters["floor_cpu_ms"] = floor.cpuMillis;
}
BENCHMARK(BM_Startup)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

// --real=, --floor= and --runner= from the arguments Google Benchmark left;
// a message about any other.
std::string ReadOptions(int argc, char** argv)
{
    std::string runner;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        const auto value = [argument](std::string_view option) { return std::string(argument.substr(option.size())); };
        if (argument.starts_with("--real="))
            programs.real = {value("--real=")};
        else if (argument.starts_with("--floor="))
            programs.floor = {value("--floor=")};
        else if (argument.starts_with("--runner="))
            runner = value("--runner=");
        else
            return "unknown argument " + std::string(argument);
    }
    Command words;
    for (std::size_t from = 0; from < runner.size();) {
        const std::size_t to = std::min(runner.find(' ', from), runner.size());
        if (to > from)
            words.push_back(runner.substr(from, to - from));
        from = to + 1;
    }
    programs.real.insert(programs.real.begin(), words.begin(), words.end());
    programs.floor.insert(programs.floor.begin(), words.begin(), words.end());
    return {};
}

// One unmeasured run of each first, so both find the libraries in the page
// cache.
std::string AroundStartups(int& argc, char** argv, const curvillon::bench::RunBenchmarks& run)
{
    if (std::string error = ReadOptions(argc, argv); !error.empty())
        return error;
    for (const Command& command : {programs.real, programs.floor})
        if (const Run once = RunOnce(command); !once.error.empty())
            return once.error;
    run();
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    return curvillon::bench::BenchMain(argc, argv, nullptr, AroundStartups, true);
}
