#include "ui/DeviceGrid.h"

#include <gtest/gtest.h>

#include <ostream>

// A rectangle of device pixels as its corners, for GoogleTest's messages.
void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << "(" << rect.left() << ", " << rect.top() << ") .. (" << rect.right() << ", " << rect.bottom() << ")";
}

using curvillon::DeviceGrid;

namespace {

// Both axes of a grid at once: a damaged rectangle touching the picture, and
// one beside it, which gives no device pixels at all.
TEST(DeviceGrid, DevicePixelsTouchingARectangleAreThoseOfBothAxes)
{
    const DeviceGrid grid(1.5, QPointF(1.5, 1.5), QSize(500, 400));
    EXPECT_EQ(grid.DevicePixelsTouching(QRectF(QPointF(10.5, 598.5), QPointF(12.75, 601.5))),
              QRect(QPoint(9, 597), QPoint(13, 601))); // rows end at 602
    EXPECT_EQ(grid.DevicePixelsTouching(QRectF(QPointF(10.5, 20), QPointF(12.75, 30))),
              QRect(QPoint(9, 19), QPoint(13, 30)));
    EXPECT_TRUE(grid.DevicePixelsTouching(QRectF(QPointF(10.5, 610), QPointF(12.75, 620))).isEmpty());
    EXPECT_TRUE(grid.DevicePixelsTouching(QRectF(QPointF(760, 20), QPointF(770, 30))).isEmpty());
}

} // namespace
