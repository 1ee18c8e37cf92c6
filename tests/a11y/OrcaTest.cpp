// What Orca, a real screen reader, says as a user goes through the program
// with the keyboard. Everything runs in the test's own world: an X display
// (scripts/lib/with-xvfb) with a window manager (openbox), a D-Bus session
// (dbus-run-session) with its accessibility bus, and a home folder of its
// own, so that Orca reads none of the user's settings. Orca logs what it says
// in its debug output, which goes to a terminal of the test's
// (OrcaDebugTerminal); each step reads the utterances until Orca has said
// what it must, or the step's time is up.
//
// Orca will not start while another process of the same user is named
// "orca" (a user's own Orca, or this test run elsewhere at the same time):
// the test then fails at once and names that process.

#include <gtest/gtest.h>

#include "AccessibleTree.h"
#include "ActiveWindow.h"
#include "FakeInput.h"
#include "OrcaDebugTerminal.h"
#include "OrcaSpeech.h"
#include "Patience.h"
#include "ProgramProcess.h"
#include "ScreenReaderSession.h"
#include "WindowManager.h"
#include "WindowSearch.h"
#include "XScreen.h"
#include "support/ProgramLayout.h"

#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace curvillon::a11y {
namespace {

// Orca's settings (its user-settings.conf): no speech server, as there is no
// sound device to speak on (speech stays on, so that every utterance is
// still logged), no braille display, no sounds, and no key echo: the log
// holds what Orca says of the program.
constexpr const char* kOrcaSettings = R"({
    "general": {
        "speechServerFactory": null,
        "enableBraille": false,
        "enableSound": false,
        "enableKeyEcho": false
    },
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {}
}
)";

// The processes of this user's that Orca's launcher takes for another Orca
// (pgrep -u UID -x orca), beside which it will not start; "" if none.
std::string OtherOrcas()
{
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name;
        std::getline(std::ifstream(entry.path() / "comm"), name);
        struct stat owner {};
        if (name != "orca" || ::stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != ::geteuid())
            continue;
        std::string command;
        std::getline(std::ifstream(entry.path() / "cmdline"), command);
        std::ranges::replace(command, '\0', ' ');
        if (command.empty())
            command = "(ended, not yet waited for)";
        found += "\n  pid " + entry.path().filename().string() + ": " + command;
    }
    return found;
}

enum class ProgramWindow {
    Panel,
    Drawing,
};

// The window manager makes a window active, as a taskbar click would.
struct Activate {
    ProgramWindow window;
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

// Orca's words for the roles, loosely.
Phrase Titled(const char* title)
{
    return {title, {"frame", "window"}};
}

Phrase Button(const char* caption)
{
    return {caption, {"button"}};
}

// The program's words alone, in any utterance.
Phrase Words(const char* words)
{
    return {words, {}};
}

// In order, from the drawing window active: each window as it becomes
// active, and every control as the keyboard reaches it. The swatch takes no
// focus; Orca's flat review (keypad 8: the current line) reads it beside the
// button it belongs to. Orca takes a window made active right after a key it
// kept for itself (as keypad 8) for a side effect of that key and says
// nothing, so a key the program gets (Tab) comes between. On the drawing
// surface, which has the focus when its window is active, the keyboard's
// crosshair starts in the middle (250, 250); Orca tells where it is after
// each move, and which point of the segment comes next once one is set.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps{
        {"the control panel becomes active",
         Activate{ProgramWindow::Panel},
         {Titled(kPanelTitle), Button(panel::kClearCaption)}},
        {"Tab from Clear", Press{XK_Tab}, {Button(panel::kExitCaption)}},
        {"Tab from Exit", Press{XK_Tab}, {Button(panel::kCurveColorCaption)}},
        {"flat review of the current line (keypad 8)", Press{XK_KP_Up}, {Words(panel::kSwatchName)}},
        {"Tab from Curve Color, round to the first button", Press{XK_Tab}, {Button(panel::kClearCaption)}},
        {"the drawing window becomes active",
         Activate{ProgramWindow::Drawing},
         {Titled(kDrawingTitle), {drawing::kSurfaceName, {"canvas"}}, Words("x 250, y 250, next point 1 of 4")}},
        {"Right moves the crosshair", Press{XK_Right}, {Words("x 251, y 250, next point 1 of 4")}},
        {"Shift+Down moves it ten pixels", Press{XK_Down, XK_Shift_L}, {Words("x 251, y 260, next point 1 of 4")}},
        {"Space sets the first point there", Press{XK_space}, {Words("x 251, y 260, next point 2 of 4")}},
        {"Enter sets the second at the same place", Press{XK_Return}, {Words("x 251, y 260, next point 3 of 4")}},
    };
    return steps;
}

