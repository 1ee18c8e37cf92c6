// What Orca, a real screen reader, says as a user goes through the web
// page with the keyboard, in Firefox: the same words as on the desktop
// (OrcaTest.cpp), and where a held arrow key took the crosshair told once,
// not every place it passed (OrcaSession.h says where it runs and how its
// words are read). The site is the web preset's (CURVILLON_WEB_SITE_DIR),
// served on a port of its own by the browser suite's server.

#include <gtest/gtest.h>

#include "AccessibleTree.h"
#include "FakeInput.h"
#include "OrcaSession.h"
#include "Patience.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace curvillon::a11y {
namespace {

// Firefox names its window after the page.
constexpr const char* kPageWindowTitle = "Curvillon — Mozilla Firefox";

// Serves the folder (argv[2]) with the browser suite's server (argv[1]),
// on a port of its own, and prints its address.
constexpr const char* kServeSite = "const { serveSite } = await import(process.argv[1]);"
                                   "console.log((await serveSite(process.argv[2])).url);";

// A profile that starts on the page and nowhere else: no first-run pages,
// no default-browser question, no reports, updates or session restore.
constexpr const char* kFirefoxPreferences = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.disabledForTesting", true);
user_pref("extensions.update.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
)";

// From the page loaded: Tab goes through the panel's buttons to the surface,
// as on the desktop, and the swatch, which takes no focus, is read by
// Orca's flat review (keypad 8: the current line) beside its button. On the
// surface the crosshair starts in the middle (250, 250); the crosshair's
// steps follow.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = WithCrosshairSteps({
        {"Tab to the first button", Press{XK_Tab}, {Button(panel::kClearCaption)}},
        {"Tab from Clear", Press{XK_Tab}, {Button(panel::kExitCaption)}},
        {"Tab from Exit", Press{XK_Tab}, {Button(panel::kCurveColorCaption)}},
        {"flat review of the current line (keypad 8)", Press{XK_KP_Up}, {Words(panel::kSwatchName)}},
        {"Tab from Curve Color to the surface",
         Press{XK_Tab},
         {{drawing::kSurfaceName, {"image"}}, Words("x 250, y 250, next point 1 of 4")}},
    });
    return steps;
}

class OrcaPageSpeech : public OrcaSession {
protected:
    void SetUp() override
    {
        const std::filesystem::path site = CURVILLON_WEB_SITE_DIR;
        if (!std::filesystem::exists(site / "index.html"))
            GTEST_SKIP() << "no site at " << site << " (the web preset builds it)";
        if (::access(CURVILLON_FIREFOX, X_OK) != 0)
            GTEST_SKIP() << "no Firefox at '" CURVILLON_FIREFOX "'";
        ASSERT_NO_FATAL_FAILURE(OrcaSession::SetUp());

        e2e::ProgramProcess::Options server = Private();
        server.arguments = {"--input-type=module", "--eval", kServeSite, "--", CURVILLON_SITE_SERVER, site.string()};
        server.log = "server.log";
        server_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_NODE, server, scratch_.Path());
        const e2e::Waited<std::string> url = e2e::WaitFor(
            "the site's server", e2e::Patience(e2e::kScreenReaderStartFactor),
            [this]() -> std::optional<std::string> {
                std::smatch found;
                const std::string printed = server_->Output();
                if (std::regex_search(printed, found, std::regex(R"(http://127\.0\.0\.1:\d+/)")))
                    return found.str();
                return std::nullopt;
            },
            [this] { return Ended(*server_, "the server"); });
        ASSERT_TRUE(url.value) << url.why;

        const std::filesystem::path profile = scratch_.Path() / "firefox-profile";
        std::filesystem::create_directories(profile);
        std::ofstream(profile / "user.js") << kFirefoxPreferences;
        e2e::ProgramProcess::Options firefox = Private();
        firefox.arguments = {"--no-remote", "--new-instance", "--profile", profile.string(), *url.value};
        firefox.environment.emplace_back("MOZ_CRASHREPORTER_DISABLE", "1");
        firefox.log = "firefox.log";
        firefox_ = std::make_unique<e2e::ProgramProcess>(CURVILLON_FIREFOX, firefox, scratch_.Path());

