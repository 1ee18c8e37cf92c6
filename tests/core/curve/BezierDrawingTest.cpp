#include "core/curve/BezierDrawing.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/SplitMix64.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace curvillon {
namespace {

constexpr Rgb kGreen{0, 150, 0};

// The clicks of two segments; the first four lie well inside any surface here.
const std::vector<TScreenPoint> kClicks{{60, 100}, {110, 30}, {220, 40}, {160, 120}, {40, 150}, {90, 20}};

// What the drawing's parts draw on their own: a white surface, the start-up
// window for its size, a fresh chain given these clicks in one color.
GuardedSurface ChainDrawing(std::int32_t width, std::int32_t height, Rgb color, const std::vector<TScreenPoint>& clicks)
{
    GuardedSurface surface(width, height);
    FillImage(surface, kWhite);
    WorldWindow world;
    world.SetStartupWorld(width, height);
    BezierChain chain;
    for (const TScreenPoint p : clicks)
        chain.BeziereCurve(surface, world, color, p.x, p.y);
    return surface;
}

TEST(BezierDrawing, StartsWhiteWithTheStartupWindowForTheSurfaceSize)
{
    GuardedSurface surface(300, 200);
    BezierDrawing drawing(surface);
    drawing.Start();

    EXPECT_TRUE(PixelsNotOfColor(surface, kBackgroundColor).empty());
    EXPECT_EQ(surface.Repaints(), 1);
    EXPECT_EQ(drawing.ClickIndex(), -1);
    EXPECT_EQ(drawing.CurveColor(), kStartupCurveColor);
    WorldWindow startup;
    startup.SetStartupWorld(300, 200);
    EXPECT_EQ(drawing.World().ScaleX(), startup.ScaleX());
    EXPECT_EQ(drawing.World().ScaleY(), startup.ScaleY());
    EXPECT_EQ(drawing.World().OffsetY(), startup.OffsetY());
}

TEST(BezierDrawing, PressesDrawWhatTheChainDrawsInTheCurveColorOfTheMoment)
{
    GuardedSurface surface(300, 200);
    BezierDrawing drawing(surface);
    drawing.Start();
    for (const TScreenPoint p : kClicks)
        drawing.Press(p.x, p.y);
    EXPECT_EQ(drawing.ClickIndex(), 1);
    EXPECT_TRUE(DifferingPixels(surface, ChainDrawing(300, 200, kStartupCurveColor, kClicks)).empty());

    drawing.Start();
    drawing.SetCurveColor(kGreen);
    for (const TScreenPoint p : kClicks)
        drawing.Press(p.x, p.y);
    EXPECT_TRUE(DifferingPixels(surface, ChainDrawing(300, 200, kGreen, kClicks)).empty());
    EXPECT_TRUE(surface.GuardIntact());
}

TEST(BezierDrawing, ClearWhitensAndStartsANewChainKeepingTheColor)
{
    GuardedSurface surface(300, 200);
    BezierDrawing drawing(surface);
    drawing.Start();
    drawing.SetCurveColor(kGreen);
    for (const TScreenPoint p : {kClicks[4], kClicks[5]})
        drawing.Press(p.x, p.y);

    drawing.Clear();
    EXPECT_TRUE(PixelsNotOfColor(surface, kBackgroundColor).empty());
    EXPECT_EQ(drawing.ClickIndex(), -1);
    EXPECT_EQ(drawing.CurveColor(), kGreen);

    // The next four presses make a first segment, not the end of the old one.
    const std::vector<TScreenPoint> after(kClicks.begin(), kClicks.begin() + 4);
    for (const TScreenPoint p : after)
        drawing.Press(p.x, p.y);
    EXPECT_TRUE(DifferingPixels(surface, ChainDrawing(300, 200, kGreen, after)).empty());
}

TEST(BezierDrawing, StartingAgainForgetsTheCurveColor)
{
    GuardedSurface surface(300, 200);
    BezierDrawing drawing(surface);
    drawing.Start();
    drawing.SetCurveColor(kGreen);
    drawing.Press(10, 10);
    drawing.Start();
    EXPECT_EQ(drawing.CurveColor(), kStartupCurveColor);
    EXPECT_EQ(drawing.ClickIndex(), -1);
    EXPECT_TRUE(PixelsNotOfColor(surface, kBackgroundColor).empty());
}

// Whatever a press or Clear changes lies inside the area its repaints hand
// on, so that whoever shows the surface may show only that area again. Over
// a seeded session of presses anywhere (edges and beyond-the-edge mirrored
// points included), color changes and clears.
TEST(BezierDrawing, RepaintsHandOnEveryPixelThatChanged)
{
    GuardedSurface surface(200, 160);
    BezierDrawing drawing(surface);
    drawing.Start();
    SplitMix64 random(20261217);
    for (int action = 0; action < 400; ++action) {
        std::vector<Rgb> before;
        for (std::int32_t y = 0; y < surface.Height(); ++y)
            for (std::int32_t x = 0; x < surface.Width(); ++x)
                before.push_back(surface.PixelAt(x, y));
        surface.ResetCounters();
        const std::int32_t roll = random.NextBelow(40);
        if (roll == 0)
            drawing.Clear();
        else if (roll == 1)
            drawing.SetCurveColor({random.Byte(), random.Byte(), random.Byte()});
        else
            drawing.Press(random.NextBelow(surface.Width()), random.NextBelow(surface.Height()));

        const TPixelRect shown = surface.RepaintedArea();
        std::size_t k = 0;
        for (std::int32_t y = 0; y < surface.Height(); ++y)
            for (std::int32_t x = 0; x < surface.Width(); ++x, ++k)
                if (surface.PixelAt(x, y) != before[k]) {
                    const bool inside = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
                    ASSERT_TRUE(inside) << "action " << action << ": pixel (" << x << ", " << y
                                        << ") changed outside the area handed on";
                }
    }
}

} // namespace
} // namespace curvillon
