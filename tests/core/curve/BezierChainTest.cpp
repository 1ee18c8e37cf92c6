/*
 * Clicks a BezierChain through its states and checks the click index, the control points, the
 * repaint count and the pixels left behind. Click feeds in screen pixels, and WorldOf turns the
 * same pixels into the world points the chain should hold. Several tests then repeat the expected
 * marker and segment calls on a second white surface and demand no differing pixel; the order of
 * those calls matters because later drawing covers earlier drawing. The repaint counts follow one
 * rule: one per click, plus one for the mirrored cross when a click completes a segment.
 */
#include "core/curve/BezierChain.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace curvillon {
namespace {

constexpr Rgb kCurve{0, 150, 0}; // unlike marker and polygon, to tell them apart

// The program's start-up state: white 500 x 500 surface, start-up window,
// no point entered.
class BezierChainTest : public testing::Test {
protected:
    BezierChainTest() : surface_(500, 500)
    {
        FillImage(surface_, kWhite);
        world_.SetStartupWorld(500, 500);
        // Filling the surface repaints it once, so the counters are cleared last; otherwise the
        // repaint counts in the tests would be one too high.
        surface_.ResetCounters();
    }

    void Click(TScreenPoint p) { chain_.BeziereCurve(surface_, world_, kCurve, p.x, p.y); }

    [[nodiscard]] TPoint2D WorldOf(TScreenPoint p) const
    {
        return {world_.ScreenToWorldX(p.x), world_.ScreenToWorldY(p.y)};
    }

    // Tests look up a drawn point's pixel through this round trip rather than at the clicked
    // pixel, so they do not rely on the two conversions undoing each other exactly.
    [[nodiscard]] TScreenPoint ScreenOf(TPoint2D p) const
    {
        return {world_.WorldToScreenX(p.x), world_.WorldToScreenY(p.y)};
    }

    // Reflects inner through about: 220 about 260 gives 2 * 260 - 220 = 300. The arithmetic stays
    // in Extended and is rounded to double once, at the end; the tests compare the result with
    // EXPECT_EQ, so rounding at another point could fail them in the last bit.
    [[nodiscard]] static TPoint2D Mirror(TPoint2D inner, TPoint2D about)
    {
        return {static_cast<double>(2 * Extended{about.x} - Extended{inner.x}),
                static_cast<double>(2 * Extended{about.y} - Extended{inner.y})};
    }

    // A start-up surface on which the tests redraw, operation by operation,
    // what the clicks must have drawn.
    [[nodiscard]] static GuardedSurface WhiteSurface()
    {
        GuardedSurface surface(500, 500);
        FillImage(surface, kWhite);
        return surface;
    }

    GuardedSurface surface_;
    WorldWindow world_;
    BezierChain chain_;
};

// The first four clicks of the examples below; the mirrored fifth point,
// 2 * D - C, lands inside the surface.
constexpr TScreenPoint kA{60, 300}, kB{110, 90}, kC{220, 120}, kD{260, 260};

TEST_F(BezierChainTest, ThreeClicksOnlyMarkTheirPoints)
{
    for (const TScreenPoint p : {kA, kB, kC})
        Click(p);

    // The index names the last filled control point, counted from 0, and is -1 while there is
    // none.
    EXPECT_EQ(chain_.ClickIndex(), 2);
    EXPECT_EQ(surface_.Repaints(), 3);
    GuardedSurface expected = WhiteSurface();
    for (const TScreenPoint p : {kA, kB, kC})
        DrawMarker(expected, world_, WorldOf(p), 5, kMarkerColor);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());
}

