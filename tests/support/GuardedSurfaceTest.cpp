/*
 * Checks GuardedSurface from outside, through its block of memory and its pixel and row access.
 * The tests that depend on layout run once for each entry of a table of placements; the others use
 * one fixed placement, mostly the default fenced one. Together they pin down which bytes count as
 * guard, how far apart rows lie, the byte order of a pixel, what the counters count, which
 * arguments are refused and what survives a move.
 */
#include "support/GuardedSurface.h"
#include "support/RowName.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace curvillon {
namespace {

struct PlacementRow {
    const char* name;
    RowPlacement placement;
};

// The last two rows reach layouts the named ones miss: a gap of 5 bytes, too short for the guard
// check's eight-byte step, with no guard before the first row or after the last; and an upward
// surface fenced by whole guard rows alone.
const PlacementRow kPlacements[] = {
    {"Fenced", RowPlacement::Fenced()}, {"Block", RowPlacement::Block()},     {"Upward", RowPlacement::Upward()},
    {"Packed", RowPlacement::Packed()}, {"OddGapNoMargin", {5, 0, 0, false}}, {"GuardRowsOnly", {0, 2, 0, true}},
};

class GuardedSurfaces : public testing::TestWithParam<PlacementRow> {};

// The guard is exactly the bytes that are no pixel's: any one of them
// changed is seen, and no pixel byte changed is taken for a broken guard.
TEST_P(GuardedSurfaces, GuardIsEveryByteOutsideThePixels)
{
    // Fenced, this gives rows of 9 bytes lying 41 apart, 57 guard bytes at either end, and a block
    // of 246 bytes, 36 of them pixels.
    GuardedSurface surface(3, 4, GetParam().placement);
    std::set<const std::uint8_t*> pixelBytes;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
        for (std::int32_t b = 0; b < 3 * surface.Width(); ++b)
            pixelBytes.insert(surface.RowBytes(y) + b);

    ASSERT_TRUE(surface.GuardIntact());
    std::size_t pixelBytesSeen = 0;
    for (std::uint8_t& byte : surface.Block()) {
        const bool isPixel = pixelBytes.contains(&byte);
        pixelBytesSeen += isPixel ? 1 : 0;
        const std::uint8_t kept = byte;
        // The complement differs from any value, so the byte is sure to change: a guard byte goes
        // from 0xA5 to 0x5A.
        byte = static_cast<std::uint8_t>(~byte);
        EXPECT_EQ(surface.GuardIntact(), isPixel) << "byte " << (&byte - surface.Block().data());
        // Put back so that each pass tests one changed byte alone.
        byte = kept;
    }
    // The loop visits only the block's bytes, so a pixel lying outside it would show up only in
    // this count.
    EXPECT_EQ(pixelBytesSeen, pixelBytes.size()) << "every pixel lies in the block";
}

TEST_P(GuardedSurfaces, RowsLieOneStrideApartAndStartBlack)
{
    const RowPlacement placement = GetParam().placement;
    GuardedSurface surface(5, 3, placement);
    // Five pixels of three bytes, then the gap: 47 when fenced.
    const std::ptrdiff_t distance = 15 + static_cast<std::ptrdiff_t>(placement.gap);
    EXPECT_EQ(surface.Stride(), placement.upward ? -distance : distance);
    for (std::int32_t y = 1; y < 3; ++y)
        EXPECT_EQ(surface.ScanLine(y) - surface.ScanLine(y - 1), surface.Stride());
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(surface.PixelAt(x, y), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(GuardedSurface, GuardedSurfaces, testing::ValuesIn(kPlacements), RowName{});

TEST(GuardedSurface, PackedRowsAreTheWholeBlock)
{
    GuardedSurface surface(7, 2, RowPlacement::Packed());
    EXPECT_EQ(surface.Block().size(), 7u * 3u * 2u);
    EXPECT_EQ(surface.ScanLine(0), surface.Block().data());
}

TEST(GuardedSurface, ReadsPixelsAsBlueGreenRed)
{
    GuardedSurface surface(4, 2);
    std::uint8_t* row = surface.ScanLine(1);
    // Pixel 2 starts at byte 3 * 2 = 6.
    row[6] = 30;
    row[7] = 20;
    row[8] = 10;
    EXPECT_EQ(surface.PixelAt(2, 1), (Rgb{10, 20, 30}));
}

TEST(GuardedSurface, CountsRowFetchesAndRepaintsUntilReset)
{
    GuardedSurface surface(2, 2);
    static_cast<void>(surface.ScanLine(0));
    static_cast<void>(surface.ScanLine(1));
    static_cast<void>(surface.RowBytes(1));
    static_cast<void>(surface.PixelAt(1, 1));
    surface.Repaint();
    EXPECT_EQ(surface.RowFetches(), 2) << "only the drawing code's fetches count";
    EXPECT_EQ(surface.Repaints(), 1);
    surface.ResetCounters();
    EXPECT_EQ(surface.RowFetches(), 0);
    EXPECT_EQ(surface.Repaints(), 0);
}

TEST(GuardedSurface, RefusesRowsAndPixelsOutsideAndNegativeSizes)
{
    GuardedSurface surface(3, 2);
    EXPECT_THROW(static_cast<void>(surface.ScanLine(-1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(surface.ScanLine(2)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(surface.PixelAt(3, 0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(surface.PixelAt(0, -1)), std::out_of_range);
    // A refused fetch must leave the counter alone.
    EXPECT_EQ(surface.RowFetches(), 0);
    EXPECT_THROW(GuardedSurface(-1, 2), std::invalid_argument);
    EXPECT_THROW(GuardedSurface(2, -1), std::invalid_argument);
}

TEST(GuardedSurface, MovingKeepsThePixelsAndTheGuard)
{
    GuardedSurface from(3, 3);
    from.ScanLine(2)[3] = 99;
    // A moved vector hands over its buffer, so the row addresses worked out for the old surface
    // still hold in the new one.
    const GuardedSurface to(std::move(from));
    EXPECT_EQ(to.PixelAt(1, 2), (Rgb{0, 0, 99}));
    EXPECT_TRUE(to.GuardIntact());
}

} // namespace
} // namespace curvillon
