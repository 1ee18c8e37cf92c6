#pragma once

#include "interaction/DeviceAxis.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace curvillon {

// Both axes of a picture on the device pixels that show it; `origin` is where
// the picture's top-left corner falls, in device pixels.
struct DeviceGrid {
    DeviceAxis columns;
    DeviceAxis rows;

    DeviceGrid(double ratio, QPointF origin, QSize pictureSize)
        : columns(ratio, origin.x(), pictureSize.width()), rows(ratio, origin.y(), pictureSize.height())
    {}

    // The device pixels showing the picture that `damaged`, in device
    // coordinates, touches, with one to spare on every side (as
    // DeviceAxis::DevicePixelsTouching); empty where it touches none.
    [[nodiscard]] QRect DevicePixelsTouching(const QRectF& damaged) const;
};

} // namespace curvillon
