#include "ui/ColorSwatch.h"

#include <QPainter>

namespace curvillon {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    DescribeColor();
}

// A screen reader cannot see the swatch; it reads the color out instead.
void ColorSwatch::DescribeColor()
{
    setAccessibleDescription(
        QStringLiteral("red %1, green %2, blue %3").arg(color_.red()).arg(color_.green()).arg(color_.blue()));
}

void ColorSwatch::SetColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    DescribeColor();
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
}

} // namespace curvillon
