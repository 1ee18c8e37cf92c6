/*
 * Runs ChooseShowOrder on a table of Qt platform names, one test case a row, and compares the
 * answer with the row's order. A new platform needs only a new row.
 */
#include "app/ShowOrder.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string_view>

namespace curvillon {
namespace {

struct PlatformRow {
    const char* name;
    std::string_view platform; // QGuiApplication::platformName()
    ShowOrder order;
};

// The hyphen decides: "wayland-egl" counts as Wayland while "waylandish" does not, so matching on
// the bare prefix would fail that row.
const PlatformRow kPlatforms[] = {
    {"X11", "xcb", ShowOrder::PanelFirst},
    {"Offscreen", "offscreen", ShowOrder::PanelFirst},
    {"Minimal", "minimal", ShowOrder::PanelFirst},
    {"Wayland", "wayland", ShowOrder::DrawingFirst},
    {"WaylandEgl", "wayland-egl", ShowOrder::DrawingFirst},
    {"WaylandBrcm", "wayland-brcm", ShowOrder::DrawingFirst},
    // Only Qt's Wayland plugins, not any name that happens to begin alike.
    {"WaylandLookalike", "waylandish", ShowOrder::PanelFirst},
    {"Empty", "", ShowOrder::PanelFirst},
};

class ShowOrderChoice : public testing::TestWithParam<PlatformRow> {};

TEST_P(ShowOrderChoice, PanelComesLastWhereTheCompositorPlacesWindows)
{
    EXPECT_EQ(ChooseShowOrder(GetParam().platform), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Platform, ShowOrderChoice, testing::ValuesIn(kPlatforms), RowName{});

} // namespace
} // namespace curvillon
