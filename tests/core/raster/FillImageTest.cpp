#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/SurfaceInspection.h"

#include <gtest/gtest.h>

namespace curvillon {
namespace {

TEST(FillImage, ColorsEveryPixelFetchingEachRowOnceThenRepaints)
{
    constexpr Rgb kColor{12, 34, 56};
    MemorySurface surface(7, 5);
    FillImage(surface, kColor);

    EXPECT_TRUE(PixelsNotOfColor(surface, kColor).empty());
    EXPECT_EQ(surface.RowFetches(), 5);
    EXPECT_EQ(surface.Repaints(), 1);
    EXPECT_TRUE(surface.GuardIntact());
    EXPECT_EQ(surface.ScanLine(4)[18], 56) << "blue comes first in a pixel (pixel 6 starts at byte 18)";
}

TEST(FillImage, RepaintsEvenWhenNothingChanges)
{
    MemorySurface surface(3, 3);
    FillImage(surface, kWhite);
    FillImage(surface, kWhite);
    EXPECT_EQ(surface.Repaints(), 2);
}

TEST(FillImage, OnAnEmptySurfaceOnlyRepaints)
{
    MemorySurface surface(0, 0);
    FillImage(surface, kWhite);
    EXPECT_EQ(surface.RowFetches(), 0);
    EXPECT_EQ(surface.Repaints(), 1);
    EXPECT_TRUE(surface.GuardIntact());
}

} // namespace
} // namespace curvillon
