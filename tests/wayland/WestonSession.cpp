/*
 * Brings up a weston process in the session's scratch folder and starts clients against its
 * socket. The constructor writes the configuration, starts weston, then polls weston-debug until
 * the scene graph shows the desktop, and after that the log for XWayland's display where asked.
 * The first step that fails leaves its reason in failure_ and returns, so later members keep their
 * empty values. The log and scene graph are read afresh on each call, and nothing of them is
 * cached.
 */
#include "WestonSession.h"

#include "Patience.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace curvillon::wayland {

WestonSession::WestonSession(const WestonOptions& options, std::chrono::milliseconds patience) : patience_(patience)
{
    // Every path below hangs on this folder. Returning here leaves weston_ null, which Ended() and
    // End() both check for.
    if (Folder().empty()) {
        failure_ = "no scratch folder for weston";
        return;
    }
    const std::filesystem::path config = Folder() / "weston.ini";
    // The temporary stream is closed at the end of this statement, so the configuration is on disk
    // before weston is started and reads it.
    std::ofstream(config) << options.config;
    e2e::ProgramProcess::Options command;
    command.log = "weston.out";
    command.arguments = {
        "--backend=" + std::string(options.backend == WestonOptions::Backend::X11 ? "x11" : "headless") + "-backend.so",
        "--socket=" + socket_,
        "--width=" + std::to_string(options.width),
        "--height=" + std::to_string(options.height),
        "--config=" + config.string(),
        "--idle-time=0",
        "--debug", // the scene graph, for weston-debug
        "--log=" + (Folder() / "weston.log").string(),
    };
    // The default of one output passes no option at all, so a headless session that keeps the
    // default never sees it.
    if (options.outputCount != 1)
        command.arguments.push_back("--output-count=" + std::to_string(options.outputCount));
    if (options.xwayland)
        command.arguments.emplace_back("--xwayland");
    command.unset = {"QT_QPA_PLATFORM"};
    // The X11 backend opens its window on the caller's display, so only the other backend loses
    // DISPLAY.
    if (options.backend != WestonOptions::Backend::X11)
        command.unset.emplace_back("DISPLAY");
    weston_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_WESTON, command, Folder());
    if (!weston_->Started()) {
        failure_ = "weston (" CURVILLON_WESTON ") did not start";
        return;
    }

    const auto ended = [this] { return Ended(); };
    const auto desktop = e2e::WaitFor(
        "weston's desktop", patience_,
        [this]() -> std::optional<bool> {
            // Each try runs weston-debug to its end; no answer and a desktop not yet up both count
            // as "not yet".
            const std::optional<std::string> graph = SceneGraph();
            return graph && DesktopUp(*graph) ? std::optional(true) : std::nullopt;
        },
        ended);
    if (!desktop.value) {
        failure_ = desktop.why;
        return;
    }
    if (options.xwayland) {
        // The group captures the display with its colon: "xserver listening on display :1" gives
        // ":1".
        static const std::regex kListening(R"(xserver listening on display (:\d+))");
        const auto display = e2e::WaitFor(
            "weston's XWayland display", patience_,
            [this]() -> std::optional<std::string> {
                std::smatch match;
                const std::string log = Log();
                return std::regex_search(log, match, kListening) ? std::optional(match[1].str()) : std::nullopt;
            },
            ended);
        if (!display.value) {
            failure_ = display.why;
            return;
        }
        x11Display_ = *display.value;
    }
}

// Members are destroyed in reverse order of declaration, so weston_ goes before the scratch folder
// it runs in.
WestonSession::~WestonSession() = default;

std::string WestonSession::Ended()
{
    if (!weston_ || weston_->Running())
        return {};
    // The process is already known to have stopped, so a wait of zero is enough to fetch how it
    // ended.
    const std::optional<e2e::ProcessEnd> end = weston_->WaitForEnd(std::chrono::milliseconds(0));
    return "weston ended with " + (end ? e2e::Describe(*end) : std::string("?")) + ":\n" + Log() + weston_->Output();
}

void WestonSession::End(int signal) const
{
    // Without a started process there is no pid to signal, and kill() takes 0 or -1 as a whole
    // group of processes.
    if (weston_ && weston_->Started())
        ::kill(weston_->Pid(), signal);
}

std::string WestonSession::Log() const
{
    std::ifstream in(Folder() / "weston.log");
    std::ostringstream text;
    // A log that does not exist yet or is still empty gives an empty string, which the
    // constructor's wait simply searches again.
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<e2e::ProgramProcess> WestonSession::Start(const std::string& path,
                                                          e2e::ProgramProcess::Options options) const
{
    options.unset.insert(options.unset.end(), {"DISPLAY", "QT_QPA_PLATFORM"});
    // These go in front, so the caller's own entries come after them in the list.
    options.environment.insert(options.environment.begin(),
                               {{"WAYLAND_DISPLAY", socket_}, {"XDG_SESSION_TYPE", "wayland"}});
#if defined(CURVILLON_KEEP_LIBRARIES_LOADED)
    // Preloaded ahead of AddressSanitizer's runtime, which must then be told
    // not to insist on coming first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's sanitizer options are kept and the new one is appended after a colon:
    // "detect_leaks=0" becomes "detect_leaks=0:verify_asan_link_order=0".
    options.environment.insert(options.environment.begin(), {{"LD_PRELOAD", CURVILLON_KEEP_LIBRARIES_LOADED},
                                                             {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                                                  ":verify_asan_link_order=0"}});
#endif
    return std::make_unique<e2e::ProgramProcess>(path, options, Folder());
}

std::optional<std::string> WestonSession::SceneGraph() const
{
    e2e::ProgramProcess::Options command;
    command.arguments = {"scene-graph"};
    command.log = "scene-graph.out";
    command.environment = {{"WAYLAND_DISPLAY", socket_}};
    const std::optional<e2e::FinishedCommand> done =
        e2e::RunToEnd(CURVILLON_WESTON_DEBUG, command, Folder(), patience_);
    // An exit with success is not enough: the output must also hold the graph's heading, or
    // callers would parse something else.
    if (!done || !done->end.Succeeded() || done->output.find("Weston scene graph") == std::string::npos)
        return std::nullopt;
    return done->output;
}

std::optional<std::vector<View>> WestonSession::Views(bool painted) const
{
    const std::optional<std::string> graph = SceneGraph();
    if (!graph || (painted && !AllPainted(*graph)))
        return std::nullopt;
    return TopLevelViews(*graph);
}

} // namespace curvillon::wayland
