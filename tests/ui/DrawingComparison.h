#pragma once

#include "support/ReferenceDrawing.h"
#include "support/SurfacePixels.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <utility>
#include <vector>

namespace curvillon {

// One press on the surface and the curve color at the time.
using SurfacePress = std::pair<QPoint, Rgb>;

// What the core alone draws for these presses from the start-up state.
inline ReferenceDrawing ReferenceDrawingOf(const std::vector<SurfacePress>& presses)
{
    ReferenceDrawing drawing;
    for (const auto& [at, color] : presses) {
        drawing.SetCurveColor(color);
        drawing.Press(at.x(), at.y());
    }
    return drawing;
}

inline QColor QColorOf(Rgb color)
{
    return {color.r, color.g, color.b};
}

inline Rgb PixelOf(const QImage& picture, int x, int y)
{
    const QRgb pixel = picture.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// A window's image as a picture the pixel questions take.
class ImagePixels {
public:
    explicit ImagePixels(const QImage& image) : image_(image) {}

    [[nodiscard]] std::int32_t Width() const { return image_.width(); }
    [[nodiscard]] std::int32_t Height() const { return image_.height(); }
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const { return PixelOf(image_, x, y); }

private:
    const QImage& image_;
};

// Number of pixels where a window's picture and the core's drawing differ.
template <typename Picture>
int DifferingPixels(const QImage& picture, const Picture& expected)
{
    return static_cast<int>(DifferingPixels(ImagePixels(picture), expected).size());
}

inline bool IsWhite(const QImage& picture)
{
    return PixelsNotOfColor(ImagePixels(picture), kWhite).empty();
}

} // namespace curvillon