// The utterances as a failure lists them, one a line.
std::string Listed(const std::vector<std::string>& utterances, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < utterances.size(); ++i)
        text += "  '" + utterances[i] + "'\n";
    return text.empty() ? "  (nothing)\n" : text;
}

class OrcaSpeech : public ScreenReaderSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenReaderSession::SetUp());
        ASSERT_TRUE(x_.Opened()) << "cannot open the display";
        speechLog_ = scratch_.Path() / "speech.log";
        const std::filesystem::path settings = scratch_.Path() / "orca";
        std::filesystem::create_directories(settings);
        std::ofstream(settings / "user-settings.conf") << kOrcaSettings;
        debugTerminal_ = std::make_unique<OrcaDebugTerminal>(scratch_.Path() / "orca-debug.log", speechLog_);
        ASSERT_NE(debugTerminal_->Path(), "") << debugTerminal_->Why();
        const std::string others = OtherOrcas();
        ASSERT_TRUE(others.empty()) << "Orca (" CURVILLON_ORCA ") will not start while another process of this user is "
                                    << "named \"orca\"; end it, or run the test as another user:" << others;

        std::string why;
        // The window manager and Orca start side by side.
        e2e::ProgramProcess::Options manager = Private();
        manager.arguments = {"--sm-disable", "--config-file", CURVILLON_OPENBOX_CONFIG};
        manager.log = "openbox.log";
        windowManager_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_OPENBOX, manager, scratch_.Path());
        e2e::ProgramProcess::Options orca = Private();
        orca.arguments = {"--user-prefs", settings.string(), "--debug-file", debugTerminal_->Path()};
        orca.log = "orca.log";
        orca_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_ORCA, orca, scratch_.Path());

        const e2e::Waited<bool> managing = e2e::WaitFor(
            "the window manager (openbox)", e2e::Patience(e2e::kScreenReaderStartFactor),
            [this] { return e2e::WindowManagerRunning(x_) ? std::optional(true) : std::nullopt; },
            [this] { return Ended(*windowManager_, "openbox"); });
        ASSERT_TRUE(managing.value) << managing.why;
        // Its greeting, whatever it is, says Orca listens.
        const e2e::Waited<bool> greeted = e2e::WaitFor(
            "Orca's first words", e2e::Patience(e2e::kScreenReaderStartFactor),
            [this] { return ReadUtterances(speechLog_).empty() ? std::nullopt : std::optional(true); },
            [this] { return Ended(*orca_, "Orca"); });
        ASSERT_TRUE(greeted.value) << greeted.why;

        ASSERT_NO_FATAL_FAILURE(StartProgram(Private()));
        for (const auto& [window, title] : {std::pair(&panel_, kPanelTitle), std::pair(&drawing_, kDrawingTitle)}) {
            const std::optional<Window> found = e2e::WaitForWindowTitled(
                x_, title, e2e::Patience(e2e::kScreenReaderStartFactor), [this] { return Trouble().empty(); }, why);
            ASSERT_TRUE(found) << why << Trouble();
            *window = *found;
        }
        ASSERT_NO_FATAL_FAILURE(Settle());
    }

    // A home, settings and caches of the test's own, and no way to the
    // user's session: its session manager or accessibility bus.
    [[nodiscard]] e2e::ProgramProcess::Options Private() const
    {
        const std::filesystem::path home = scratch_.Path() / "home";
        std::filesystem::create_directories(home);
        e2e::ProgramProcess::Options options;
        options.environment = {
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / ".config").string()},
            {"XDG_DATA_HOME", (home / ".local/share").string()},
            {"XDG_CACHE_HOME", (home / ".cache").string()},
            {"XDG_STATE_HOME", (home / ".local/state").string()},
            {"GSETTINGS_BACKEND", "memory"},
        };
        options.unset = {"SESSION_MANAGER", "AT_SPI_BUS_ADDRESS"};
        return options;
    }

    // Why a wait can end at once: one of the processes has ended.
    [[nodiscard]] std::string Trouble()
    {
        std::string trouble = Ended(*orca_, "Orca");
        if (trouble.empty() && program_)
            trouble = Ended(*program_, "the program");
        if (trouble.empty())
            trouble = Ended(*windowManager_, "openbox");
        return trouble;
    }

    [[nodiscard]] Window WindowOf(ProgramWindow window) const
    {
        return window == ProgramWindow::Panel ? panel_ : drawing_;
    }

    void MakeActive(ProgramWindow window, std::string& why)
    {
        const Window wanted = WindowOf(window);
        RequestActivation(x_, wanted);
        const e2e::Waited<bool> active = e2e::WaitFor(
            "the window manager to make the window active", e2e::Patience(e2e::kScreenReaderStepFactor),
            [&] { return ActiveWindow(x_) == wanted ? std::optional(true) : std::nullopt; },
            [this] { return Trouble(); });
        why = active.why;
    }

    // From the program's start to a known state: the drawing window active,
    // and Orca's last word about a window about it. The program is first
    // waited for on the accessibility bus, then both windows are made active
    // in turn, so that Orca hears of both whatever it heard while the
    // program started.
    void Settle()
    {
        const std::string name = ProgramName();
        const e2e::Waited<bool> onBus = e2e::WaitFor(
            "both windows of \"" + name + "\" on the accessibility bus", e2e::Patience(e2e::kScreenReaderStartFactor),
            [&] {
                const std::optional<AccessibleNode> tree = ReadApplication(name);
                const auto has = [&](const char* title) {
                    return std::ranges::any_of(tree->children,
                                               [title](const AccessibleNode& child) { return child.name == title; });
                };
                return tree && has(kPanelTitle) && has(kDrawingTitle) ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        ASSERT_TRUE(onBus.value) << onBus.why;

        std::string why;
        MakeActive(ProgramWindow::Panel, why);
        ASSERT_EQ(why, "");
        MakeActive(ProgramWindow::Drawing, why);
        ASSERT_EQ(why, "");
        const auto lastWindowSaid = [this]() -> std::optional<bool> {
            const std::vector<std::string> utterances = ReadUtterances(speechLog_);
            for (auto said = utterances.rbegin(); said != utterances.rend(); ++said) {
                if (Says(*said, Titled(kDrawingTitle)))
                    return true;
                if (Says(*said, Titled(kPanelTitle)))
                    return std::nullopt;
            }
            return std::nullopt;
        };
        const e2e::Waited<bool> settled =
            e2e::WaitFor("Orca to name the drawing window last", e2e::Patience(e2e::kScreenReaderStartFactor),
                         lastWindowSaid, [this] { return Trouble(); });
        ASSERT_TRUE(settled.value) << settled.why << "\nOrca said:\n" << Listed(ReadUtterances(speechLog_), 0);
    }

    // Does the step's action; why it could not, if it could not.
    void Perform(const Step& step, std::string& why)
    {
        if (const auto* activate = std::get_if<Activate>(&step.action)) {
            MakeActive(activate->window, why);
        } else {
            e2e::FakeInput input(x_.Get());
            const Press& press = std::get<Press>(step.action);
            if (press.modifier != NoSymbol)
                input.Chord({press.modifier, press.key});
            else
                input.Chord({press.key});
            input.Sync();
        }
    }

    e2e::XConnection x_;
    std::filesystem::path speechLog_;
    // Outlives Orca, so as to copy its last words.
    std::unique_ptr<OrcaDebugTerminal> debugTerminal_;
    std::unique_ptr<e2e::ProgramProcess> windowManager_;
    std::unique_ptr<e2e::ProgramProcess> orca_;
    Window panel_ = None;
    Window drawing_ = None;
};

// Each step's action, then what Orca says: a step that does not hear all it
// must ends the test, as every later one starts where it left off.
TEST_F(OrcaSpeech, KeyboardTour)
{
    for (const Step& step : Steps()) {
        const std::size_t before = ReadUtterances(speechLog_).size();
        std::string why;
        Perform(step, why);
        ASSERT_EQ(why, "") << step.what;

        std::vector<std::string> heard;
        const auto allSaid = [&]() -> std::optional<bool> {
            heard = ReadUtterances(speechLog_);
            const auto saidSinceStart = [&](const Phrase& phrase) {
                return std::any_of(heard.begin() + static_cast<std::ptrdiff_t>(std::min(before, heard.size())),
                                   heard.end(),
                                   [&phrase](const std::string& utterance) { return Says(utterance, phrase); });
            };
            return std::ranges::all_of(step.said, saidSinceStart) ? std::optional(true) : std::nullopt;
        };
        const e2e::Waited<bool> said = e2e::WaitFor("Orca's words", e2e::Patience(e2e::kScreenReaderStepFactor),
                                                    allSaid, [this] { return Trouble(); });
        std::cout << step.what << ":\n" << Listed(heard, before);
        if (!said.value) {
            std::string wanted;
            for (const Phrase& phrase : step.said)
                wanted += "\n  " + Describe(phrase);
            FAIL() << step.what << ": " << said.why << "\nOrca was to say, each in one utterance:" << wanted
                   << "\nit said, since the step began:\n"
                   << Listed(heard, before) << "the program printed:\n"
                   << program_->Output();
        }
    }
}

} // namespace
} // namespace curvillon::a11y
