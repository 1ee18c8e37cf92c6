/*
 * Draws markers, world lines and polylines on a 100-pixel surface and checks which pixels take the
 * ink and when the surface repaints. The fixture maps world points one to one onto pixels, so
 * expectations can be written in pixels, and lines are compared with what DrawLine paints on a
 * second surface. The last tests follow the repaints: lines only add to a pending area, which the
 * next marker or fill hands on.
 */
#include "core/world/WorldPlot.h"
#include "core/raster/DrawLine.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/RowName.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace curvillon {
namespace {

constexpr Rgb kInk{0, 0, 200};
constexpr std::int32_t kSide = 100;

// A window of one world unit per pixel, so that the world point
// (x, kSide - y) lands on pixel (x, y).
class WorldPlot : public testing::Test {
protected:
    WorldPlot() : surface_(kSide, kSide)
    {
        FillImage(surface_, kWhite);
        // The fill above counts as a repaint of the whole surface; without this reset the tests
        // would not start from zero repaints and an empty last area.
        surface_.ResetCounters();
        world_.SetWorld(kSide, kSide, 0, kSide, 0, kSide);
    }

    // World y grows upwards and rows grow downwards, hence the flip: AtPixel(40, 60) is the world
    // point (40, 40), which maps back to row 100 - 40 = 60. Whole numbers at scale 1 leave
    // truncation nothing to cut off.
    static TPoint2D AtPixel(std::int32_t x, std::int32_t y) { return {double(x), double(kSide - y)}; }

    GuardedSurface surface_;
    WorldWindow world_;
};

TEST_F(WorldPlot, MarkerIsAnElevenPixelCross)
{
    DrawMarker(surface_, world_, AtPixel(40, 60), 5, kInk);

    std::vector<TScreenPoint> cross;
    for (std::int32_t i = -5; i <= 5; ++i) {
        cross.push_back({40 + i, 60});
        // The centre is on both arms but is listed once, which makes 11 + 10 = 21 points.
        if (i != 0)
            cross.push_back({40, 60 + i});
    }
    EXPECT_EQ(PixelsOfColor(surface_, kInk), RowMajor(cross));
    EXPECT_EQ(surface_.Repaints(), 1);
}

// When drawn is false, no pixel at all is expected, not a clipped cross: at column 4 the left arm
// would reach column -1, and at column 95 the right arm column 100.
struct MarkerCentre {
    const char* name;
    std::int32_t x, y;
    bool drawn;
};

// Size 5 on a 100-pixel surface: centres in 5 .. 94 get a cross.
const MarkerCentre kMarkerCentres[] = {
    {"TopLeftCornerOfTheRange", 5, 5, true},
    {"BottomRightOfTheRange", 94, 94, true},
    {"ColumnFour", 4, 50, false},
    {"ColumnNinetyFive", 95, 50, false},
    {"RowFour", 50, 4, false},
    {"RowNinetyFive", 50, 95, false},
    {"Corner", 0, 0, false},
    {"LastPixel", 99, 99, false},
    {"OutsideLeft", -20, 50, false},
    {"OutsideBelow", 50, 300, false},
};

class MarkerEdges : public WorldPlot, public testing::WithParamInterface<MarkerCentre> {};

TEST_P(MarkerEdges, CrossOnlyAwayFromTheEdgeButAlwaysARepaint)
{
    const MarkerCentre& centre = GetParam();
    DrawMarker(surface_, world_, AtPixel(centre.x, centre.y), 5, kInk);

    EXPECT_EQ(PixelsOfColor(surface_, kInk).size(), centre.drawn ? 21u : 0u);
    EXPECT_EQ(surface_.Repaints(), 1);
    EXPECT_TRUE(surface_.GuardIntact());
}

INSTANTIATE_TEST_SUITE_P(DrawMarker, MarkerEdges, testing::ValuesIn(kMarkerCentres), RowName{});

TEST_F(WorldPlot, WorldLineJoinsTheTwoPixels)
{
    DrawWorldLine(surface_, world_, AtPixel(10, 20), AtPixel(30, 25), kInk);

    GuardedSurface expected(kSide, kSide);
    FillImage(expected, kWhite);
    // Using DrawLine for the expected picture ties this test to the mapping of the two ends, not
    // to the pixels a line is made of.
    DrawLine(expected, {10, 20}, {30, 25}, kInk);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());
}

TEST_F(WorldPlot, PolylineSkipsPiecesWithAnEndOutsideAndResumesInside)
{
    TSampleBuffer points{};
    // Six points make five pieces. The first and the last have both ends on the surface and are
    // drawn; the three between touch (150, 20) or (-40, 60) and are skipped whole, even the one
    // from (150, 20) to (-40, 60) that crosses the surface.
    const TPoint2D path[] = {AtPixel(10, 10),  AtPixel(30, 15), AtPixel(150, 20),
                             AtPixel(-40, 60), AtPixel(50, 80), AtPixel(70, 70)};
    std::copy(std::begin(path), std::end(path), points.begin());
    DrawPolyline(surface_, world_, points, 6, kInk);

    GuardedSurface expected(kSide, kSide);
    FillImage(expected, kWhite);
    DrawLine(expected, {10, 10}, {30, 15}, kInk);
    DrawLine(expected, {50, 80}, {70, 70}, kInk);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());
    EXPECT_TRUE(surface_.GuardIntact());
}

