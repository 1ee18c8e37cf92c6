#include "ui/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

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
    // The pixel the pointer is over (at a fractional scale it can sit
    // between pixels). While another button is held the press comes here
    // wherever the pointer is; one outside the picture is not on it.
    const QPointF at = event->position();
    const double x = std::floor(at.x());
    const double y = std::floor(at.y());
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    emit mouseDown(event->button(), event->modifiers(), static_cast<int>(x), static_cast<int>(y));
}

// Both presses of a double click add a point.
void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

} // namespace curvillon
