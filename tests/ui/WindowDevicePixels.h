#pragma once

// The drawing window's device pixels as its backing store holds them, for
// the tests that watch what a paint covers: the store is filled with a color
// the drawing never uses, something happens, and every device pixel no
// longer of that color was painted.

#include "ui/DeviceGrid.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QBackingStore>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace curvillon {

// Never drawn: neither white, nor the marker's or polygon's color, nor a
// curve color the tests choose, nor the keyboard crosshair's.
inline const QRgb kUnpainted = qRgb(1, 254, 3);

inline void MarkWindowUnpainted(TDraw2D& window)
{
    QBackingStore* store = window.backingStore();
    const QRect whole(QPoint(0, 0), window.size());
    store->beginPaint(whole);
    {
        QPainter painter(store->paintDevice());
        painter.fillRect(whole, QColor(kUnpainted));
    }
    store->endPaint();
}

// The window's backing store, device pixel for device pixel. (Qt's offscreen
// screen grabs only the window's size in logical pixels of it.)
inline QImage WindowAsShown(TDraw2D& window)
{
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return store != nullptr ? store->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Where the surface's pixels lie on the window's device pixels.
inline DeviceGrid SurfaceGrid(TDraw2D& window)
{
    const double ratio = window.devicePixelRatioF();
    const QPointF origin = QPointF(window.Image1->mapTo(&window, QPoint(0, 0))) * ratio;
    return {ratio, origin, window.Image1->Picture().size()};
}

} // namespace curvillon