TEST_F(BezierChainTest, FourthClickDrawsTheSegmentAndTheMirroredCross)
{
    for (const TScreenPoint p : {kA, kB, kC, kD})
        Click(p);

    const TPoint2D mirrored = Mirror(WorldOf(kC), WorldOf(kD));
    // Completing a segment puts P3 in slot 0 and the mirrored point in slot 1, so the index falls
    // back to 1 and the next click fills slot 2.
    EXPECT_EQ(chain_.ClickIndex(), 1);
    EXPECT_EQ(chain_.ControlPoints()[0], WorldOf(kD));
    EXPECT_EQ(chain_.ControlPoints()[1], mirrored);
    EXPECT_EQ(surface_.Repaints(), 5) << "four clicked crosses and the mirrored one";

    // Crosses go down before the segment, which goes under the fifth cross.
    GuardedSurface expected = WhiteSurface();
    for (const TScreenPoint p : {kA, kB, kC, kD})
        DrawMarker(expected, world_, WorldOf(p), 5, kMarkerColor);
    DrawBezierSegment(expected, world_, {WorldOf(kA), WorldOf(kB), WorldOf(kC), WorldOf(kD)}, kCurve);
    DrawMarker(expected, world_, mirrored, 5, kMarkerColor);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());

    // The cross of the fourth click is centred here too, so finding the curve color also shows
    // that the segment went over it.
    const TScreenPoint end = ScreenOf(WorldOf(kD));
    EXPECT_EQ(surface_.PixelAt(end.x, end.y), kCurve) << "the curve reaches P3";
    EXPECT_EQ(surface_.PixelAt(ScreenOf(mirrored).x, ScreenOf(mirrored).y - 3), kMarkerColor);
    EXPECT_FALSE(PixelsOfColor(surface_, kPolygonColor).empty());
}

TEST_F(BezierChainTest, TwoMoreClicksContinueWithACommonTangent)
{
    constexpr TScreenPoint kE{400, 430};
    constexpr TScreenPoint kF{450, 200};
    for (const TScreenPoint p : {kA, kB, kC, kD, kE})
        Click(p);
    // The fifth click only fills slot 2: one more cross and one more repaint, but no segment yet.
    EXPECT_EQ(chain_.ClickIndex(), 2);
    EXPECT_EQ(surface_.Repaints(), 6);

    Click(kF);
    const TPoint2D firstEnd = WorldOf(kD);
    // Two clicks are enough for the second segment because its P0 and P1 are left over from the
    // first; kE and kF supply P2 and P3.
    const TControlPoints second{firstEnd, Mirror(WorldOf(kC), firstEnd), WorldOf(kE), WorldOf(kF)};
    EXPECT_EQ(chain_.ClickIndex(), 1);
    EXPECT_EQ(chain_.ControlPoints()[0], WorldOf(kF));
    EXPECT_EQ(chain_.ControlPoints()[1], Mirror(WorldOf(kE), WorldOf(kF)));
    EXPECT_EQ(surface_.Repaints(), 8);

    // The old P3 is P0 of the new segment and sits halfway between the inner
    // points on either side of it: the two segments share their tangent.
    EXPECT_DOUBLE_EQ(second[0].x - WorldOf(kC).x, second[1].x - second[0].x);
    EXPECT_DOUBLE_EQ(second[0].y - WorldOf(kC).y, second[1].y - second[0].y);

    GuardedSurface expected = WhiteSurface();
    for (const TScreenPoint p : {kA, kB, kC, kD})
        DrawMarker(expected, world_, WorldOf(p), 5, kMarkerColor);
    DrawBezierSegment(expected, world_, {WorldOf(kA), WorldOf(kB), WorldOf(kC), WorldOf(kD)}, kCurve);
    // second[0] is missing here because the click on kD already marked it. second[1] is the
    // mirrored cross that closed the first segment, so it goes down before the two new clicks.
    for (const TPoint2D mark : {second[1], second[2], second[3]})
        DrawMarker(expected, world_, mark, 5, kMarkerColor);
    DrawBezierSegment(expected, world_, second, kCurve);
    // Taking the point from the chain is no shortcut: it was compared with Mirror's result above.
    DrawMarker(expected, world_, chain_.ControlPoints()[1], 5, kMarkerColor);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());

    // Where the segments join, the pixel belongs to both curves.
    const TScreenPoint joint = ScreenOf(firstEnd);
    EXPECT_EQ(surface_.PixelAt(joint.x, joint.y), kCurve);
}

