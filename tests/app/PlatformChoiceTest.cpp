#include "app/PlatformChoice.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace curvillon {
namespace {

constexpr const char* kX11 = "xcb;wayland"; // X11, with Wayland to fall back on

struct EnvironmentRow {
    const char* name;
    DisplayEnvironment environment; // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE
    std::string platform;
};

const EnvironmentRow kEnvironments[] = {
    {"WaylandSessionWithXWayland", {"", ":0", "wayland-0", "wayland"}, kX11},
    {"WaylandDisplayAlone", {"", ":0", "wayland-0", ""}, kX11},
    {"WaylandSessionTypeAlone", {"", ":0", "", "wayland"}, kX11},
    // Qt turns to a Wayland display whatever the session type says.
    {"X11SessionWithAWaylandDisplay", {"", ":0", "wayland-1", "x11"}, kX11},
    {"WaylandWithoutX11", {"", "", "wayland-0", "wayland"}, ""},
    {"X11Session", {"", ":0", "", "x11"}, ""},
    {"X11WithoutSessionType", {"", ":0", "", ""}, ""},
    {"NoDisplay", {"", "", "", "tty"}, ""},
    {"UsersPlatformUnderWayland", {"wayland", ":0", "wayland-0", "wayland"}, ""},
    {"UsersOffscreenPlatform", {"offscreen", "", "", ""}, ""},
};

class PlatformChoice : public testing::TestWithParam<EnvironmentRow> {};

TEST_P(PlatformChoice, RunsOnX11BesideWaylandUnlessTheUserChose)
{
    EXPECT_EQ(ChooseQtPlatform(GetParam().environment, OperatingSystem::Unix), GetParam().platform);
}

// Under Wine a Windows program sees the Unix desktop's variables; handing Qt
// a Linux platform there would leave it with none it has.
TEST_P(PlatformChoice, LeavesWindowsToQtWhateverTheVariablesSay)
{
    EXPECT_EQ(ChooseQtPlatform(GetParam().environment, OperatingSystem::Windows), "");
}

INSTANTIATE_TEST_SUITE_P(Environment, PlatformChoice, testing::ValuesIn(kEnvironments), RowName{});

} // namespace
} // namespace curvillon
