#include "ui/ColorSwatch.h"

#include "interaction/ScreenReaderTexts.h"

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
    const auto byte = [](int component) { return static_cast<std::uint8_t>(component); };
    setAccessibleDescription(
        QString::fromStdString(ColorDescription({byte(color_.red()), byte(color_.green()), byte(color_.blue())})));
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
