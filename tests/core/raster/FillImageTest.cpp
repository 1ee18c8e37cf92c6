#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/RowName.h"
#include "support/SurfacePixels.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace curvillon {
namespace {

const Rgb kColors[] = {{12, 34, 56}, {255, 255, 255}, {0, 0, 200}, {7, 7, 7}};

TEST(FillImage, ColorsEveryPixelFetchingEachRowOnceThenRepaints)
{
    for (const Rgb color : kColors) {
        GuardedSurface surface(7, 5);
        FillImage(surface, color);

        EXPECT_TRUE(PixelsNotOfColor(surface, color).empty());
        EXPECT_EQ(surface.RowFetches(), 5);
        EXPECT_EQ(surface.Repaints(), 1);
        EXPECT_TRUE(surface.GuardIntact());
        EXPECT_EQ(surface.ScanLine(4)[18], color.b) << "blue comes first in a pixel (pixel 6 starts at byte 18)";
    }
}

struct PlacementRow {
    const char* name;
    RowPlacement placement;
};

// Rows back to back are painted as one block; rows with gaps between them,
// or running upward in memory, must not be.
const PlacementRow kPlacements[] = {
    {"RowsBackToBack", RowPlacement::Block()},   {"RowsBackToBackWithNothingAround", RowPlacement::Packed()},
    {"RowsFencedApart", RowPlacement::Fenced()}, {"RowsRunningUpward", RowPlacement::Upward()},
    {"RowsWithAnOddGap", {5, 0, 3, false}},
};

class FillImagePlacements : public testing::TestWithParam<PlacementRow> {};

TEST_P(FillImagePlacements, PaintsEveryPixelAndNothingElse)
{
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{1, 1}, {1, 9}, {7, 5}, {500, 500}, {333, 2}};
    for (const auto& [width, height] : sizes) {
        for (const Rgb color : kColors) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + testing::PrintToString(color));
            GuardedSurface surface(width, height, GetParam().placement);
            FillImage(surface, color);
            EXPECT_TRUE(PixelsNotOfColor(surface, color).empty());
            EXPECT_TRUE(surface.GuardIntact());
            EXPECT_EQ(surface.RowFetches(), height);
            EXPECT_EQ(surface.Repaints(), 1);
        }
    }
}

TEST_P(FillImagePlacements, OnAnEmptySurfaceOnlyRepaints)
{
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        GuardedSurface surface(width, height, GetParam().placement);
        FillImage(surface, kWhite);
        EXPECT_EQ(surface.RowFetches(), 0);
        EXPECT_EQ(surface.Repaints(), 1);
        EXPECT_TRUE(surface.GuardIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(FillImage, FillImagePlacements, testing::ValuesIn(kPlacements), RowName{});

// Rows back to back are painted as one block: a short block in one copy,
// a longer one by runs of 16 pixels with a last run flush with its end, and
// one past 4096 pixels by copying its painted start onward. Every length from
// one pixel to a few runs and lengths around 4096 pixels, each starting at
// every offset within 16 bytes, against every pixel and the bytes around.
TEST(FillImage, PaintsBlocksOfAnyLengthFromAnyOffset)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
    for (std::int32_t width = 1; width <= 40; ++width) {
        sizes.emplace_back(width, 1);
        sizes.emplace_back(width, 3);
    }
    for (const std::int32_t width : {4095, 4096, 4097})
        for (const std::int32_t height : {1, 2, 3})
            sizes.emplace_back(width, height);

    for (const auto& [width, height] : sizes) {
        for (std::size_t offset = 1; offset <= 16; ++offset) {
            for (const Rgb color : kColors) {
                GuardedSurface surface(width, height, {0, 0, offset, false});
                FillImage(surface, color);
                const std::string what = std::to_string(width) + " x " + std::to_string(height) + " from byte " +
                                         std::to_string(offset) + ", " + testing::PrintToString(color);
                ASSERT_TRUE(PixelsNotOfColor(surface, color).empty()) << what;
                ASSERT_TRUE(surface.GuardIntact()) << what;
            }
        }
    }
}

TEST(FillImage, RepaintsEvenWhenNothingChanges)
{
    GuardedSurface surface(3, 3);
    FillImage(surface, kWhite);
    FillImage(surface, kWhite);
    EXPECT_EQ(surface.Repaints(), 2);
}

} // namespace
} // namespace curvillon
