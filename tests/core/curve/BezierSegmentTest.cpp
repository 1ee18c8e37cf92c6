/*
 * Checks a single Bezier segment from the formula up to the pixels. Table rows compare BezierPoint
 * with exact results, the sampling tests replay the stepping of the parameter in Real6 and compare
 * sample by sample, and the drawing tests look at the curve and its control polygon on a small
 * surface. The sampling checks build on BezierPoint, so a fault in the formula is best sought in
 * the table rows first.
 */
#include "core/curve/BezierSegment.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/RowName.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace curvillon {
namespace {

Real6 ParameterOf(double t)
{
    return Real6::Round(t);
}

struct PointRow {
    const char* name;
    TControlPoints points;
    double t;
    TPoint2D expected; // exact: the inputs keep every product representable
};

// The weights are u^3, 3tu^2, 3t^2u and t^3 with u = 1 - t. In the last row t = 0.5 gives both
// inner points the weight 3/8, and 16 * 3/8 = 6. The first two rows use coordinates such as 0.1,
// which have no exact binary form, to show that an end point comes back unchanged.
const PointRow kPoints[] = {
    {"StartIsP0Exactly", {{{0.1, -7.3}, {55.5, 3.25}, {1e-3, 9.9}, {141.7, 0.3}}}, 0.0, {0.1, -7.3}},
    {"EndIsP3Exactly", {{{0.1, -7.3}, {55.5, 3.25}, {1e-3, 9.9}, {141.7, 0.3}}}, 1.0, {141.7, 0.3}},
    {"EvenlySpacedPointsGiveALine", {{{0, 8}, {3, 6}, {6, 4}, {9, 2}}}, 0.5, {4.5, 5}},
    {"EvenlySpacedPointsQuarter", {{{0, 8}, {3, 6}, {6, 4}, {9, 2}}}, 0.25, {2.25, 6.5}},
    {"OnlyP3WeighsTCubed", {{{0, 0}, {0, 0}, {0, 0}, {64, 1}}}, 0.25, {1, 1.0 / 64}},
    {"OnlyP0WeighsUCubed", {{{64, 1}, {0, 0}, {0, 0}, {0, 0}}}, 0.75, {1, 1.0 / 64}},
    {"InnerPointsWeighThreeTU", {{{0, 0}, {16, 0}, {0, 16}, {0, 0}}}, 0.5, {6, 6}},
};

class BezierPoints : public testing::TestWithParam<PointRow> {};

TEST_P(BezierPoints, EvaluateTheBernsteinForm)
{
    const PointRow& row = GetParam();
    EXPECT_EQ(BezierPoint(row.points, ParameterOf(row.t)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(BezierPoint, BezierPoints, testing::ValuesIn(kPoints), RowName{});

TEST(BezierSampling, ParameterPassesOneAtTheHundredthStep)
{
    Real6 t;
    for (int step = 1; step <= 100; ++step) {
        // Each sum is rounded to Real6 before the next step, so the error builds up; computing
        // step * kSamplingStep instead would give other values.
        t = Real6::Round(t.Value() + kSamplingStep.Value());
        if (step == 99) {
            EXPECT_TRUE(t.Value() < 1);
        }
    }
    // 1 + 9 * 2^-39: t is never exactly 1.
    EXPECT_EQ(t, Real6({0x81, 0x09, 0x00, 0x00, 0x00, 0x00}));
}

TEST(BezierSampling, HundredAccumulatedSamplesThenTheEndPoint)
{
    const TControlPoints points{{{12.5, 280}, {40, 20}, {120, 250}, {140.25, -3}}};
    TSampleBuffer samples{};
    // Stops the test on a wrong count, since the checks below read samples up to index 100.
    ASSERT_EQ(SampleBezierSegment(points, samples), 101);

    Real6 t;
    for (std::size_t k = 0; k < 100; ++k) {
        EXPECT_EQ(samples[k], BezierPoint(points, t)) << "sample " << k;
        // Stepping after the comparison puts sample 0 at t = 0 and sample 99 at the value after 99
        // steps, still below 1. P3 therefore has to come as a sample of its own.
        t = Real6::Round(t.Value() + kSamplingStep.Value());
    }
    EXPECT_EQ(samples[0], points[0]);
    EXPECT_EQ(samples[100], points[3]) << "the sampled curve must reach P3";
}

// One world unit per pixel: world (x, 100 - y) is pixel (x, y).
class BezierSegmentDrawing : public testing::Test {
protected:
    BezierSegmentDrawing() : surface_(100, 100)
    {
        FillImage(surface_, kWhite);
        surface_.ResetCounters();
        world_.SetWorld(100, 100, 0, 100, 0, 100);
    }

    // World y grows upward and pixel rows downward, so pixel (10, 80) is world (10, 20).
    static TPoint2D AtPixel(double x, double y) { return {x, 100 - y}; }

    static constexpr Rgb kCurve{0, 160, 0};
    GuardedSurface surface_;
    WorldWindow world_;
};

TEST_F(BezierSegmentDrawing, CurveFromEndToEndOverItsRedPolygonWithoutRepaint)
{
    const TControlPoints points{AtPixel(10, 80), AtPixel(30, 10), AtPixel(70, 10), AtPixel(90, 80)};
    DrawBezierSegment(surface_, world_, points, kCurve);

    EXPECT_EQ(surface_.Repaints(), 0);
    EXPECT_EQ(surface_.PixelAt(10, 80), kCurve) << "the curve starts at P0, over the polygon";
    EXPECT_EQ(surface_.PixelAt(90, 80), kCurve) << "the curve ends at P3, over the polygon";
    // The curve stays clear of this edge: at t = 0.5 its row is (80 + 3 * 10 + 3 * 10 + 80) / 8 =
    // 27.5.
    EXPECT_EQ(surface_.PixelAt(50, 10), kPolygonColor) << "the middle of the polygon's top edge";
    EXPECT_EQ(surface_.PixelAt(20, 45), kPolygonColor) << "the middle of the first edge";

    // The curve stays inside its control points' hull; here, their box.
    const std::vector<TScreenPoint> curve = PixelsOfColor(surface_, kCurve);
    // Columns 10 to 90 are 81 columns, so a curve without gaps has more than 80 pixels.
    EXPECT_GT(curve.size(), 80u);
    for (const TScreenPoint p : curve)
        EXPECT_TRUE(p.x >= 10 && p.x <= 90 && p.y >= 10 && p.y <= 80) << p.x << ", " << p.y;
}

TEST_F(BezierSegmentDrawing, PolygonEdgesTouchingAnOutsidePointAreLeftOut)
{
    // P1 lies on row 160, below the surface, yet the curve stays on it: P1 weighs at most 4/9, at
    // t = 1/3, which gives row 50 + 110 * 4/9, about 98.9.
    const TControlPoints points{AtPixel(10, 50), AtPixel(50, 160), AtPixel(60, 50), AtPixel(90, 50)};
    DrawBezierSegment(surface_, world_, points, kCurve);

    const std::vector<TScreenPoint> red = PixelsOfColor(surface_, kPolygonColor);
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(red.empty());
    for (const TScreenPoint p : red)
        EXPECT_TRUE(p.y == 50 && p.x >= 60 && p.x <= 90) << "only P2-P3 is drawn, not " << p.x << ", " << p.y;
    EXPECT_EQ(surface_.PixelAt(10, 50), kCurve);
    EXPECT_EQ(surface_.PixelAt(90, 50), kCurve);
    EXPECT_TRUE(surface_.GuardIntact());
}

} // namespace
} // namespace curvillon
