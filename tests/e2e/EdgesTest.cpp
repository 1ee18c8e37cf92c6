// Every pixel of the surface's four edges is a point; the window's border
// pixel beside it and the screen pixel just outside the window are not
// (support/HostileRows.h's edges, which the widget suite plays too).

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/CaseName.h"

namespace curvillon::e2e {
namespace {

class Edges : public ProgramTest, public testing::WithParamInterface<hostile::EdgesRow> {};

TEST_P(Edges, OnlyTheSurfacesOwnPixelsArePoints)
{
    const std::optional<ScreenRect> window = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(window);
    Steps steps;
    for (const ClientPoint corner : hostile::kBorderCorners)
        steps.insert(steps.end(), {OnDrawingWindow(corner.x, corner.y), Click(1)});
    Points expected;
    for (int i = 0; i < drawing::kSurfaceSide; ++i) {
        for (const hostile::EdgeCrossing& crossing : hostile::CrossingsAt(GetParam(), i)) {
            steps.insert(steps.end(), {OnScreen(window->x + crossing.outside.x, window->y + crossing.outside.y),
                                       Click(1), OnDrawingWindow(crossing.border.x, crossing.border.y), Click(1),
                                       OnSurface(crossing.surface), Click(1)});
            expected.push_back(crossing.surface);
        }
    }
    Do(steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(expected, kTail)));
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, Edges, testing::ValuesIn(hostile::kEdges), CaseName());

} // namespace
} // namespace curvillon::e2e
