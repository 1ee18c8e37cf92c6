#include "ui/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace curvillon {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers every pixel
}

void ImageControl::SetImageSize(std::int32_t width, std::int32_t height)
{
    picture_ = QImage(width, height, QImage::Format_BGR888);
    picture_.fill(Qt::black);
    setFixedSize(width, height);
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    // One picture pixel per logical pixel. At a device pixel ratio above 1
    // the pixels are enlarged as they are, without smoothing.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    // At a fractional scale the pointer can sit between pixels: take the
    // pixel it is over, and never one beyond the picture.
    const QPointF at = event->position();
    const int x = std::clamp(static_cast<int>(std::floor(at.x())), 0, std::max(0, Width() - 1));
    const int y = std::clamp(static_cast<int>(std::floor(at.y())), 0, std::max(0, Height() - 1));
    emit mouseDown(event->button(), event->modifiers(), x, y);
}

// Both presses of a double click add a point.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

} // namespace curvillon
