/*
 * Provides a pseudo-terminal whose output a thread copies to two logs: everything to the debug
 * log, and only the text of speech records, without time stamps, to the speech log. The
 * constructor opens both ends, sets raw mode and starts the thread last; if a step fails it leaves
 * the reason in why_ and no thread runs. Copy sorts whole lines with IsStamped and GoesOn, and the
 * destructor stops it before closing the descriptors.
 */
#include "OrcaDebugTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace curvillon::a11y {

namespace {

// A record's first line starts with the time, "06:26:02.825877 - "; the
// lines that go on with its text are indented as far.
constexpr std::size_t kStampWidth = 18;
constexpr std::string_view kSpeechRecord = "SPEECH OUTPUT: ";
// How long the copier waits for output before it looks whether to stop.
constexpr int kLookEveryMs = 50;

bool IsStamped(std::string_view line)
{
    // The length is tested first, as the fixed positions are read unchecked. In the sample stamp
    // the colons are at 2 and 5, the dot at 8 and " - " at 15 to 17.
    return line.size() >= kStampWidth && line[2] == ':' && line[5] == ':' && line[8] == '.' &&
           line.substr(kStampWidth - 3, 3) == " - ";
}

bool GoesOn(std::string_view line)
{
    // A line of 18 or more blanks also goes on with the record, as npos is larger than any width;
    // an empty line ends it.
    return line.size() >= kStampWidth && line.find_first_not_of(' ') >= kStampWidth;
}

} // namespace

OrcaDebugTerminal::OrcaDebugTerminal(const std::filesystem::path& debugLog, const std::filesystem::path& speechLog)
{
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> name{};
    if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0 ||
        ::ptsname_r(controller_, name.data(), name.size()) != 0) {
        why_ = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return;
    }
    // Kept open for the object's whole life: on Linux, reading the controller fails with EIO once
    // no one holds the terminal end, which would end the copier between two writers.
    terminal_ = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (terminal_ < 0 || ::tcgetattr(terminal_, &mode) != 0) {
        why_ = std::string("cannot open ") + name.data() + ": " + std::strerror(errno);
        return;
    }
    // No echo, and a line break stays one character.
    ::cfmakeraw(&mode);
    if (::tcsetattr(terminal_, TCSANOW, &mode) != 0) {
        why_ = std::string("cannot set ") + name.data() + " to raw mode: " + std::strerror(errno);
        return;
    }
    // Set only when every step has worked.
    path_ = name.data();
    // The paths are captured by value because the thread outlives the constructor's reference
    // parameters.
    copier_ = std::thread([this, debugLog, speechLog] { Copy(debugLog, speechLog); });
}

OrcaDebugTerminal::~OrcaDebugTerminal()
{
    // The order matters: the flag lets the copier return, the join waits for that, and only then
    // may the descriptor it polls be closed.
    stopping_ = true;
    if (copier_.joinable())
        copier_.join();
    for (const int fd : {terminal_, controller_})
        if (fd >= 0)
            ::close(fd);
}

void OrcaDebugTerminal::Copy(const std::filesystem::path& debugLog, const std::filesystem::path& speechLog)
{
    std::ofstream debug(debugLog, std::ios::binary);
    std::ofstream speech(speechLog, std::ios::binary);
    std::string unfinished; // a line not yet ended
    bool inSpeech = false;  // the last line was part of an utterance's record
    std::array<char, 65536> buffer{};
    for (;;) {
        pollfd readable{controller_, POLLIN, 0};
        const int ready = ::poll(&readable, 1, kLookEveryMs);
        // Stopping is looked at only after a wait with no output, so what was already written is
        // still copied.
        if (ready == 0 && stopping_)
            return; // nothing more to copy
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0)
            continue;
        const ssize_t count = ::read(controller_, buffer.data(), buffer.size());
        if (count < 0 && errno != EINTR && errno != EAGAIN)
            return;
        if (count <= 0)
            continue;
        debug.write(buffer.data(), count);
        debug.flush();

        // A read can end in mid-line. With "ab\ncd" the loop handles "ab" and leaves "cd" to be
        // completed by the next read.
        unfinished.append(buffer.data(), static_cast<std::size_t>(count));
        std::size_t start = 0;
        for (std::size_t end = unfinished.find('\n'); end != std::string::npos;
             start = end + 1, end = unfinished.find('\n', start)) {
            const std::string_view line(unfinished.data() + start, end - start);
            // A stamped line decides anew whether speech follows, an indented one keeps the
            // current state, and anything else ends the record.
            if (IsStamped(line))
                inSpeech = line.substr(kStampWidth).starts_with(kSpeechRecord);
            else if (!GoesOn(line))
                inSpeech = false;
            // Cutting the stamp's width cannot throw: inSpeech stays true only for lines that
            // passed one of the two length tests.
            if (inSpeech)
                speech << line.substr(kStampWidth) << '\n';
        }
        // Done after the loop, since the line views point into this string.
        unfinished.erase(0, start);
        speech.flush();
    }
}

} // namespace curvillon::a11y