TEST_F(WorldPlot, PolylineOfFewerThanTwoPointsDrawsNothing)
{
    TSampleBuffer points{};
    // Each slot gets a point on the surface, so that pieces drawn by mistake could show. Left at
    // zero, the points would map to row 100, off the surface, and such pieces would be skipped
    // unnoticed.
    points.fill(AtPixel(50, 50));
    DrawPolyline(surface_, world_, points, 0, kInk);
    DrawPolyline(surface_, world_, points, 1, kInk);
    EXPECT_TRUE(PixelsOfColor(surface_, kInk).empty());
}

TEST_F(WorldPlot, PolylineCountBeyondTheBufferIsCutToIt)
{
    TSampleBuffer points{};
    for (std::size_t k = 0; k < points.size(); ++k)
        points[k] = AtPixel(static_cast<std::int32_t>(k % 90), static_cast<std::int32_t>(k / 90));
    DrawPolyline(surface_, world_, points, 65535, kInk);
    // Point 500 lies at column 50, row 5. Ink there shows that the oversized count still draws
    // that far into the buffer instead of being refused.
    EXPECT_EQ(surface_.PixelAt(500 % 90, 500 / 90), kInk);
    EXPECT_TRUE(surface_.GuardIntact());
}

// Only the fill and the marker show the surface again; lines, world lines
// and polylines wait for the next of those.
TEST_F(WorldPlot, OnlyFillAndMarkerRepaint)
{
    TSampleBuffer points{};
    points[0] = AtPixel(20, 20);
    points[1] = AtPixel(60, 40);
    struct Operation {
        const char* name;
        long repaints;
        std::function<void()> run;
    };
    const Operation operations[] = {
        {"DrawLine", 0,
         [&] {
             DrawLine(surface_, {1, 1}, {50, 70}, kInk);
         }},
        {"DrawWorldLine", 0, [&] { DrawWorldLine(surface_, world_, AtPixel(1, 1), AtPixel(9, 3), kInk); }},
        {"DrawPolyline", 0, [&] { DrawPolyline(surface_, world_, points, 2, kInk); }},
        {"DrawMarker", 1, [&] { DrawMarker(surface_, world_, AtPixel(50, 50), 5, kInk); }},
        {"DrawMarkerAtEdge", 1, [&] { DrawMarker(surface_, world_, AtPixel(0, 0), 5, kInk); }},
        {"FillImage", 1, [&] { FillImage(surface_, kWhite); }},
    };
    for (const Operation& operation : operations) {
        // Each operation is counted alone, so the table gives repaints per call, not a running
        // total.
        surface_.ResetCounters();
        operation.run();
        EXPECT_EQ(surface_.Repaints(), operation.repaints) << operation.name;
    }
}

// A repaint hands on the area of everything drawn since the last one: lines
// that were drawn, the marker's own cross, the whole surface for a fill, and
// nothing at all when nothing was drawn (a marker too near the edge).
TEST_F(WorldPlot, RepaintHandsOnWhatWasDrawnSinceTheLastOne)
{
    TSampleBuffer points{};
    points[0] = AtPixel(20, 20);
    points[1] = AtPixel(60, 40);
    points[2] = AtPixel(70, 10);
    struct Step {
        const char* name;
        std::function<void()> run;
        long repaints;       // so far
        TPixelRect lastArea; // handed on by the last repaint so far
    };
    // The order matters, as each step builds on the area left pending. The first marker hands on
    // its own 45 to 55 joined with the line's columns 10 to 30 and rows 70 to 80: {10, 45, 56,
    // 81}, right and bottom being one past the last pixel. The line from (-1, 5) adds nothing, or
    // the top would be 5 at most. Later the world line and the polyline together give {5, 10, 71,
    // 94}.
    const Step steps[] = {
        {"a line, ends given right to left",
         [&] {
             DrawLine(surface_, {30, 70}, {10, 80}, kInk);
         },
         0,
         {}},
        {"a line with an end off the surface",
         [&] {
             DrawLine(surface_, {-1, 5}, {20, 20}, kInk);
         },
         0,
         {}},
        {"a marker after them", [&] { DrawMarker(surface_, world_, AtPixel(50, 50), 5, kInk); }, 1, {10, 45, 56, 81}},
        {"a marker too near the edge", [&] { DrawMarker(surface_, world_, AtPixel(2, 50), 5, kInk); }, 2, {}},
        {"a world line", [&] { DrawWorldLine(surface_, world_, AtPixel(5, 90), AtPixel(9, 93), kInk); }, 2, {}},
        {"a polyline", [&] { DrawPolyline(surface_, world_, points, 3, kInk); }, 2, {}},
        {"a marker too near the edge after them",
         [&] { DrawMarker(surface_, world_, AtPixel(0, 0), 5, kInk); },
         3,
         {5, 10, 71, 94}},
        {"a fill", [&] { FillImage(surface_, kWhite); }, 4, {0, 0, kSide, kSide}},
    };
    // No counter is reset between steps, so a step that does not repaint must leave both the count
    // and the last area as they were.
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(surface_.Repaints(), step.repaints) << step.name;
        EXPECT_EQ(surface_.LastRepaintArea(), step.lastArea) << step.name;
    }
}

} // namespace
} // namespace curvillon
