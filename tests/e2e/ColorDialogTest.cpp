// The modal color dialog under fire: while it is up, presses on the part of
// the surface it leaves uncovered and requests to close either window have
// no effect, and the keyboard focus stays on it. A cancel (by Escape or by
// closing the dialog) changes nothing; a color typed into its HTML field and
// confirmed shows in the swatch and draws the next curve. The rounds are
// support/HostileRows.h's, which the widget suite plays too.
//
// And the dialog's custom colors, which last for the run only: a session
// adds some and sees them kept from one opening to the next, but reads none
// that another program left in the settings all Qt programs share, and
// leaves nothing of Qt's or of the program's in the settings: the XDG config
// folder of a Linux program, the registry of a Windows one.

#include "ProgramTest.h"
#include "ScreenWaits.h"
#include "WindowFrame.h"
#include "WindowSearch.h"

#include "support/RowName.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace curvillon::e2e {
namespace {

using namespace steps;

class ColorDialogUnderFire : public ProgramTest, public testing::WithParamInterface<hostile::ColorRound> {};

TEST_P(ColorDialogUnderFire, OnlyTheDialogTakesInput)
{
    const hostile::ColorRound& round = GetParam();
    const Points spots = ScatteredPixels(4, round.seed);
    ReferenceDrawing expected;

    Window dialog = None;
    Rgb before = kStartupCurveColor;
    if (round.htmlBefore != nullptr) {
        ASSERT_TRUE(OpenColorDialog(dialog));
        TypeColorAndConfirm(round.htmlBefore);
        ASSERT_TRUE(BecomesUnviewable(x_, dialog));
        before = round.colorBefore;
        ASSERT_TRUE(SwatchShows(before));
        expected.SetCurveColor(before);
    }

    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    if (round.cancel == hostile::Cancel::ByEscape) {
        input_.Chord({XK_Escape});
        input_.Sync();
    } else {
        ASSERT_TRUE(AskToClose({dialog}));
    }
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    Do(ClicksAt(FirstOf(spots, 2)));
    expected.Press(spots[0].x, spots[0].y);
    expected.Press(spots[1].x, spots[1].y);
    ASSERT_TRUE(SurfaceShows(expected));
    // The program has seen the presses after the cancel, so any change the
    // cancel made would show by now.
    ASSERT_TRUE(SwatchShows(before));

    ASSERT_TRUE(OpenColorDialogUnderFire(dialog));
    TypeColorAndConfirm(round.html);
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows(round.color));
    Do(ClicksAt(Points{spots[2], spots[3]}));
    expected.SetCurveColor(round.color);
    expected.Press(spots[2].x, spots[2].y);
    expected.Press(spots[3].x, spots[3].y);
    EXPECT_TRUE(SurfaceShows(expected));
    EXPECT_TRUE(NothingHeld());
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, ColorDialogUnderFire, testing::ValuesIn(hostile::kColorRounds), RowName());

// A custom color another program left, in Qt's shared settings, in the
// second well (the first one added in the run takes the first); in none of
// the dialog's other colors: not a basic one, and of a value (90) the
// picker's field, all at 200, never shows.
constexpr Rgb kLeftByAnotherProgram{0x5a, 0x1e, 0x3c};
constexpr std::uint32_t kLeftByAnotherProgramRgb = 0xff5a1e3cu; // as Qt keeps it
// Added to the custom colors, then another color picked and confirmed: the
// well shows it apart from the dialog's current color. Of yet another hue
// and value, so that nothing else in the dialog shows it either.
constexpr Rgb kAdded{0x12, 0x34, 0x56};
constexpr Rgb kConfirmed{0x10, 0xa0, 0x50};
// Added in the second opening, which is cancelled.
constexpr Rgb kAddedThenCancelled{0xc0, 0x80, 0x20};
// A well of the dialog is a rectangle of its color some 20 pixels wide and
// 15 high at this scale; the current color's preview, the one other place
// that color fills, is over 100 high.
constexpr int kWellSideAtMost = 50;
constexpr int kWellPixelsAtLeast = 100;

using FileContents = std::map<std::string, std::string>;
// The keys of a Wine prefix's registry whose path names Qt or the program,
// as "FILE [PATH]", each with its values' lines.
using RegistryKeys = std::map<std::string, std::set<std::string>>;

std::string Lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder, by its path there, with its contents.
FileContents FilesUnder(const std::filesystem::path& folder)
{
    FileContents files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadWhole(entry.path());
    }
    return files;
}

