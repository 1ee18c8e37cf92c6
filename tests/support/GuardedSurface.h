#pragma once

#include "support/RowSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace curvillon {

// Where a GuardedSurface puts its rows in its block of memory. Every byte of
// the block that is not part of a pixel is a guard byte.
struct RowPlacement {
    std::size_t gap = 0;        // guard bytes after each row, before the next
    std::int32_t guardRows = 0; // whole rows of guard bytes before the first row and after the last
    std::size_t margin = 0;     // further guard bytes between those and the rows
    bool upward = false;        // row 0 last in memory, as a bottom-up bitmap keeps it

    // Every row fenced on both sides, and a guard row above and below: a
    // write one pixel or one row past any edge lands on guard bytes.
    static constexpr RowPlacement Fenced() { return {32, 1, 16, false}; }
    // Rows back to back, as most images keep them; guard bytes only before
    // the first row and after the last.
    static constexpr RowPlacement Block() { return {0, 0, 64, false}; }
    // As Block, with the rows in the opposite order in memory.
    static constexpr RowPlacement Upward() { return {0, 0, 64, true}; }
    // Nothing but the pixels: the whole block is the picture.
    static constexpr RowPlacement Packed() { return {0, 0, 0, false}; }
};

namespace detail {

// The memory a GuardedSurface owns; a base of its own so that it exists
// before the RowSurface over it is made.
struct GuardedBlock {
    std::vector<std::uint8_t> bytes;
};

} // namespace detail

// A RowSurface over a block of memory of its own, laid out as a RowPlacement
// says. Every pixel starts black and every other byte holds kGuardPattern,
// so a write outside the surface shows up in GuardIntact().
class GuardedSurface final : private detail::GuardedBlock, public RowSurface {
public:
    static constexpr std::uint8_t kGuardPattern = 0xA5;

    GuardedSurface(std::int32_t width, std::int32_t height, RowPlacement placement = RowPlacement::Fenced())
        : GuardedBlock{std::vector<std::uint8_t>(BlockSize(width, height, placement), kGuardPattern)},
          RowSurface(bytes.data() + FirstRowOffset(width, height, placement), width, height,
                     placement.upward ? -Distance(width, placement) : Distance(width, placement)),
          lead_(Lead(width, placement)),
          distance_(static_cast<std::size_t>(Distance(width, placement)))
    {
        for (std::int32_t k = 0; k < height; ++k)
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(RowOffset(k)), RowLength(), std::uint8_t{0});
    }

    // The copy would draw on this surface's memory; moving keeps the memory.
    GuardedSurface(const GuardedSurface&) = delete;
    GuardedSurface& operator=(const GuardedSurface&) = delete;
    GuardedSurface(GuardedSurface&&) = default;
    GuardedSurface& operator=(GuardedSurface&&) = default;
    ~GuardedSurface() override = default;

    // Whether every guard byte still holds the pattern.
    [[nodiscard]] bool GuardIntact() const
    {
        const std::int32_t height = Height();
        const std::size_t rowLength = 3 * static_cast<std::size_t>(Width());
        const std::size_t distance = distance_;
        const std::uint8_t* const end = bytes.data() + bytes.size();
        const std::uint8_t* guard = bytes.data();
        const std::uint8_t* row = guard + lead_;
        for (std::int32_t k = 0; k < height; ++k, row += distance) {
            if (!AllGuard(guard, static_cast<std::size_t>(row - guard)))
                return false;
            guard = row + rowLength;
        }
        return AllGuard(guard, static_cast<std::size_t>(end - guard));
    }

    // The whole block, guard bytes included.
    [[nodiscard]] std::span<std::uint8_t> Block() { return bytes; }
    [[nodiscard]] std::span<const std::uint8_t> Block() const { return bytes; }

private:
    // Eight bytes at a time, as the guard is checked after every line a fuzz
    // target draws (and memcmp would be traced by the fuzzer as a comparison
    // of its input).
    [[nodiscard]] static bool AllGuard(const std::uint8_t* from, std::size_t count)
    {
        constexpr std::uint64_t kGuardWord = 0x0101010101010101ULL * kGuardPattern;
        std::size_t done = 0;
        for (; done + 8 <= count; done += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, from + done, 8);
            if (word != kGuardWord)
                return false;
        }
        for (; done < count; ++done)
            if (from[done] != kGuardPattern)
                return false;
        return true;
    }

    [[nodiscard]] static std::ptrdiff_t Distance(std::int32_t width, RowPlacement placement)
    {
        return 3 * static_cast<std::ptrdiff_t>(width) + static_cast<std::ptrdiff_t>(placement.gap);
    }

    // Bytes before the row that comes first in memory.
    [[nodiscard]] static std::size_t Lead(std::int32_t width, RowPlacement placement)
    {
        return static_cast<std::size_t>(placement.guardRows) * static_cast<std::size_t>(Distance(width, placement)) +
               placement.margin;
    }

    // Made first, so it is also where a negative size is refused.
    [[nodiscard]] static std::size_t BlockSize(std::int32_t width, std::int32_t height, RowPlacement placement)
    {
        if (width < 0 || height < 0)
            throw std::invalid_argument("surface size must not be negative");
        const auto rows = static_cast<std::size_t>(height);
        const std::size_t gaps = rows > 0 ? (rows - 1) * placement.gap : 0;
        return 2 * Lead(width, placement) + rows * 3 * static_cast<std::size_t>(width) + gaps;
    }

    [[nodiscard]] static std::size_t FirstRowOffset(std::int32_t width, std::int32_t height, RowPlacement placement)
    {
        const std::size_t below = placement.upward && height > 0 ? static_cast<std::size_t>(height - 1) : 0;
        return Lead(width, placement) + below * static_cast<std::size_t>(Distance(width, placement));
    }

    // Offset of the k-th row in memory order.
    [[nodiscard]] std::size_t RowOffset(std::int32_t k) const
    {
        return lead_ + static_cast<std::size_t>(k) * distance_;
    }
    [[nodiscard]] std::size_t RowLength() const { return 3 * static_cast<std::size_t>(Width()); }

    std::size_t lead_;
    std::size_t distance_;
};

} // namespace curvillon
