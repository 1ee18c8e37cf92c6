#pragma once

#include <algorithm>
#include <cstdint>

namespace curvillon {

// A rectangle of pixels: columns left .. right - 1, rows top .. bottom - 1.
// Empty when either range is; all empty rectangles are equal, so "nothing"
// has one spelling and the union of nothing with anything is that thing.
struct TPixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    [[nodiscard]] constexpr bool IsEmpty() const { return left >= right || top >= bottom; }

    // The smallest rectangle holding both.
    [[nodiscard]] constexpr TPixelRect United(const TPixelRect& other) const
    {
        if (other.IsEmpty())
            return IsEmpty() ? TPixelRect{} : *this;
        if (IsEmpty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    // The pixels in both; empty where they do not meet.
    [[nodiscard]] constexpr TPixelRect Intersected(const TPixelRect& other) const
    {
        const TPixelRect both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                              std::min(bottom, other.bottom)};
        return both.IsEmpty() ? TPixelRect{} : both;
    }

    // The smallest rectangle holding pixels (x1, y1) and (x2, y2), given in
    // either order. The caller keeps them at least one short of INT32_MAX.
    [[nodiscard]] static constexpr TPixelRect Spanning(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                       std::int32_t y2)
    {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    }

    friend constexpr bool operator==(const TPixelRect& a, const TPixelRect& b)
    {
        if (a.IsEmpty() || b.IsEmpty())
            return a.IsEmpty() && b.IsEmpty();
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

} // namespace curvillon