// The keys of Qt's and of the program's in one of Wine's registry files:
// "[PATH] TIME" opens a key, its values follow, a line each; "#" lines are
// Wine's notes.
void AddOursAndQts(const std::string& fileName, const std::string& text, RegistryKeys& keys)
{
    std::istringstream lines(text);
    std::string line;
    RegistryKeys::iterator key = keys.end();
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            const std::string path = line.substr(0, line.find(']') + 1);
            const std::string lowered = Lowered(path);
            const bool ours =
                lowered.find("qtproject") != std::string::npos || lowered.find("curvillon") != std::string::npos;
            std::string name = fileName;
            name.append(" ").append(path);
            key = ours ? keys.try_emplace(name).first : keys.end();
        } else if (key != keys.end() && !line.empty() && !line.starts_with('#')) {
            key->second.insert(line);
        }
    }
}

// Whether the capture shows a well of the color: a solid rectangle of it no
// larger than a well and no smaller.
bool ShowsWellOf(const Capture& capture, Rgb color)
{
    constexpr std::array<std::pair<int, int>, 4> kNeighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::vector<bool> seen(capture.pixels.size(), false);
    const auto index = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) + static_cast<std::size_t>(x);
    };
    for (int y0 = 0; y0 < capture.height; ++y0) {
        for (int x0 = 0; x0 < capture.width; ++x0) {
            if (seen[index(x0, y0)] || capture.At(x0, y0) != color)
                continue;
            // The patch of the color this pixel is in, and its bounds.
            std::vector<std::pair<int, int>> patch{{x0, y0}};
            seen[index(x0, y0)] = true;
            int left = x0;
            int right = x0;
            int top = y0;
            int bottom = y0;
            for (std::size_t next = 0; next < patch.size(); ++next) {
                const auto [x, y] = patch[next];
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                for (const auto& [dx, dy] : kNeighbours) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < capture.width && ny < capture.height && !seen[index(nx, ny)] &&
                        capture.At(nx, ny) == color) {
                        seen[index(nx, ny)] = true;
                        patch.emplace_back(nx, ny);
                    }
                }
            }
            const int width = right - left + 1;
            const int height = bottom - top + 1;
            if (static_cast<int>(patch.size()) == width * height && width <= kWellSideAtMost &&
                height <= kWellSideAtMost && width * height >= kWellPixelsAtLeast)
                return true;
        }
    }
    return false;
}

std::string Html(Rgb color)
{
    constexpr const char* kDigits = "0123456789abcdef";
    std::string html = "#";
    for (const std::uint8_t channel : {color.r, color.g, color.b}) {
        html += kDigits[channel / 16];
        html += kDigits[channel % 16];
    }
    return html;
}

// Each row a run of its own: with nothing in the shared settings, and with a
// custom color another program left there.
struct SettingsBefore {
    const char* name;
    bool anotherProgramsColor;
};

constexpr SettingsBefore kSettingsBefore[] = {
    {"nothing there", false},
    {"a custom color another program left", true},
};

