#pragma once

// Where Orca writes its debug output (orca --debug-file PATH), which holds a
// line for every utterance. Orca, a Python program, writes a file in blocks
// of 8 KiB, so the last words of a step could wait there for the next ones;
// a terminal it writes a line at a time. So this is a terminal (a
// pseudo-terminal in raw mode) whose output a thread of the test's copies,
// as it comes, to two files: all of it to `debugLog`, and the utterances'
// lines alone, without their time stamps, to `speechLog` (OrcaSpeech.h reads
// them).

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace curvillon::a11y {

class OrcaDebugTerminal {
public:
    OrcaDebugTerminal(const std::filesystem::path& debugLog, const std::filesystem::path& speechLog);
    // Copies what is still to be read, then stops.
    ~OrcaDebugTerminal();
    OrcaDebugTerminal(const OrcaDebugTerminal&) = delete;
    OrcaDebugTerminal& operator=(const OrcaDebugTerminal&) = delete;

    // The terminal's path for Orca; empty if none could be opened, and then
    // Why() says why.
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] const std::string& Why() const { return why_; }

private:
    void Copy(const std::filesystem::path& debugLog, const std::filesystem::path& speechLog);

    int controller_ = -1;
    // Held open so that reading goes on before Orca opens the terminal and
    // after it closes it, where it would fail otherwise.
    int terminal_ = -1;
    std::string path_;
    std::string why_;
    std::atomic<bool> stopping_{false};
    std::thread copier_;
};

} // namespace curvillon::a11y
