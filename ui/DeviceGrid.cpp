/*
 * Finds the picture's device pixels that a damaged rectangle touches, each axis separately.
 */
#include "ui/DeviceGrid.h"

namespace curvillon {

QRect DeviceGrid::DevicePixelsTouching(const QRectF& damaged) const
{
    const auto [left, right] = columns.DevicePixelsTouching(damaged.left(), damaged.right());
    const auto [top, bottom] = rows.DevicePixelsTouching(damaged.top(), damaged.bottom());
    if (left == right || top == bottom)
        return {};
    // QRect includes both corners, so a half-open end of 5 becomes 4.
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

} // namespace curvillon
