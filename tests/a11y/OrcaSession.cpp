/*
 * Brings up a window manager and Orca as child processes, plays steps to them and checks what Orca
 * says. SetUp makes the debug terminal, the speech log's path and both processes; a derived
 * fixture must then fill windows_ before a step activates a window. Tour takes each step through
 * Perform, which goes to MakeActive for a window or sends keys, and then rereads the speech log
 * until the step's phrases are there. Each wait also asks whether a process has ended.
 */
#include "OrcaSession.h"

#include "ActiveWindow.h"
#include "FakeInput.h"
#include "Patience.h"
#include "WindowManager.h"

#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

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
        // A process may end between the listing and this read: the name then stays empty and the
        // entry is skipped, as is an entry without a comm file.
        std::getline(std::ifstream(entry.path() / "comm"), name);
        struct stat owner {};
        if (name != "orca" || ::stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != ::geteuid())
            continue;
        std::string command;
        std::getline(std::ifstream(entry.path() / "cmdline"), command);
        // The kernel ends each argument with a NUL byte, which would garble the report. A process
        // that has ended but still has its entry gives an empty command line.
        std::ranges::replace(command, '\0', ' ');
        if (command.empty())
            command = "(ended, not yet waited for)";
        found += "\n  pid " + entry.path().filename().string() + ": " + command;
    }
    return found;
}

} // namespace

Phrase Titled(const char* title)
{
    return {title, {"frame", "window"}};
}

Phrase Button(const char* caption)
{
    return {caption, {"button"}};
}

Phrase Words(const char* words)
{
    return {words, {}};
}

std::vector<Step> WithCrosshairSteps(std::vector<Step> steps)
{
    // Worked from the start at (250, 250): Right adds 1 to x, Shift+Down adds 10 to y, and the two
    // keys that set a point leave the place alone but move the count on, from 1 to 2 and then to
    // 3. Each step builds on the one before, so their order matters.
    steps.insert(
        steps.end(),
        {
            {"Right moves the crosshair", Press{XK_Right}, {Words("x 251, y 250, next point 1 of 4")}},
            {"Shift+Down moves it ten pixels", Press{XK_Down, XK_Shift_L}, {Words("x 251, y 260, next point 1 of 4")}},
            {"Space sets the first point there", Press{XK_space}, {Words("x 251, y 260, next point 2 of 4")}},
            {"Enter sets the second at the same place", Press{XK_Return}, {Words("x 251, y 260, next point 3 of 4")}},
        });
    return steps;
}

std::string Listed(const std::vector<std::string>& utterances, std::size_t from)
{
    // A `from` at or past the end gives the loop no turn: with three utterances and `from` 3, the
    // result is "(nothing)".
    std::string text;
    for (std::size_t i = from; i < utterances.size(); ++i)
        text += "  '" + utterances[i] + "'\n";
    return text.empty() ? "  (nothing)\n" : text;
}

void OrcaSession::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(ScreenReaderSession::SetUp());
    ASSERT_TRUE(x_.Opened()) << "cannot open the display";
    speechLog_ = scratch_.Path() / "speech.log";
    const std::filesystem::path settings = scratch_.Path() / "orca";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "user-settings.conf") << kOrcaSettings;
    // Must be there before Orca starts, as its path is handed over as --debug-file below; an empty
    // path is taken as a failure.
    debugTerminal_ = std::make_unique<OrcaDebugTerminal>(scratch_.Path() / "orca-debug.log", speechLog_);
    ASSERT_NE(debugTerminal_->Path(), "") << debugTerminal_->Why();
    const std::string others = OtherOrcas();
    ASSERT_TRUE(others.empty()) << "Orca (" CURVILLON_ORCA ") will not start while another process of this user is "
                                << "named \"orca\"; end it, or run the test as another user:" << others;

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
}

e2e::ProgramProcess::Options OrcaSession::Private() const
{
    const std::filesystem::path home = scratch_.Path() / "home";
    std::filesystem::create_directories(home);
    e2e::ProgramProcess::Options options;
    // The XDG folders are set one by one because inherited values would win over the defaults
    // under HOME. The memory backend keeps GSettings changes inside each process, away from the
    // user's stored ones.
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

std::string OrcaSession::Trouble()
{
    // Both pointers are followed unchecked, so this may be called only once SetUp has made the two
    // processes. Orca comes first: if both have ended, only its end is reported.
    std::string trouble = Ended(*orca_, "Orca");
    if (trouble.empty())
        trouble = Ended(*windowManager_, "openbox");
    return trouble;
}

void OrcaSession::MakeActive(const std::string& title, std::string& why)
{
    const auto found = windows_.find(title);
    if (found == windows_.end()) {
        why = "no window titled \"" + title + "\" was found";
        return;
    }
    const Window wanted = found->second;
    // This only asks; the window manager acts in its own time, so the active window is polled
    // until it is the wanted one.
    RequestActivation(x_, wanted);
    const e2e::Waited<bool> active = e2e::WaitFor(
        "the window manager to make the window active", e2e::Patience(e2e::kScreenReaderStepFactor),
        [&] { return ActiveWindow(x_) == wanted ? std::optional(true) : std::nullopt; }, [this] { return Trouble(); });
    why = active.why;
}

void OrcaSession::Perform(const Step& step, std::string& why)
{
    if (const auto* activate = std::get_if<Activate>(&step.action)) {
        MakeActive(activate->title, why);
    } else {
        e2e::FakeInput input(x_.Get());
        const Press& press = std::get<Press>(step.action);
        // The modifier goes first: Shift+Down becomes {XK_Shift_L, XK_Down}. Key presses leave
        // `why` as it was, which Tour passes in empty.
        if (press.modifier != NoSymbol)
            input.Chord({press.modifier, press.key});
        else
            input.Chord({press.key});
        input.Sync();
    }
}

void OrcaSession::Tour(const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        // Counted before the action, so that only later words count: a tour may reach the same
        // button twice, and what was said the first time must not pass for the second.
        const std::size_t before = ReadUtterances(speechLog_).size();
        std::string why;
        Perform(step, why);
        ASSERT_EQ(why, "") << step.what;

        std::vector<std::string> heard;
        const auto allSaid = [&]() -> std::optional<bool> {
            heard = ReadUtterances(speechLog_);
            const auto saidSinceStart = [&](const Phrase& phrase) {
                // Utterances from before the step are skipped: with 12 logged then and 15 now, the
                // last three are searched. The min keeps the start within the list should a
                // reading hold fewer than `before`.
                return std::any_of(heard.begin() + static_cast<std::ptrdiff_t>(std::min(before, heard.size())),
                                   heard.end(),
                                   [&phrase](const std::string& utterance) { return Says(utterance, phrase); });
            };
            return std::ranges::all_of(step.said, saidSinceStart) ? std::optional(true) : std::nullopt;
        };
        const e2e::Waited<bool> said = e2e::WaitFor("Orca's words", e2e::Patience(e2e::kScreenReaderStepFactor),
                                                    allSaid, [this] { return Trouble(); });
        // `heard` is the last reading the wait judged, listed whether the step passed or not.
        std::cout << step.what << ":\n" << Listed(heard, before);
        if (!said.value) {
            std::string wanted;
            for (const Phrase& phrase : step.said)
                wanted += "\n  " + Describe(phrase);
            FAIL() << step.what << ": " << said.why << "\nOrca was to say, each in one utterance:" << wanted
                   << "\nit said, since the step began:\n"
                   << Listed(heard, before) << "the program printed:\n"
                   << Printed();
        }
    }
}

} // namespace curvillon::a11y
