// The end-to-end tests' entry: GoogleTest's flags, then the program under
// test (--program=PATH, --program-runner=COMMAND: ProgramUnderTest.h);
// --scale=RATIO, the display scale the
// scaled tests (ScaledPressesTest.cpp) run the program at;
// --window-frame=wine, for a Windows program under Wine: each of its
// windows holds the frame Wine draws at that scale (WindowFrame.h);
// --withheld-buttons=B,B..., the pointer buttons the system keeps from
// programs (ProgramTest.h); --settings=wine-registry, for a Windows program
// under Wine: its settings are in its Wine prefix's registry (ProgramTest.h).

#include "ProgramTest.h"
#include "ProgramUnderTest.h"
#include "WindowFrame.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// "8,9" as {8, 9}; false unless the text is button numbers joined by commas.
bool ParseButtons(std::string_view text, std::vector<unsigned>& buttons)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        unsigned button = 0;
        const auto [next, error] = std::from_chars(at, end, button);
        if (error != std::errc() || button == 0)
            return false;
        buttons.push_back(button);
        if (next == end)
            return true;
        if (*next != ',')
            return false;
        at = next + 1;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kScaleFlag = "--scale=";
    constexpr std::string_view kWineFrameFlag = "--window-frame=wine";
    constexpr std::string_view kWithheldFlag = "--withheld-buttons=";
    constexpr std::string_view kWineRegistryFlag = "--settings=wine-registry";
    bool wineFrame = false;
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        const std::string_view text = argument;
        if (curvillon::e2e::TakeProgramFlag(text))
            continue;
        if (text.starts_with(kScaleFlag))
            curvillon::e2e::SetDisplayScale(std::string(text.substr(kScaleFlag.size())));
        else if (text == kWineFrameFlag)
            wineFrame = true;
        else if (text == kWineRegistryFlag)
            curvillon::e2e::SetSettingsStore(curvillon::e2e::SettingsStore::WineRegistry);
        else if (text.starts_with(kWithheldFlag)) {
            std::vector<unsigned> buttons;
            if (!ParseButtons(text.substr(kWithheldFlag.size()), buttons)) {
                std::fprintf(stderr, "%s: %s names no buttons: give --withheld-buttons=B,B... in X's numbers\n",
                             argv[0], argument);
                return 2;
            }
            curvillon::e2e::SetWithheldButtons(std::move(buttons));
        }
    }
    if (wineFrame) {
        const std::string& scale = curvillon::e2e::DisplayScale();
        curvillon::e2e::SetWindowFrame(curvillon::e2e::WineFrame(scale.empty() ? 1.0 : std::stod(scale)));
    }
    return RUN_ALL_TESTS();
}
