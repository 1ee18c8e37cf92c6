/*
 * Sets up and applies a linear mapping between world coordinates and pixels. SetWorld derives a
 * scale and an offset for each axis, and the four conversions only read them, so it must run
 * first: until then the scales are zero. SetStartupWorld goes through SetWorld too.
 */
#include "core/world/WorldWindow.h"

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// Every expression below is evaluated in Extended, in the grouping written,
// and rounded only where it is stored or truncated.

void WorldWindow::SetStartupWorld(std::int32_t width, std::int32_t height)
{
    xMin_ = Real6::Round(kStartXMin);
    xMax_ = Real6::Round(kStartXMax);
    yMin_ = Real6::Round(kStartYMin);
    yMax_ = Real6::Round(kStartYMax);
    SetWorld(width, height, static_cast<double>(xMin_.Value()), static_cast<double>(xMax_.Value()),
             static_cast<double>(yMin_.Value()), static_cast<double>(yMax_.Value()));
}

void WorldWindow::SetWorld(std::int32_t width, std::int32_t height, double xmin, double xmax, double ymin, double ymax)
{
    // Every drawing starts here: better no drawing than other pixels.
    RequireExtendedPrecision();
    const Extended w = width;
    const Extended h = height;
    scaleX_ = Real6::Round(w / (Extended{xmax} - Extended{xmin}));
    scaleY_ = Real6::Round(h / (Extended{ymax} - Extended{ymin}));
    scaleXValue_ = scaleX_.Value();
    scaleYValue_ = scaleY_.Value();
    // The offsets use the scales after rounding, as the conversions do, so xmin maps to about 0.
    // Width 620 over -5 to 150 gives scale 4 and offset 20.
    offsetX_ = static_cast<double>(scaleXValue_ * -Extended{xmin});
    offsetY_ = static_cast<double>(scaleYValue_ * Extended{ymax});
}

std::int32_t WorldWindow::WorldToScreenX(double x) const
{
    // Truncation goes toward zero, so a result of -0.5 also gives column 0.
    return Trunc(scaleXValue_ * Extended{x} + Extended{offsetX_});
}

std::int32_t WorldWindow::WorldToScreenY(double y) const
{
    return Trunc(Extended{offsetY_} - scaleYValue_ * Extended{y});
}

double WorldWindow::ScreenToWorldX(std::int32_t ix) const
{
    return static_cast<double>((Extended(ix) - Extended{offsetX_}) / scaleXValue_);
}

double WorldWindow::ScreenToWorldY(std::int32_t iy) const
{
    return static_cast<double>((Extended{offsetY_} - Extended(iy)) / scaleYValue_);
}

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