        // Titled after the page once the page is there.
        std::string why;
        const std::optional<Window> window = e2e::WaitForWindowTitled(
            x_, kPageWindowTitle, e2e::Patience(e2e::kScreenReaderStartFactor), [this] { return Trouble().empty(); },
            why);
        ASSERT_TRUE(window) << why << Trouble();
        windows_[kPageWindowTitle] = *window;
        MakeActive(kPageWindowTitle, why);
        ASSERT_EQ(why, "");
        ASSERT_NO_FATAL_FAILURE(AwaitProgram());
    }

    // The program runs once it has given the surface its help text, which a
    // screen reader finds as the surface's description.
    void AwaitProgram()
    {
        const e2e::Waited<bool> running = e2e::WaitFor(
            "the surface's help text on the accessibility bus", e2e::Patience(e2e::kScreenReaderStartFactor),
            [] {
                const std::optional<AccessibleNode> tree = ReadApplication("Firefox");
                if (!tree)
                    return std::optional<bool>();
                const std::vector<const AccessibleNode*> all = tree->Walk();
                const bool described = std::ranges::any_of(all, [](const AccessibleNode* node) {
                    return node->name == drawing::kSurfaceName && !node->description.empty();
                });
                return described ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        ASSERT_TRUE(running.value) << running.why;
    }

    [[nodiscard]] std::string Trouble() override
    {
        std::string trouble = OrcaSession::Trouble();
        if (trouble.empty() && server_)
            trouble = Ended(*server_, "the server");
        if (trouble.empty() && firefox_)
            trouble = Ended(*firefox_, "Firefox");
        return trouble;
    }

    [[nodiscard]] std::string Printed() const override { return firefox_->Output(); }

    std::unique_ptr<e2e::ProgramProcess> server_;
    std::unique_ptr<e2e::ProgramProcess> firefox_;
};

// The y of "x X, y Y, next point N of 4" in an utterance, if it says that
// with that N.
std::optional<int> SaidY(const std::string& utterance, int next)
{
    std::smatch found;
    const std::regex place("x \\d+, y (\\d+), next point " + std::to_string(next) + " of 4");
    if (!std::regex_search(utterance, found, place))
        return std::nullopt;
    return std::stoi(found[1].str());
}

// Then Down held: the first press is told at once, the repeats move the
// crosshair untold, and its release tells where it came to, once: a screen
// reader's speech does not fill with the places it passed. Space, once
// that is told, sets a point there, which says it was the last place.
TEST_F(OrcaPageSpeech, KeyboardTour)
{
    ASSERT_NO_FATAL_FAILURE(Tour(Steps()));

    const std::size_t before = ReadUtterances(speechLog_).size();
    std::vector<std::string> heard;
    // The first place said since the hold with this next point and a y
    // past `past`.
    const auto toldPast = [&](int next, int past) {
        return [&, next, past]() -> std::optional<int> {
            heard = ReadUtterances(speechLog_);
            for (std::size_t i = before; i < heard.size(); ++i) {
                if (const std::optional<int> y = SaidY(heard[i], next); y && *y > past)
                    return y;
            }
            return std::nullopt;
        };
    };
    e2e::FakeInput input(x_.Get());
    input.HoldKey(XK_Down, 10);
    input.Sync();
    const e2e::Waited<int> released =
        e2e::WaitFor("Orca to tell where the held key left the crosshair", e2e::Patience(e2e::kScreenReaderStepFactor),
                     toldPast(3, 262), [this] { return Trouble(); });
    ASSERT_TRUE(released.value) << released.why << " (or the key did not repeat twice)\nOrca said:\n"
                                << Listed(heard, before);
    input.Chord({XK_space});
    input.Sync();
    const e2e::Waited<int> set =
        e2e::WaitFor("Orca to tell the point set there", e2e::Patience(e2e::kScreenReaderStepFactor), toldPast(4, 0),
                     [this] { return Trouble(); });
    ASSERT_TRUE(set.value) << set.why << "\nOrca said:\n" << Listed(heard, before);

    std::vector<int> toldWhileHeld;
    for (std::size_t i = before; i < heard.size(); ++i) {
        if (const std::optional<int> y = SaidY(heard[i], 3))
            toldWhileHeld.push_back(*y);
    }
    // Orca may leave out the first press's place, told a moment before.
    const std::vector<int> pressAndRelease{261, *set.value};
    const std::vector<int> releaseAlone{*set.value};
    EXPECT_TRUE(toldWhileHeld == pressAndRelease || toldWhileHeld == releaseAlone)
        << "the places told while Down was held are to be those of its first press and its release; Orca said:\n"
        << Listed(heard, before);
}

} // namespace
} // namespace curvillon::a11y
