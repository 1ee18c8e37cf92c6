#include "core/raster/FillImage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace curvillon {

namespace {

// One run of the pattern a fill repeats: 16 pixels, three 16-byte stores.
constexpr std::size_t kRunBytes = 16 * kBytesPerPixel;

// Runs stored in one pass of the loop: four runs, three cache lines.
constexpr std::size_t kRunsPerStep = 4;

// How much of a large block is painted by storing runs before the rest is
// copied from it: whole pixels and whole cache lines, and small enough to stay
// in the first-level cache of any processor while it is copied from.
constexpr std::size_t kSourceBytes = 12288;

// The color's bytes repeated from blue onward, a run and one more pixel
// long, so that a run starting at any byte of a pixel can be read off it.
using Lane = std::array<std::uint8_t, kRunBytes + kBytesPerPixel>;

Lane LaneOf(Rgb color)
{
    Lane lane{};
    for (std::size_t k = 0; k < lane.size(); k += kBytesPerPixel) {
        lane[k] = color.b;
        lane[k + 1] = color.g;
        lane[k + 2] = color.r;
    }
    return lane;
}

// Paints `bytes` >= kRunBytes bytes (whole pixels) from `block` onward with
// runs: one at the start as it falls, then runs from the first 16-byte
// boundary on, so that their stores straddle no cache line, and a last one
// flush with the end. Where runs overlap they write the same bytes.
void StoreRuns(std::uint8_t* block, std::size_t bytes, const Lane& lane)
{
    std::memcpy(block, lane.data(), kRunBytes);
    std::size_t done = (0 - reinterpret_cast<std::uintptr_t>(block)) % 16;
    std::array<std::uint8_t, kRunBytes> run{};
    std::memcpy(run.data(), lane.data() + done % kBytesPerPixel, kRunBytes);
    for (; bytes - done >= kRunsPerStep * kRunBytes; done += kRunsPerStep * kRunBytes)
        for (std::size_t k = 0; k < kRunsPerStep; ++k)
            std::memcpy(block + done + k * kRunBytes, run.data(), kRunBytes);
    for (; bytes - done >= kRunBytes; done += kRunBytes)
        std::memcpy(block + done, run.data(), kRunBytes);
    std::memcpy(block + bytes - kRunBytes, lane.data(), kRunBytes);
}

// Paints `bytes` bytes (whole pixels) from `block` onward in one color. A grey
// is a plain memset. Otherwise the start of the block is painted by storing
// runs and the rest copied from it, a piece of that size at a time. Stores of
// runs are only as wide as the compiler's baseline vectors (16 bytes on
// x86-64), while the C library's copy, like its memset, picks the widest
// stores the processor has; reading the same first-level-cached source over
// and over costs next to nothing beside the stores.
void FillBlock(std::uint8_t* block, std::size_t bytes, Rgb color)
{
    if (bytes == 0)
        return;
    if (color.r == color.g && color.g == color.b) {
        std::memset(block, color.r, bytes);
        return;
    }
    const Lane lane = LaneOf(color);
    if (bytes < kRunBytes) {
        std::memcpy(block, lane.data(), bytes);
        return;
    }
    const std::size_t source = std::min(bytes, kSourceBytes);
    StoreRuns(block, source, lane);
    for (std::size_t done = source; done < bytes; done += source)
        std::memcpy(block + done, block, std::min(source, bytes - done));
}

} // namespace

void FillImage(RasterSurface& surface, Rgb color)
{
    const std::int32_t width = surface.Width();
    const std::int32_t height = surface.Height();
    const std::size_t rowBytes = width > 0 ? kBytesPerPixel * static_cast<std::size_t>(width) : 0;

    // Every row is fetched once. Rows that turn out to follow each other in
    // memory are painted as one block; a gap between rows ends the block.
    std::uint8_t* block = nullptr;
    std::size_t blockRows = 0;
    for (std::int32_t y = 0; y < height && rowBytes > 0; ++y) {
        std::uint8_t* row = surface.ScanLine(y);
        if (block != nullptr && row == block + blockRows * rowBytes) {
            ++blockRows;
            continue;
        }
        FillBlock(block, blockRows * rowBytes, color);
        block = row;
        blockRows = 1;
    }
    FillBlock(block, blockRows * rowBytes, color);
    surface.NoteDrawn({0, 0, width, height});
    surface.Repaint();
}

} // namespace curvillon
