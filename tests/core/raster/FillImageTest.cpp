#include "core/raster/FillImage.h"
#include "core/raster/MemorySurface.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace curvillon {
namespace {

// Rows laid out back to back in one block, as most images keep them, with
// guard bytes only before the first and after the last row.
class BlockSurface final : public RasterSurface {
public:
    BlockSurface(std::int32_t width, std::int32_t height)
        : width_(width), height_(height), bytes_(2 * kGuard + RowBytes() * std::size_t(height), kPattern)
    {}

    [[nodiscard]] std::int32_t Width() const override { return width_; }
    [[nodiscard]] std::int32_t Height() const override { return height_; }
    [[nodiscard]] std::uint8_t* ScanLine(std::int32_t row) override
    {
        return bytes_.data() + kGuard + RowBytes() * std::size_t(row);
    }
    void Repaint() override {}

    [[nodiscard]] bool EveryPixelIs(Rgb color) const
    {
        for (std::size_t i = 0; i < RowBytes() * std::size_t(height_); i += 3) {
            const std::uint8_t* pixel = bytes_.data() + kGuard + i;
            if (pixel[0] != color.b || pixel[1] != color.g || pixel[2] != color.r)
                return false;
        }
        return true;
    }

    [[nodiscard]] bool GuardIntact() const
    {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (bytes_[i] != kPattern || bytes_[bytes_.size() - 1 - i] != kPattern)
                return false;
        return true;
    }

private:
    static constexpr std::size_t kGuard = 64;
    static constexpr std::uint8_t kPattern = 0x5A;
    [[nodiscard]] std::size_t RowBytes() const { return 3 * std::size_t(width_); }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> bytes_;
};

const Rgb kColors[] = {{12, 34, 56}, {255, 255, 255}, {0, 0, 200}, {7, 7, 7}};

TEST(FillImage, ColorsEveryPixelFetchingEachRowOnceThenRepaints)
{
    for (const Rgb color : kColors) {
        MemorySurface surface(7, 5);
        FillImage(surface, color);

        EXPECT_TRUE(PixelsNotOfColor(surface, color).empty());
        EXPECT_EQ(surface.RowFetches(), 5);
        EXPECT_EQ(surface.Repaints(), 1);
        EXPECT_TRUE(surface.GuardIntact());
        EXPECT_EQ(surface.ScanLine(4)[18], color.b) << "blue comes first in a pixel (pixel 6 starts at byte 18)";
    }
}

TEST(FillImage, PaintsRowsThatFollowEachOtherAsOneBlock)
{
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{1, 1}, {1, 9}, {7, 5}, {500, 500}, {333, 2}};
    for (const auto& [width, height] : sizes) {
        for (const Rgb color : kColors) {
            BlockSurface surface(width, height);
            FillImage(surface, color);
            EXPECT_TRUE(surface.EveryPixelIs(color)) << width << " x " << height;
            EXPECT_TRUE(surface.GuardIntact()) << width << " x " << height;
        }
    }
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
