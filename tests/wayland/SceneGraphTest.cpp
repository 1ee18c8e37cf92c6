// Reading weston's scene graph, on what weston 10 printed for the program
// on Wayland: what the sessions' waits and checks stand on.

#include "SceneGraph.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace curvillon::wayland {

// GoogleTest finds this by argument-dependent lookup, so it must stay in Box's own namespace,
// outside the unnamed one below. Without it a failed comparison would show a Box as raw bytes.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << Describe(box);
}

namespace {

// The second window has a negative x and no opaque line, and the panel and background views around
// the windows must not be taken for windows.
constexpr const char* kProgramOnWayland = R"(Weston scene graph at 427.368565781:

Output 0 (headless):
	position: (0, 0) -> (1024, 768)
	mode: 1024x768@60.000Hz
	scale: 1
	repaint status: no repaint
	Head 0 (headless): connected

Layer 3 (pos 0x80000000):
	View 0 (role (null), PID 17246, surface ID 15, panel for output headless, 0x564a22884f70):
		position: (0, 0) -> (1024, 32)
		[not opaque]
		outputs: 0 (headless) (primary)

Layer 5 (pos 0x50000000):
	View 0 (role xdg_toplevel, PID 17265, surface ID 21, top-level window 'Control Panel' of curvillon, 0x564a2288cbf0):
		position: (345, 525) -> (571, 683)
		[opaque: (348, 555) -> (568, 680)]
		outputs: 0 (headless) (primary)
	View 1 (role xdg_toplevel, PID 17265, surface ID 7, top-level window 'Curvillon' of curvillon, 0x564a2288bae0):
		position: (-439, 132) -> (947, 667)
		outputs: 0 (headless) (primary)

Layer 6 (pos 0x2):
	View 0 (role (null), PID 17246, surface ID 16, background for output headless, 0x564a22885660):
		position: (0, 0) -> (1024, 768)
		[fully opaque]
)";

// Changes the first occurrence only, in a copy. If `from` is not there, find gives npos and
// replace throws std::out_of_range, so a test cannot go on with an unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(SceneGraph, TopLevelWindowsTopmostFirstWithTheirBoxes)
{
    const std::vector<View> views = TopLevelViews(kProgramOnWayland);
    ASSERT_EQ(views.size(), 2U) << Describe(views);
    EXPECT_EQ(views[0].role, "xdg_toplevel");
    EXPECT_EQ(views[0].title, "Control Panel");
    // The extra parentheses keep the preprocessor from splitting the braces at their commas.
    EXPECT_EQ(views[0].box, (Box{345, 525, 571, 683}));
    EXPECT_EQ(views[0].opaque, (Box{348, 555, 568, 680}));
    EXPECT_EQ(views[1].title, "Curvillon");
    // The background's position, (0, 0) -> (1024, 768), comes later in the text; this box also
    // shows that it was not taken over.
    EXPECT_EQ(views[1].box, (Box{-439, 132, 947, 667}));
    EXPECT_FALSE(views[1].opaque);
}

TEST(SceneGraph, DesktopUpOnlyWithPanelAtTheCornerAndBackground)
{
    EXPECT_TRUE(DesktopUp(kProgramOnWayland));
    // The panel moves to the bottom edge, 768 - 32 = 736. The background still starts at (0, 0),
    // which must not count as the panel's place.
    const std::string panelElsewhere =
        Replaced(kProgramOnWayland, "position: (0, 0) -> (1024, 32)", "position: (0, 736) -> (1024, 768)");
    EXPECT_FALSE(DesktopUp(panelElsewhere));
    EXPECT_FALSE(DesktopUp(Replaced(kProgramOnWayland, "background for output", "something for output")));
}

TEST(SceneGraph, PaintedOnlyWhenNoOutputWaitsForARepaint)
{
    EXPECT_TRUE(AllPainted(kProgramOnWayland));
    EXPECT_FALSE(AllPainted(Replaced(kProgramOnWayland, "repaint status: no repaint", "repaint status: scheduled")));
}

TEST(Box, OverlapsOnlyWhereTheyShareAPixel)
{
    // Covers pixels 0 to 9 each way, so a box from (9, 9) shares one pixel with it, while one
    // starting at 10 only touches its edge: 10 < 10 is false.
    const Box box{0, 0, 10, 10};
    EXPECT_TRUE(box.Overlaps({9, 9, 20, 20}));
    EXPECT_FALSE(box.Overlaps({10, 0, 20, 10})); // side by side
    EXPECT_FALSE(box.Overlaps({0, 10, 10, 20})); // one above the other
}

} // namespace
} // namespace curvillon::wayland