TEST_F(BezierChainTest, ResetMidSegmentNeedsFourFreshClicks)
{
    for (const TScreenPoint p : {kA, kB, kC})
        Click(p);
    // Without the reset, the first fresh click would be the fourth point and would complete a
    // segment from kA, kB and kC.
    chain_.Reset();
    EXPECT_EQ(chain_.ClickIndex(), -1);

    constexpr TScreenPoint kFresh[] = {{300, 400}, {320, 300}, {420, 310}, {450, 420}};
    for (int i = 0; i < 3; ++i)
        Click(kFresh[i]);
    EXPECT_EQ(chain_.ClickIndex(), 2);
    // The six crosses are already on the surface, so this check works only because markers and
    // polygon differ in color.
    EXPECT_TRUE(PixelsOfColor(surface_, kPolygonColor).empty()) << "no segment before the fourth fresh click";

    Click(kFresh[3]);
    EXPECT_EQ(chain_.ClickIndex(), 1);
    const TControlPoints fresh{WorldOf(kFresh[0]), WorldOf(kFresh[1]), WorldOf(kFresh[2]), WorldOf(kFresh[3])};
    GuardedSurface expected = WhiteSurface();
    // The three old crosses are expected as well: Reset forgets the points but leaves the pixels
    // alone.
    for (const TScreenPoint p : {kA, kB, kC, kFresh[0], kFresh[1], kFresh[2], kFresh[3]})
        DrawMarker(expected, world_, WorldOf(p), 5, kMarkerColor);
    DrawBezierSegment(expected, world_, fresh, kCurve);
    DrawMarker(expected, world_, Mirror(fresh[2], fresh[3]), 5, kMarkerColor);
    EXPECT_TRUE(DifferingPixels(surface_, expected).empty());
}

TEST_F(BezierChainTest, SamePixelFourTimesStaysOnOneCross)
{
    constexpr TScreenPoint kSpot{250, 250};
    for (int i = 0; i < 4; ++i)
        Click(kSpot);

    EXPECT_EQ(chain_.ControlPoints()[1], chain_.ControlPoints()[0]) << "a point mirrored about itself";
    const TScreenPoint centre = ScreenOf(WorldOf(kSpot));
    std::vector<TScreenPoint> cross;
    for (std::int32_t i = -5; i <= 5; ++i) {
        cross.push_back({centre.x + i, centre.y});
        // The horizontal arm has already added the centre; skipping it here keeps the list at 11 +
        // 10 = 21 distinct pixels.
        if (i != 0)
            cross.push_back({centre.x, centre.y + i});
    }
    for (const TScreenPoint p : cross)
        EXPECT_EQ(surface_.PixelAt(p.x, p.y), kMarkerColor) << "the mirrored cross is drawn last";

    // Rounding may put a curve sample next to the spot, but no further.
    for (const TScreenPoint p : PixelsNotOfColor(surface_, kWhite)) {
        if (surface_.PixelAt(p.x, p.y) == kMarkerColor)
            continue;
        // A polygon pixel would fail here: with all four points equal the polygon shrinks to the
        // spot, which the last cross covers.
        EXPECT_EQ(surface_.PixelAt(p.x, p.y), kCurve);
        EXPECT_LE(std::abs(p.x - centre.x), 1);
        EXPECT_LE(std::abs(p.y - centre.y), 1);
    }
    EXPECT_EQ(PixelsOfColor(surface_, kMarkerColor), RowMajor(cross));
}

TEST_F(BezierChainTest, MirroredPointOffTheSurfaceStillRepaints)
{
    // 2 * D - C lies far right of the surface.
    for (const TScreenPoint p :
         {TScreenPoint{100, 250}, TScreenPoint{200, 100}, TScreenPoint{300, 100}, TScreenPoint{490, 250}})
        Click(p);

    EXPECT_EQ(surface_.Repaints(), 5);
    // In pixels the mirrored x is about 2 * 490 - 300 = 680, beyond the last column, 499. The
    // repaint is counted even though none of that cross can show.
    EXPECT_GT(ScreenOf(chain_.ControlPoints()[1]).x, 499);
    EXPECT_TRUE(surface_.GuardIntact());

    // The next segment's first polygon edge would leave the surface: left out.
    Click({400, 400});
    Click({450, 300});
    EXPECT_EQ(chain_.ClickIndex(), 1);
    EXPECT_TRUE(surface_.GuardIntact());
}

TEST_F(BezierChainTest, CornersAndEdgesAreValidClicks)
{
    // Crosses centred here have arms reaching past the surface, and both mirrored points fall
    // outside it: about (-499, 499) after the fourth click and (500, -250) after the sixth. The
    // guard check catches a write beyond the edges.
    const TScreenPoint corners[] = {{0, 0}, {499, 0}, {499, 499}, {0, 499}, {0, 250}, {250, 0}};
    for (const TScreenPoint p : corners)
        Click(p);
    EXPECT_EQ(surface_.Repaints(), 8) << "six crosses, two of them mirrored";
    EXPECT_EQ(chain_.ClickIndex(), 1);
    EXPECT_TRUE(surface_.GuardIntact());
}

} // namespace
} // namespace curvillon
