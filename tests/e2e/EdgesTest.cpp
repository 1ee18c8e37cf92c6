// Every pixel of the surface's four edges is a point; the window's border
// pixel beside it and the screen pixel just outside the window are not
// (support/HostileRows.h's edges, which the widget suite plays too).

#include "ProgramTest.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include "support/RowName.h"

namespace curvillon::e2e {
namespace {

using namespace steps;

class Edges : public ProgramTest, public testing::WithParamInterface<hostile::EdgesRow> {};

TEST_P(Edges, OnlyTheSurfacesOwnPixelsArePoints)
{
    const std::optional<ScreenRect> window = GeometryOf(x_, windows_.drawing);
    ASSERT_TRUE(window);
    const hostile::StepsRow edges = hostile::EdgeCrossingClicks(GetParam(), {window->x, window->y});
    Do(hostile::BorderCornerClicks() + edges.steps + ClicksAt(kTail));
    EXPECT_TRUE(SurfaceShows(Joined(edges.points, kTail)));
    EXPECT_TRUE(ClosingThePanelEndsWithExitCode0());
}

INSTANTIATE_TEST_SUITE_P(Hostile, Edges, testing::ValuesIn(hostile::kEdges), RowName());

} // namespace
} // namespace curvillon::e2e
