#pragma once

#include "core/world/Extended.h"
#include "core/world/Real6.h"

#include <cstdint>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// A point of the world plane; world y points up.
struct TPoint2D {
    double x = 0;
    double y = 0;

    friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

// The window of the world plane that the surface shows, and the mapping
// between world coordinates and pixels. Pixel columns grow with world x;
// pixel rows grow downward while world y grows upward.
class WorldWindow {
public:
    // The window the program starts with: x from -5 to 150, y from -10 to 300.
    static constexpr double kStartXMin = -5;
    static constexpr double kStartXMax = 150;
    static constexpr double kStartYMin = -10;
    static constexpr double kStartYMax = 300;

    // Stores the start-up window into XMin .. YMax and sets the mapping for a
    // surface of width x height pixels.
    void SetStartupWorld(std::int32_t width, std::int32_t height);

    // Maps the window [xmin, xmax] x [ymin, ymax] onto a surface of
    // width x height pixels. Throws Real6Overflow if a scale does not fit a
    // Real6 (a window of zero width or height), and ExtendedPrecisionLost if
    // the arithmetic would not be the model's.
    void SetWorld(std::int32_t width, std::int32_t height, double xmin, double xmax, double ymin, double ymax);

    [[nodiscard]] std::int32_t WorldToScreenX(double x) const;
    [[nodiscard]] std::int32_t WorldToScreenY(double y) const;
    [[nodiscard]] double ScreenToWorldX(std::int32_t ix) const;
    [[nodiscard]] double ScreenToWorldY(std::int32_t iy) const;

    [[nodiscard]] Real6 XMin() const { return xMin_; }
    [[nodiscard]] Real6 XMax() const { return xMax_; }
    [[nodiscard]] Real6 YMin() const { return yMin_; }
    [[nodiscard]] Real6 YMax() const { return yMax_; }
    [[nodiscard]] Real6 ScaleX() const { return scaleX_; }
    [[nodiscard]] Real6 ScaleY() const { return scaleY_; }
    [[nodiscard]] double OffsetX() const { return offsetX_; }
    [[nodiscard]] double OffsetY() const { return offsetY_; }

private:
    Real6 xMin_, xMax_, yMin_, yMax_;
    Real6 scaleX_, scaleY_; // pixels per world unit
    // The scales as read from their Real6 form (exactly), kept at hand for
    // the mapping of every point.
    Extended scaleXValue_ = 0;
    Extended scaleYValue_ = 0;
    double offsetX_ = 0; // pixel column of world x = 0
    double offsetY_ = 0; // pixel row of world y = 0
};

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
