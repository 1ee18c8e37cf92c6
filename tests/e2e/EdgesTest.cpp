// Every pixel of the surface's four edges is a point; the window's border
// pixel beside it and the screen pixel just outside the window are not.
// Each surface press comes right after the other two, close enough in time
// and place to make a double click across them. The presses alternate
// between opposite edges so that each point's lines cross the surface.

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/CaseName.h"

#include <array>

namespace curvillon::e2e {
namespace {

struct EdgesRow {
    const char* name;
    bool topAndBottom; // else left and right
};

class Edges : public ProgramTest, public testing::WithParamInterface<EdgesRow> {};

// Along one edge, at `i`: the screen pixel outside the window, the border
// pixel, the surface pixel, in that order.
void PressAcross(Gestures& gestures, const Gesture& outside, const Gesture& border, SurfacePoint surface)
{
    gestures.insert(gestures.end(), {outside, Click(1), border, Click(1), OnSurface(surface.x, surface.y), Click(1)});
}

TEST_P(Edges, OnlyTheSurfacesOwnPixelsArePoints)
{
    const std::optional<ScreenRect> window = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(window);
    constexpr int kLast = drawing::kSurfaceSide - 1;
    constexpr int kFar = drawing::kWindowSide - 1; // the border's far side
    Gestures gestures{OnDrawingWindow(0, 0),    Click(1), OnDrawingWindow(kFar, 0),    Click(1),
                      OnDrawingWindow(0, kFar), Click(1), OnDrawingWindow(kFar, kFar), Click(1)};
    Points expected;
    for (int i = 0; i < drawing::kSurfaceSide; ++i) {
        const int along = i + drawing::kSurfaceOffset;
        if (GetParam().topAndBottom) {
            PressAcross(gestures, OnScreen(window->x + along, window->y - 1), OnDrawingWindow(along, 0), {i, 0});
            PressAcross(gestures, OnScreen(window->x + along, window->y + kFar + 1), OnDrawingWindow(along, kFar),
                        {i, kLast});
            expected.insert(expected.end(), {{i, 0}, {i, kLast}});
        } else {
            PressAcross(gestures, OnScreen(window->x - 1, window->y + along), OnDrawingWindow(0, along), {0, i});
            PressAcross(gestures, OnScreen(window->x + kFar + 1, window->y + along), OnDrawingWindow(kFar, along),
                        {kLast, i});
            expected.insert(expected.end(), {{0, i}, {kLast, i}});
        }
    }
    Do(gestures + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(expected, kTail)));
    ASSERT_TRUE(AskToClose({windows_.panel}));
    EXPECT_TRUE(EndsWithExitCode0());
}

constexpr std::array kEdges{EdgesRow{"top_and_bottom", true}, EdgesRow{"left_and_right", false}};

INSTANTIATE_TEST_SUITE_P(Hostile, Edges, testing::ValuesIn(kEdges), CaseName());

} // namespace
} // namespace curvillon::e2e
