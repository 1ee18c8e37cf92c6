#pragma once

// Orca, a real screen reader, in the test's own world: an X display
// (scripts/lib/with-xvfb) with a window manager (openbox), a D-Bus session
// (dbus-run-session) with its accessibility bus, and a home folder of its
// own, so that Orca reads none of the user's settings. Orca logs what it says
// in its debug output, which goes to a terminal of the test's
// (OrcaDebugTerminal); a tour's steps each act, then read the utterances
// until Orca has said what it must, or the step's time is up.
//
// Orca will not start while another process of the same user is named
// "orca" (a user's own Orca, or this test run elsewhere at the same time):
// the test then fails at once and names that process.

#include "OrcaDebugTerminal.h"
#include "OrcaSpeech.h"
#include "ScreenReaderSession.h"
#include "XScreen.h"

#include <X11/X.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace curvillon::a11y {

// The window manager makes the window of that title active, as a taskbar
// click would.
struct Activate {
    std::string title;
};

// A key pressed and released, with a modifier key held if one is given.
struct Press {
    KeySym key;
    KeySym modifier = NoSymbol;
};

struct Step {
    std::string what;
    std::variant<Activate, Press> action;
    // Said, each in some utterance, in any order, once the action is done.
    std::vector<Phrase> said;
};

// `steps`, which end on the surface with the focus, the crosshair in the
// middle (250, 250) and no point set, then the crosshair's steps: Orca
// tells where it is after each move, and which point of the segment comes
// next once one is set.
[[nodiscard]] std::vector<Step> WithCrosshairSteps(std::vector<Step> steps);

// Orca's words for the roles, loosely.
[[nodiscard]] Phrase Titled(const char* title);
[[nodiscard]] Phrase Button(const char* caption);
// The program's words alone, in any utterance.
[[nodiscard]] Phrase Words(const char* words);

// The utterances from `from` on, as a failure lists them, one a line.
[[nodiscard]] std::string Listed(const std::vector<std::string>& utterances, std::size_t from);

class OrcaSession : public ScreenReaderSession {
protected:
    // Starts the window manager and Orca, and waits for Orca's first words.
    void SetUp() override;

    // A home, settings and caches of the test's own, and no way to the
    // user's session: its session manager or accessibility bus.
    [[nodiscard]] e2e::ProgramProcess::Options Private() const;

    // Why a wait can end at once: a process has ended; empty while all run.
    [[nodiscard]] virtual std::string Trouble();
    // What the program under test printed, for a failure's report.
    [[nodiscard]] virtual std::string Printed() const = 0;

    // Has the window manager make the window of that title (found by the
    // test and put in `windows_`) active; why it could not, if it could not.
    void MakeActive(const std::string& title, std::string& why);

    // Each step's action, then what Orca says: a step that does not hear all
    // it must ends the tour, as every later one starts where it left off.
    void Tour(const std::vector<Step>& steps);

    e2e::XConnection x_;
    std::filesystem::path speechLog_;
    // Outlives Orca, so as to copy its last words.
    std::unique_ptr<OrcaDebugTerminal> debugTerminal_;
    std::unique_ptr<e2e::ProgramProcess> windowManager_;
    std::unique_ptr<e2e::ProgramProcess> orca_;
    // The windows the steps make active, by title.
    std::map<std::string, Window, std::less<>> windows_;

private:
    void Perform(const Step& step, std::string& why);
};

} // namespace curvillon::a11y