class CustomColors : public ProgramTest, public testing::WithParamInterface<SettingsBefore> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(settings_.Path().empty()) << "no scratch folder";
        const bool planted = GetParam().anotherProgramsColor;
        if (TheSettingsStore() == SettingsStore::XdgConfig) {
            std::filesystem::create_directories(Config());
            if (planted) {
                std::ofstream(Config() / "QtProject.conf")
                    << "[Qt]\ncustomColors\\1=" << kLeftByAnotherProgramRgb << "\n";
            }
            configBefore_ = FilesUnder(Config());
        } else {
            std::filesystem::create_directories(KeptRegistry());
            if (planted) {
                std::ofstream(Planted()) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\QtProject\\OrganizationDefaults\\Qt\\"
                                            "customColors]\r\n\"1\"=dword:"
                                         << std::hex << kLeftByAnotherProgramRgb << "\r\n";
            }
        }
        ProgramTest::SetUp();
    }

    [[nodiscard]] Environment ProgramEnvironment() const override
    {
        if (TheSettingsStore() == SettingsStore::XdgConfig)
            return {{"XDG_CONFIG_HOME", Config().string()}};
        Environment environment{{"CURVILLON_WINE_REGISTRY_KEEP", KeptRegistry().string()}};
        if (GetParam().anotherProgramsColor)
            environment.emplace_back("CURVILLON_WINE_REGISTRY_IMPORT", Planted().string());
        return environment;
    }

    // The dialog shows a well of the color, and, in the same look, the
    // color another program left nowhere.
    [[nodiscard]] testing::AssertionResult WellShows(Window dialog, Rgb color) const
    {
        const WindowFrame frame = TheWindowFrame();
        std::string why;
        long leftShown = 0;
        const Waited<bool> shown = WaitFor(
            "the color dialog to show a well of " + Html(color), Patience(),
            [&]() -> std::optional<bool> {
                const std::optional<ScreenRect> place = GeometryOf(x_, dialog);
                if (!place) {
                    why = "the dialog cannot be read";
                    return std::nullopt;
                }
                const std::optional<Capture> capture =
                    x_.Read(dialog, 0, 0, place->width - 2 * frame.side, place->height - frame.top - frame.side, why);
                if (!capture)
                    return std::nullopt;
                if (!ShowsWellOf(*capture, color)) {
                    why = std::to_string(std::ranges::count(capture->pixels, color)) + " pixels of it, no well";
                    return std::nullopt;
                }
                leftShown = std::ranges::count(capture->pixels, kLeftByAnotherProgram);
                return true;
            },
            [] { return std::string(); });
        if (!shown.value)
            return testing::AssertionFailure() << shown.why << " (" << why << ")";
        if (leftShown > 0)
            return testing::AssertionFailure()
                   << leftShown << " pixels of the dialog show " << Html(kLeftByAnotherProgram)
                   << ", the custom color another program left in the settings";
        return testing::AssertionSuccess();
    }

    // Qt's and the program's keys in the registry the program left (all of
    // Wine's registry files), or nothing if wine-run kept none.
    [[nodiscard]] std::optional<RegistryKeys> RegistryLeft() const
    {
        RegistryKeys keys;
        for (const char* file : {"system.reg", "user.reg", "userdef.reg"}) {
            const std::filesystem::path path = KeptRegistry() / file;
            if (!std::filesystem::is_regular_file(path))
                return std::nullopt;
            AddOursAndQts(file, ReadWhole(path), keys);
        }
        return keys;
    }

    void AddToCustomColors()
    {
        input_.Chord({XK_Alt_L, XK_a});
        input_.Sync();
    }

    [[nodiscard]] std::filesystem::path Config() const { return settings_.Path() / "config"; }
    [[nodiscard]] std::filesystem::path KeptRegistry() const { return settings_.Path() / "registry"; }
    [[nodiscard]] std::filesystem::path Planted() const { return settings_.Path() / "left.reg"; }

    ScratchFolder settings_;
    FileContents configBefore_;
};

TEST_P(CustomColors, LastForTheRunOnly)
{
    // Added, then another color confirmed. The dialog's shortcut clicks
    // Add to Custom Colors a moment later, as a click takes: the well is
    // waited for before the next key.
    Window dialog = None;
    ASSERT_TRUE(OpenColorDialog(dialog));
    TypeColor(Html(kAdded));
    AddToCustomColors();
    ASSERT_TRUE(WellShows(dialog, kAdded));
    TypeColorAndConfirm(Html(kConfirmed));
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows(kConfirmed));

    // Kept for the next opening; another added there, and the choice
    // cancelled.
    ASSERT_TRUE(OpenColorDialog(dialog));
    ASSERT_TRUE(WellShows(dialog, kAdded));
    TypeColor(Html(kAddedThenCancelled));
    AddToCustomColors();
    ASSERT_TRUE(WellShows(dialog, kAddedThenCancelled));
    input_.Chord({XK_Escape});
    input_.Sync();
    ASSERT_TRUE(BecomesUnviewable(x_, dialog));
    ASSERT_TRUE(SwatchShows(kConfirmed));

    Do({OnPanel(panel::kExit), Click()});
    ASSERT_TRUE(EndsWithExitCode0());

    if (TheSettingsStore() == SettingsStore::XdgConfig) {
        EXPECT_EQ(FilesUnder(Config()), configBefore_);
        return;
    }
    const std::optional<RegistryKeys> left = RegistryLeft();
    ASSERT_TRUE(left) << "the program's runner kept no registry in " << KeptRegistry()
                      << " (scripts/lib/wine-run, CURVILLON_WINE_REGISTRY_KEEP)";
    RegistryKeys expected;
    if (GetParam().anotherProgramsColor) {
        std::ostringstream value;
        value << "\"1\"=dword:" << std::hex << kLeftByAnotherProgramRgb;
        expected["user.reg [Software\\\\QtProject\\\\OrganizationDefaults\\\\Qt\\\\customColors]"] = {value.str()};
    }
    EXPECT_EQ(*left, expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, CustomColors, testing::ValuesIn(kSettingsBefore), RowName());

} // namespace
} // namespace curvillon::e2e
