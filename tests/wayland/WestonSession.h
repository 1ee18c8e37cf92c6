#pragma once

// A weston of its own, in a scratch folder of its own: its runtime folder,
// socket, configuration and log, and an XWayland display where asked, so
// that any number of sessions can run side by side. Clients started through
// it (Start) find it in their environment and nothing of the caller's
// display.

#include "ProgramProcess.h"
#include "SceneGraph.h"
#include "ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace curvillon::wayland {

struct WestonOptions {
    enum class Backend {
        // No input, no display of its own.
        Headless,
        // A window on the X display in DISPLAY, which takes that display's
        // input (XTest) as its own; the clients never see that display.
        X11,
    };
    Backend backend = Backend::Headless;
    bool xwayland = false;
    // Each output's size, in pixels.
    int width = 1024;
    int height = 768;
    // Outputs side by side (the X11 backend only).
    int outputCount = 1;
    // weston.ini, e.g. an [output] section with a scale per output.
    std::string config;
};

class WestonSession {
public:
    // Starts weston; Failure() says why, if it could not be brought up.
    WestonSession(const WestonOptions& options, std::chrono::milliseconds patience);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // Empty once the desktop is up (and XWayland's display known).
    [[nodiscard]] const std::string& Failure() const { return failure_; }
    // Empty while weston runs; else how it ended, and its log.
    [[nodiscard]] std::string Ended();

    [[nodiscard]] const std::string& Socket() const { return socket_; }
    // XWayland's display (":N"); empty without XWayland.
    [[nodiscard]] const std::string& X11Display() const { return x11Display_; }
    [[nodiscard]] const std::filesystem::path& Folder() const { return scratch_.Path(); }
    [[nodiscard]] std::string Log() const;
    // Ends weston with `signal`: SIGTERM as a session ends it, SIGKILL as a
    // crash does.
    void End(int signal) const;

    // Starts a client of this weston: Wayland's socket in its environment,
    // XDG_SESSION_TYPE=wayland, and no DISPLAY nor QT_QPA_PLATFORM of the
    // caller's; `options` add to that (a DISPLAY, a platform, a log of its
    // own).
    [[nodiscard]] std::unique_ptr<e2e::ProgramProcess> Start(const std::string& path,
                                                             e2e::ProgramProcess::Options options) const;

    // What weston-debug prints of the scene graph; nothing if it did not
    // answer.
    [[nodiscard]] std::optional<std::string> SceneGraph() const;
    // The top-level windows, topmost first; with `painted`, nothing until
    // every output has been painted since the last change.
    [[nodiscard]] std::optional<std::vector<View>> Views(bool painted) const;

private:
    e2e::ScratchFolder scratch_;
    std::string socket_ = "wayland-curvillon";
    std::chrono::milliseconds patience_;
    std::string x11Display_;
    std::string failure_;
    std::unique_ptr<e2e::ProgramProcess> weston_;
};

} // namespace curvillon::wayland
